/*
 * Runs the clock of a timed level: while IsTimer is set, each frame moves time from StartTime to
 * UserTime and redraws both. When StartTime is used up, TimeOut fails the level through
 * LevelManager's flags and stops the car. AddTimes reverses the failure with a new allowance.
 */
#include "flow/level_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flow/level_manager.h"
#include "flow/saved_record.h"

namespace {
constexpr const char* kManagerTag = "Manager";
}  // namespace

void LevelTimer::Start() {
    if (auto manager = GameObject::FindWithTag(kManagerTag)) lvlManager = manager->GetComponent<LevelManager>();
    // Without an entry for the level, StartTime keeps the value it already had.
    const int level = Prefs::GetInt(saved_record::kLevel);
    if (level < 0 || level >= static_cast<int>(levelsTime.size())) {
        Debug::LogError("LevelTimer.levelsTime has no time for level " + std::to_string(level) + " (" +
                        std::to_string(levelsTime.size()) + " times)");
        return;
    }
    StartTime = levelsTime[static_cast<size_t>(level)];
}

void LevelTimer::Update() {
    if (!IsTimer) return;
    // Tested before the subtraction, so the frame that crosses 0 still draws "00 : 00" and the
    // failure follows on the next frame.
    if (StartTime <= 0.0f) {
        TimeOut();
        return;
    }
    StartTime -= Time::deltaTime();
    // Not reset by AddTimes, so the time used covers the whole attempt, continuations included.
    UserTime += Time::deltaTime();
    if (yourTime) yourTime->text = Format(UserTime);
    if (TimerText) TimerText->text = Format(StartTime);
}

void LevelTimer::TimeOut() {
    if (FaildPanel) FaildPanel->SetActive(true);
    if (lvlManager) {
        lvlManager->LevelFaild = true;
        lvlManager->TimeEnd = true;
    }
    if (TimerText) TimerText->text = "00 : 00";
    // Clearing the flag makes this run once per expiry; otherwise Update would come back here each
    // frame.
    IsTimer = false;
    // Unlike a failing touch, running out of time leaves the sound on.
    if (GPmanager && GPmanager->RD) GPmanager->RD->isKinematic = true;
}

void LevelTimer::StartTimer() { IsTimer = true; }

void LevelTimer::AddTimes(float time) {
    // Replaces what was left rather than adding to it: 30 gives exactly 30 seconds.
    StartTime = time;
    IsTimer = true;
    if (!lvlManager) return;
    lvlManager->LevelFaild = false;
    if (lvlManager->FaildMenu) lvlManager->FaildMenu->SetActive(false);
    lvlManager->SetAudioMute(false);
}

std::string LevelTimer::Format(float seconds) {
    // The last frame of a count-down overshoots below 0; it must not read "-01 : 59".
    const float t = std::max(seconds, 0.0f);
    // 125.7 seconds give 2 whole minutes and a rest of 5, shown as "02 : 05".
    const float minutes = std::floor(t / 60.0f);
    const float rest = std::floor(t - 60.0f * minutes);
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", static_cast<int>(minutes), static_cast<int>(rest));
    return text;
}

void LevelTimer::Describe(TypeBuilder<LevelTimer>& t) {
    t.Field("StartTime", &LevelTimer::StartTime);
    t.Field("UserTime", &LevelTimer::UserTime);
    t.Field("FaildPanel", &LevelTimer::FaildPanel);
    t.Field("IsTimer", &LevelTimer::IsTimer);
    t.Field("TimerText", &LevelTimer::TimerText);
    t.Field("levelsTime", &LevelTimer::levelsTime).Covers("level");
    t.Field("lvlManager", &LevelTimer::lvlManager);
    t.Field("yourTime", &LevelTimer::yourTime);
    t.Field("GPmanager", &LevelTimer::GPmanager);
    t.Op("StartTimer", &LevelTimer::StartTimer);
    t.Op("AddTimes", &LevelTimer::AddTimes);
}
