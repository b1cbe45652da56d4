#pragma once
// Shows the buy panel of a car the player does not own, the upgrade panel of one they do.
#include "platform/engine.h"

class CarsLockSystem : public Behaviour {
public:
    int carid = 0;  // working copy of "Carid"
    Ref<GameObject> upgrade_menu;
    Ref<GameObject> lock_menu;
    // The ways out to a drive (DRIVE, PARKING): an unbought car is for sale, not for driving.
    std::vector<Ref<GameObject>> drive_controls;

    void Awake() override;
    void checkCarUnlock();
    // Marks the first 17 cars owned and refreshes nothing.
    void unlockAll();

    static void Describe(TypeBuilder<CarsLockSystem>& t);
};
