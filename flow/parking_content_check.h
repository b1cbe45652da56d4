#pragma once
// What `torvel check` asks of the parking mode's content beyond equal list lengths: every
// garage car carries its parking colliders (one footprint tagged "Player", one body
// collider tagged "CarColl"), and the level scene's tables cover every level the garage's
// level menu offers. The menu and the levels live in different scenes, so the caller keeps
// the two counts and compares them with LevelTableGap.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace parking_content {

// One message per garage car (Menumanager.Cars) whose parking colliders are missing or lack
// their tagged colliders, such as `car 3 ("Car3"): VehicleController.parkingColliders is not set`.
std::vector<std::string> CarsWithoutParkingColliders(const std::vector<std::shared_ptr<GameObject>>& roots);

// How many levels a MenuLevel on or below the roots offers (the longer of its two lists).
std::optional<size_t> LevelMenuSize(const std::vector<std::shared_ptr<GameObject>>& roots);

// How many levels every per-level table of the level scene covers: the shortest of
// LevelManager's tables, LevelTimer.levelsTime and GameplayManager.CarPosition.
struct LevelTables {
    size_t levels = 0;
    std::string shortest;  // "LevelManager.Station"
};
std::optional<LevelTables> LevelTableSize(const std::vector<std::shared_ptr<GameObject>>& roots);

// The message when the tables cover fewer levels than the menu offers, else nothing.
std::optional<std::string> LevelTableGap(const LevelTables& tables, size_t menuLevels, const std::string& menuFile);

}  // namespace parking_content
