/*
 * Sets up the parking level whose index is kept in the saved record, then refreshes its arrow,
 * distance and touch counter on each physics step. Start reads that index and derives the course,
 * texts, reward, clock and bay from it. Failure runs through LevelFaild: once it is set,
 * CheckFaildMenu shows the menu, stops the clock, mutes the scene and freezes the car. LevelTimer
 * sets the same flag when time runs out, and AdColision clears it so that the attempt can go on.
 */
#include "flow/level_manager.h"

#include <cmath>

#include "flow/colision.h"
#include "flow/level_timer.h"
#include "flow/parkingg_manager.h"
#include "flow/saved_record.h"

namespace {
constexpr const char* kArrowTag = "Arrow";
// The distance shown is in the game's own units, not metres.
constexpr float kDistanceScale = 0.4f;
constexpr float kColisionBackSeconds = 4.0f;

std::string TouchCounter(int touches) { return "1/" + std::to_string(touches); }
}  // namespace

// An index outside Levels gives an empty result instead of a clamped one, so Start stops rather
// than showing a wrong course. With 30 courses, 0 to 29 pass and 30 is refused.
std::optional<int> LevelManager::CurrentLevel() const {
    const int level = Prefs::GetInt(saved_record::kLevel);
    if (level < 0 || level >= static_cast<int>(Levels.size())) {
        Debug::LogError("LevelManager has no level " + std::to_string(level) + " (" + std::to_string(Levels.size()) +
                        " levels)");
        return std::nullopt;
    }
    return level;
}

void LevelManager::Start() {
    // Hidden before the level is checked, so it stays hidden after an early return and on a
    // replay; the first-time branch at the end shows it again.
    if (RewardAdMenu) RewardAdMenu->SetActive(false);
    SetAudioMute(false);
    const auto level = CurrentLevel();
    if (!level) return;
    const int id = *level;
    const auto index = static_cast<size_t>(id);

    // One flag drives both time displays and the timer component, so an untimed level neither
    // shows nor runs a clock.
    const bool timed = id > kLastUntimedLevel;
    if (Timermenu) Timermenu->SetActive(timed);
    if (UserEndTimePanel) UserEndTimePanel->SetActive(timed);
    if (lvltimer) lvltimer->enabled = timed;

    // The text, station and reward tables may be shorter than Levels: a missing entry is skipped
    // here, and a missing reward counts as 0.
    if (LvelText && index < LevelText.size()) LvelText->text = LevelText[index];
    const std::string shown = std::to_string(id + 1);
    // "You lost level N!", stored shaped and in display order, so the end of the sentence comes
    // first in the string.
    if (FaildLevelValue) FaildLevelValue->text = "!ﺪﯿﺘﺧﺎﺑ ﺍﺭ " + shown + " ﻪﻠﺣﺮﻣ ";
    if (LevelValue) LevelValue->text = shown;
    if (SuccsesLevelValue) SuccsesLevelValue->text = shown;

    Arrow = GameObject::FindWithTag(kArrowTag);
    if (Arrow) {
        if (auto mesh = Arrow->GetComponent<MeshRenderer>()) mesh->enabled = true;
    }
    if (index < Station.size() && Station[index]) target = Station[index]->transform().SelfAs<Transform>();

    ShowLevel(id);

    const int reward = index < levelReward.size() ? levelReward[index] : 0;
    // A level completed before shows the flat replay reward and no advert offer. Otherwise the
    // table's amount is shown, with a third of it, in whole coins, for the advert: 100 gives 33.
    if (Prefs::GetInt(saved_record::LevelCompletedBefore(id)) == saved_record::kYes) {
        if (RewardValue) RewardValue->text = std::to_string(ParkinggManager::kReplayReward);
    } else {
        if (RewardValue) RewardValue->text = std::to_string(reward);
        if (RewardAdMenu) RewardAdMenu->SetActive(true);
        if (RewardAdsValue) RewardAdsValue->text = std::to_string(reward / 3);
    }
}

// Does not check the index itself; both callers have done so against Levels.
void LevelManager::ShowLevel(int index) {
    for (const auto& course : Levels) {
        if (course) course->SetActive(false);
    }
    if (Levels[static_cast<size_t>(index)]) Levels[static_cast<size_t>(index)]->SetActive(true);
}

void LevelManager::FixedUpdate() {
    if (Arrow && target) {
        Arrow->transform().LookAt(*target);
        const float distance = Vector3::Distance(Arrow->transform().position(), target->position());
        // The cast drops the fraction: 31 units give 12.4 and show as 12.
        if (DistanceText) DistanceText->text = std::to_string(static_cast<int>(distance * kDistanceScale));
    }
    // Read from the record on each step, so a touch stored there by another class shows up too.
    if (Colision) Colision->text = TouchCounter(Prefs::GetInt(saved_record::kParkingCollisions));
}

