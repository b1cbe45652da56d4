#pragma once
// What `torvel check` asks of the content for a player who has only the screen: every
// label of ours reads in Persian (a short list of names may stay in Latin letters), and
// every scene has a way in from the garage through the controls. The ways between scenes
// are collected scene by scene; the caller joins them once every scene has been seen.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace screen_reach {

// Names that are the same in every language: the game's own and the drift multiplier's
// "x" and a number, which the drift display writes as it is.
bool IsAllowedInLatin(const std::string& label);

// One message per Text or TextMesh on or below the roots whose text holds a Latin letter
// outside the allowed names: `/Canvas/DriveButton/Label: the label "DRIVE" is in Latin letters`,
// and per word of such a kind in a component field marked Shown (the words it writes on a
// label as the game plays): `/TuningShop#SportiManager.SportiMenu_Names[2]: the label "RIMS" ...`.
std::vector<std::string> LatinLabels(const std::vector<std::shared_ptr<GameObject>>& roots);

// The build indices the scene's buttons load (scene changes by index, by name and by city),
// given the build list's scene names in order.
std::set<int> SceneExits(const std::vector<std::shared_ptr<GameObject>>& roots, const std::vector<std::string>& sceneNames);

// For a driving layout (a scene set up by InGameManager, GameplayManager or
// Torvel2GamePlaymanager), one message per on-screen driving control it lacks: a control
// is an EventTrigger whose pointer down holds it on DriveControls (Hold with the control's
// number) and whose pointer up lets it go (Release). Nothing for other scenes.
std::vector<std::string> MissingDriveControls(const std::vector<std::shared_ptr<GameObject>>& roots);

// True for the scene that holds the garage menu.
bool IsGarage(const std::vector<std::shared_ptr<GameObject>>& roots);

// The scenes not reached from `garage` along `exits` (scene -> the scenes its controls
// load), leaving out the garage itself and the first scene, which the game opens with.
std::vector<int> ScenesWithoutAWayIn(int garage, const std::map<int, std::set<int>>& exits, int sceneCount);

}  // namespace screen_reach
