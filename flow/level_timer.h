#pragma once
// The clock of a timed parking level: counts the time left down and the time used up once
// the level's start control sets it going, and fails the level when the time is out.
#include <string>
#include <vector>

#include "flow/gameplay_manager.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"

class LevelManager;

class LevelTimer : public Behaviour {
public:
    float StartTime = 0.0f;  // seconds left
    float UserTime = 0.0f;   // seconds used
    Ref<GameObject> FaildPanel;
    bool IsTimer = false;  // the clock runs
    Ref<Text> TimerText;
    std::vector<float> levelsTime;  // seconds per level
    Ref<LevelManager> lvlManager;   // found by the tag "Manager"
    Ref<Text> yourTime;
    Ref<GameplayManager> GPmanager;

    void Start() override;
    void Update() override;

    void StartTimer();
    // A continuation after an advert: `time` seconds more, the clock running again.
    void AddTimes(float time);

    // "mm : ss" of whole minutes and whole seconds; a time below 0 shows as 0.
    static std::string Format(float seconds);

    static void Describe(TypeBuilder<LevelTimer>& t);

private:
    void TimeOut();
};