// Stores the index and swaps the course, but does not repeat Start's set-up: texts, bay and clock
// stay those of the level Start read.
void LevelManager::LoadLevelGame(int Index) {
    if (Index < 0 || Index >= static_cast<int>(Levels.size())) {
        Debug::LogError("LevelManager.LoadLevelGame: no level " + std::to_string(Index));
        return;
    }
    Prefs::SetInt(saved_record::kLevel, Index);
    ShowLevel(Index);
}

// Moves the stored index alone; the course on screen stays until the index is read again.
void LevelManager::NextLevel() { Prefs::SetInt(saved_record::kLevel, Prefs::GetInt(saved_record::kLevel) + 1); }

void LevelManager::SuccsLevel() {
    // Compares with the stored index, so it must run before NextLevel raises it. With 30 courses,
    // the button goes at index 29.
    if (static_cast<int>(Levels.size()) == Prefs::GetInt(saved_record::kLevel) + 1 && NextlevelBtn) {
        NextlevelBtn->SetActive(false);
    }
}

void LevelManager::CheckFaildMenu() {
    if (!LevelFaild) return;
    if (FaildMenu) FaildMenu->SetActive(true);
    if (lvltimer) lvltimer->IsTimer = false;
    SetAudioMute(true);
    FreezeCar(true);
}

// A kinematic body ignores forces, so the car stops where it is.
void LevelManager::FreezeCar(bool frozen) {
    if (GPManager && GPManager->RD) GPManager->RD->isKinematic = frozen;
}

void LevelManager::SetAudioMute(bool mute) {
    // Reaches the sources that exist at this moment; one created later keeps its own setting.
    for (const auto& source : FindObjectsOfType<AudioSource>()) source->mute = mute;
}

void LevelManager::AdColision(int col) {
    ColisionCount = col;
    // The count must reach the record as well, or the next FixedUpdate would put the old number
    // back on screen.
    Prefs::SetInt(saved_record::kParkingCollisions, col);
    if (Colision) Colision->text = TouchCounter(col);
    LevelFaild = false;
    if (FaildMenu) FaildMenu->SetActive(false);
    SetAudioMute(false);
    // On an untimed level Start has disabled the timer component, so this flag starts no clock
    // there.
    if (lvltimer) lvltimer->IsTimer = true;
    StartCoroutine(ColisionBack());
}

Routine LevelManager::ColisionBack() {
    co_await Wait(kColisionBackSeconds);
    // Tested after the wait, since the object may have gone in the meantime.
    if (!CurrentLevelColision) co_return;
    // The leading :: is needed: inside this class, Colision names the text field, not the
    // component type.
    if (auto course = CurrentLevelColision->GetComponent<::Colision>()) course->enabled = true;
}

void LevelManager::Describe(TypeBuilder<LevelManager>& t) {
    t.Field("Levels", &LevelManager::Levels).Counts("level");
    t.Field("levelReward", &LevelManager::levelReward).Covers("level");
    t.Field("Arrow", &LevelManager::Arrow);
    t.Field("NextlevelBtn", &LevelManager::NextlevelBtn);
    t.Field("CurrentLevelColision", &LevelManager::CurrentLevelColision);
    t.Field("target", &LevelManager::target);
    t.Field("Station", &LevelManager::Station).Covers("level");
    t.Field("RewardValue", &LevelManager::RewardValue);
    t.Field("RewardAdsValue", &LevelManager::RewardAdsValue);
    t.Field("LevelText", &LevelManager::LevelText).Covers("level").Shown();
    t.Field("LvelText", &LevelManager::LvelText);
    t.Field("LevelValue", &LevelManager::LevelValue);
    t.Field("SuccsesLevelValue", &LevelManager::SuccsesLevelValue);
    t.Field("FaildLevelValue", &LevelManager::FaildLevelValue);
    t.Field("Colision", &LevelManager::Colision);
    t.Field("Timermenu", &LevelManager::Timermenu);
    t.Field("UserEndTimePanel", &LevelManager::UserEndTimePanel);
    t.Field("FaildMenu", &LevelManager::FaildMenu);
    t.Field("lvltimer", &LevelManager::lvltimer);
    t.Field("EndColision", &LevelManager::EndColision);
    t.Field("LevelFaild", &LevelManager::LevelFaild);
    t.Field("TimeEnd", &LevelManager::TimeEnd);
    t.Field("ColisionCount", &LevelManager::ColisionCount);
    t.Field("DistanceText", &LevelManager::DistanceText);
    t.Field("GPManager", &LevelManager::GPManager);
    t.Field("SuccsessLvlSound", &LevelManager::SuccsessLvlSound);
    t.Field("RewardAdMenu", &LevelManager::RewardAdMenu);
    t.Op("LoadLevelGame", &LevelManager::LoadLevelGame);
    t.Op("NextLevel", &LevelManager::NextLevel);
    t.Op("SuccsLevel", &LevelManager::SuccsLevel);
    t.Op("CheckFaildMenu", &LevelManager::CheckFaildMenu);
    t.Op("SetAudioMute", &LevelManager::SetAudioMute);
    t.Op("AdColision", &LevelManager::AdColision);
}
