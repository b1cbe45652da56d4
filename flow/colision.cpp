/*
 * Turns collision contacts into a touch count kept on the level manager and mirrored in a saved
 * setting. Start finds the manager; without one, contacts are ignored. Each contact runs Touch,
 * which raises the count and, at the failing touch, marks the level failed, opens the way to the
 * manager's fail check and switches this component off.
 */
#include "flow/colision.h"

#include "flow/level_manager.h"
#include "flow/saved_record.h"

namespace {
constexpr const char* kManagerTag = "Manager";
constexpr int kFailingTouch = 2;
constexpr float kTouchSeconds = 1.5f;
}  // namespace

void Colision::Start() {
    if (auto manager = GameObject::FindWithTag(kManagerTag)) Lvlmanager = manager->GetComponent<LevelManager>();
    if (!Lvlmanager) {
        Debug::LogError("Colision on \"" + gameObject().name + "\": no LevelManager tagged \"Manager\"");
        return;
    }
    Prefs::SetInt(saved_record::kParkingCollisions, Lvlmanager->ColisionCount);
}

void Colision::OnCollisionEnter(const Collision&) {
    // Contacts reach a switched-off component too; it must not count them.
    if (!enabled || !Lvlmanager) return;
    StartCoroutine(Touch());
}

Routine Colision::Touch() {
    LevelManager& level = *Lvlmanager;
    Prefs::SetInt(saved_record::kParkingCollisions, level.ColisionCount);
    // From 0, the first touch saves 1 and play goes on; the second reaches 2 and enters the
    // failing branch.
    if (level.ColisionCount <= 1) ++level.ColisionCount;
    if (level.ColisionCount == kFailingTouch) {
        level.LevelFaild = true;
        // This 0 holds only while CheckFaildMenu runs; the last write below replaces it with 2.
        Prefs::SetInt(saved_record::kParkingCollisions, 0);
        level.EndColision = true;
        level.CheckFaildMenu();
        enabled = false;
        level.CurrentLevelColision = gameObjectRef();
    }
    Prefs::SetInt(saved_record::kParkingCollisions, level.ColisionCount);
    co_await Wait(kTouchSeconds);
}

void Colision::Describe(TypeBuilder<Colision>& t) { t.Field("Lvlmanager", &Colision::Lvlmanager); }
