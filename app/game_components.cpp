/*
 * Fills a component registry from the engine and the game folders, and registers content checks
 * that later receive one scene at a time and append messages, each led by the file it concerns.
 * Some checks judge a scene alone. The parking level check and the screen reach check also combine
 * facts from different scenes, so they keep static state between calls and depend on the scenes of
 * one run arriving in rising build index.
 */
#include "app/game_components.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cameras/components.h"
#include "driving/advert_content_check.h"
#include "driving/components.h"
#include "flow/components.h"
#include "flow/parking_content_check.h"
#include "flow/screen_reach_check.h"
#include "garage/components.h"
#include "garage/shop_content_check.h"
#include "music/components.h"
#include "runtime/content/check.h"
#include "runtime/engine_components.h"

namespace app {
namespace {
// The level menu (garage) and the level tables (level scene) are in different scenes; the
// checker visits the build list in order, so the two counts are kept from scene to scene
// of one run and compared once both are known.
struct LevelCounts {
    const runtime::ContentLibrary* content = nullptr;
    int lastIndex = -1;
    std::optional<size_t> menu;
    std::string menuFile;
    std::optional<parking_content::LevelTables> tables;
    std::string tablesFile;
    bool compared = false;
};

void CheckParkingContent(const runtime::CheckedScene& scene, std::vector<std::string>& errors) {
    static LevelCounts counts;
    // A new run is recognised by another library or by a build index that does not rise: after 0,
    // 1, 2 the next 0 is not above `lastIndex`, so a second run over the same library starts
    // afresh instead of using sizes left from the first.
    if (counts.content != &scene.content || scene.scene.buildIndex <= counts.lastIndex) {
        counts = LevelCounts{};
        counts.content = &scene.content;
    }
    counts.lastIndex = scene.scene.buildIndex;
    for (const auto& gap : parking_content::CarsWithoutParkingColliders(scene.roots)) errors.push_back(scene.file + ": " + gap);
    if (auto menu = parking_content::LevelMenuSize(scene.roots)) {
        counts.menu = menu;
        counts.menuFile = scene.file;
    }
    if (auto tables = parking_content::LevelTableSize(scene.roots)) {
        counts.tables = tables;
        counts.tablesFile = scene.file;
    }
    // With the menu in scene 0 and the tables in scene 3, the calls for 0 to 2 return here and the
    // call for 3 compares. `compared` keeps later scenes from reporting the same gap again.
    // Content that has only one of the two gets no message from this comparison.
    if (counts.compared || !counts.menu || !counts.tables) return;
    counts.compared = true;
    if (auto gap = parking_content::LevelTableGap(*counts.tables, *counts.menu, counts.menuFile)) {
        errors.push_back(counts.tablesFile + ": " + *gap);
    }
}
// Labels are judged scene by scene; the ways between scenes are gathered as the checker
// visits the build list in order and followed from the garage once the last scene is in.
void CheckScreenReach(const runtime::CheckedScene& scene, std::vector<std::string>& errors) {
    static struct {
        const runtime::ContentLibrary* content = nullptr;
        int lastIndex = -1;
        std::optional<int> garage;
        std::map<int, std::set<int>> exits;
    } seen;
    if (seen.content != &scene.content || scene.scene.buildIndex <= seen.lastIndex) seen = {};
    seen.content = &scene.content;
    seen.lastIndex = scene.scene.buildIndex;
    for (const auto& gap : screen_reach::MissingDriveControls(scene.roots)) errors.push_back(scene.file + ": " + gap);
    std::vector<std::string> names;
    // Collected in build list order, so a position in `names` is a build index, the numbering that
    // also keys `exits`.
    for (const auto& entry : scene.content.buildList()) names.push_back(entry.name);
    seen.exits[scene.scene.buildIndex] = screen_reach::SceneExits(scene.roots, names);
    if (screen_reach::IsGarage(scene.roots)) seen.garage = scene.scene.buildIndex;
    // Reach can be judged only once the exits of the last scene are in: with 5 scenes that is
    // build index 4. Content without a garage has no starting point and gets no reach message.
    if (scene.scene.buildIndex != scene.content.SceneCount() - 1 || !seen.garage) return;
    for (const int unreached : screen_reach::ScenesWithoutAWayIn(*seen.garage, seen.exits, scene.content.SceneCount())) {
        const auto& entry = scene.content.buildList()[static_cast<size_t>(unreached)];
        errors.push_back(scene.content.Display(entry.file) + ": no control of the garage, or of a scene reached from it, loads \"" +
                         entry.name + "\" (build index " + std::to_string(unreached) + ")");
    }
}
}  // namespace

void RegisterAllComponents(ComponentRegistry& registry) {
    runtime::RegisterEngineComponents(registry);
    RegisterFlowComponents(registry);
    RegisterGarageComponents(registry);
    RegisterDrivingComponents(registry);
    RegisterCamerasComponents(registry);
    RegisterMusicComponents(registry);
    // The shop's lists need more than equal lengths; once per process, however often this runs.
    static const bool shopChecked = [] {
        // The checks are registered apart from `registry`, so filling a second registry repeats
        // the component calls above but not these.
        runtime::RegisterListCoverageCheck("tuning shop", [](const runtime::CheckedScene& scene, std::vector<std::string>& errors) {
            for (const auto& gap : garage::ShopListGaps(scene.roots)) errors.push_back(scene.file + ": " + gap);
        });
        runtime::RegisterListCoverageCheck("parking levels", CheckParkingContent);
        runtime::RegisterListCoverageCheck(
            "Latin labels",
            [](const runtime::CheckedScene& scene, std::vector<std::string>& errors) {
                for (const auto& label : screen_reach::LatinLabels(scene.roots)) errors.push_back(scene.file + ": " + label);
            },
            runtime::CheckReads::ScenesAndRunTimePrefabs);
        runtime::RegisterListCoverageCheck("reach from the screen", CheckScreenReach);
        runtime::RegisterListCoverageCheck(
            "advert references",
            [](const runtime::CheckedScene& scene, std::vector<std::string>& errors) {
                for (const auto& gap : advert_content::MissingReferences(scene.roots)) errors.push_back(scene.file + ": " + gap);
            },
            runtime::CheckReads::ScenesAndRunTimePrefabs);
        return true;
    }();
    (void)shopChecked;
}
}  // namespace app
