#pragma once
// The garage's level menu: a lock picture and a button per parking level, open exactly for
// the levels the saved record unlocks. Choosing one stores it and the parking mode; the
// button's own controls then load the level scene.
#include <vector>

#include "flow/menumanager.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"

class MenuLevel : public Behaviour {
public:
    Ref<Menumanager> Mmanager_Script;  // gives the platform's settings asset
    std::vector<Ref<GameObject>> LevelsLock;
    int levelId = 0;
    std::vector<Ref<Button>> LoadLevelButton;

    void Start() override;

    void CheckLevelUnlock();
    void LevelSet(int index);
    // Writes 0 to the level's flag, so the menu shows it locked again.
    void UnlockLevel(int index);

    static void Describe(TypeBuilder<MenuLevel>& t);
};
