#pragma once
// The success of a parking level: the panel, the sound, the reward, the saved progress and
// the pause, in the order the saved record relies on (progress before the panel is used).
#include "platform/engine.h"

class LevelManager;

class ParkinggManager : public Behaviour {
public:
    Ref<GameObject> ParkingPanel;    // the success panel
    Ref<GameObject> ControlsCanvas;  // the on-screen driving controls
    Ref<LevelManager> levelmanager;
    int levelId = 0;

    void CheckParking();

    // A replay of a level completed before pays this many coins.
    static constexpr int kReplayReward = 5;

    static void Describe(TypeBuilder<ParkinggManager>& t);

private:
    // A level pays once per attempt, however often its corners close again.
    bool parked_ = false;
};
