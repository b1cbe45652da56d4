/*
 * Walks scene roots for garage menus, level menus and per-level tables, and reports what would
 * leave a parking level unplayable. The car check returns finished messages, while the two size
 * functions return bare counts, empty when the roots hold no matching component. A caller keeps
 * both counts and hands them to the gap function, which words the mismatch. Nothing here changes
 * the scene.
 */
#include "flow/parking_content_check.h"

#include <algorithm>

#include "flow/gameplay_manager.h"
#include "flow/level_manager.h"
#include "flow/level_timer.h"
#include "flow/menu_level.h"
#include "flow/menumanager.h"
#include "platform/engine/physics.h"

namespace parking_content {

namespace {
constexpr const char* kFootprintTag = "Player";
constexpr const char* kBodyTag = "CarColl";

// Passes true so that components on inactive objects are found too; menus and panels are often
// switched off in a scene.
template <class T>
std::vector<Ref<T>> AllOf(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::vector<Ref<T>> found;
    for (const auto& root : roots) {
        for (auto& component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
}

// Counts colliders, not objects: two colliders on one tagged object count as 2. The tag is read
// from each collider's own object, so a tag on the holder alone does not cover its children.
int TaggedColliders(const GameObject& holder, const char* tag) {
    int count = 0;
    for (const auto& collider : holder.GetComponentsInChildren<Collider>(true)) {
        if (collider->gameObject().CompareTag(tag)) ++count;
    }
    return count;
}
}  // namespace

std::vector<std::string> CarsWithoutParkingColliders(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::vector<std::string> gaps;
    for (const auto& menu : AllOf<Menumanager>(roots)) {
        for (size_t i = 0; i < menu->Cars.size(); ++i) {
            if (!menu->Cars[i]) continue;  // an unset entry is the reference check's to report
            const std::string car = "car " + std::to_string(i) + " (\"" + menu->Cars[i]->name + "\"): ";
            auto controller = menu->Cars[i]->GetComponent<VehicleController>();
            // A car without a controller is passed over with no message.
            if (!controller) continue;
            if (!controller->parkingColliders) {
                gaps.push_back(car + "VehicleController.parkingColliders is not set");
                continue;
            }
            const int footprints = TaggedColliders(*controller->parkingColliders, kFootprintTag);
            // More than one footprint would enter a bay's corner more than once.
            if (footprints != 1) {
                gaps.push_back(car + "its parkingColliders hold " + std::to_string(footprints) +
                               " colliders tagged \"Player\"; a parking bay needs exactly one");
            }
            if (TaggedColliders(*controller->parkingColliders, kBodyTag) == 0) {
                gaps.push_back(car + "its parkingColliders hold no collider tagged \"CarColl\"");
            }
        }
    }
    return gaps;
}

// Takes the largest list over all menus: lists of 20 and 18 give 20. A menu with two empty lists
// gives 0, which differs from the empty result for no menu at all.
std::optional<size_t> LevelMenuSize(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::optional<size_t> size;
    for (const auto& menu : AllOf<MenuLevel>(roots)) {
        size = std::max({size.value_or(0), menu->LevelsLock.size(), menu->LoadLevelButton.size()});
    }
    return size;
}

std::optional<LevelTables> LevelTableSize(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::optional<LevelTables> tables;
    auto consider = [&](const std::string& name, size_t size) {
        // Strictly less, so on a tie the table considered first keeps its name: 30, 30, 28, then
        // another 28 reports the first 28.
        if (!tables || size < tables->levels) tables = LevelTables{size, name};
    };
    const auto managers = AllOf<LevelManager>(roots);
    // Without a LevelManager the roots are not treated as a level scene, even if a timer is
    // present.
    if (managers.empty()) return std::nullopt;
    for (const auto& manager : managers) {
        consider("LevelManager.Levels", manager->Levels.size());
        consider("LevelManager.levelReward", manager->levelReward.size());
        consider("LevelManager.Station", manager->Station.size());
        consider("LevelManager.LevelText", manager->LevelText.size());
    }
    for (const auto& timer : AllOf<LevelTimer>(roots)) consider("LevelTimer.levelsTime", timer->levelsTime.size());
    for (const auto& manager : AllOf<GameplayManager>(roots)) {
        if (!manager->IsDorDor) consider("GameplayManager.CarPosition", manager->CarPosition.size());
    }
    return tables;
}

std::optional<std::string> LevelTableGap(const LevelTables& tables, size_t menuLevels, const std::string& menuFile) {
    // Equal counts pass, and so do tables longer than the menu.
    if (tables.levels >= menuLevels) return std::nullopt;
    return tables.shortest + " has " + std::to_string(tables.levels) + " entries, but the level menu in " + menuFile +
           " offers " + std::to_string(menuLevels) + " levels";
}

}  // namespace parking_content
