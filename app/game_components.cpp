#include "app/game_components.h"

#include <optional>
#include <string>
#include <vector>

#include "cameras/components.h"
#include "driving/components.h"
#include "flow/components.h"
#include "flow/parking_content_check.h"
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
    if (counts.compared || !counts.menu || !counts.tables) return;
    counts.compared = true;
    if (auto gap = parking_content::LevelTableGap(*counts.tables, *counts.menu, counts.menuFile)) {
        errors.push_back(counts.tablesFile + ": " + *gap);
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
        runtime::RegisterListCoverageCheck("tuning shop", [](const runtime::CheckedScene& scene, std::vector<std::string>& errors) {
            for (const auto& gap : garage::ShopListGaps(scene.roots)) errors.push_back(scene.file + ": " + gap);
        });
        runtime::RegisterListCoverageCheck("parking levels", CheckParkingContent);
        return true;
    }();
    (void)shopChecked;
}
}  // namespace app
