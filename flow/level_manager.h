#pragma once
// One parking level of the level scene: shows only the chosen level's course, turns the
// guidance arrow to its bay, shows the level's texts, reward and distance, and holds the
// attempt's failure state. Found by the tag "Manager".
#include <optional>
#include <string>
#include <vector>

#include "flow/gameplay_manager.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"

class LevelTimer;

class LevelManager : public Behaviour {
public:
    std::vector<Ref<GameObject>> Levels;  // one course root per level; only the current one active
    std::vector<int> levelReward;         // coins per level
    Ref<GameObject> Arrow;                // found by the tag "Arrow"
    Ref<GameObject> NextlevelBtn;
    // Whose Colision the failing touch switched off, for a continuation to switch back on.
    Ref<GameObject> CurrentLevelColision;
    Ref<Transform> target;  // the current level's bay
    std::vector<Ref<GameObject>> Station;
    Ref<Text> RewardValue;
    Ref<Text> RewardAdsValue;
    std::vector<std::string> LevelText;
    Ref<Text> LvelText;
    Ref<Text> LevelValue;
    Ref<Text> SuccsesLevelValue;
    Ref<Text> FaildLevelValue;
    Ref<Text> Colision;  // the touch counter
    Ref<GameObject> Timermenu;
    Ref<GameObject> UserEndTimePanel;
    Ref<GameObject> FaildMenu;
    Ref<LevelTimer> lvltimer;
    bool EndColision = false;
    bool LevelFaild = false;
    bool TimeEnd = false;
    int ColisionCount = 0;
    Ref<Text> DistanceText;
    Ref<GameplayManager> GPManager;  // holds the car's body
    Ref<AudioSource> SuccsessLvlSound;
    Ref<GameObject> RewardAdMenu;

    // Level 20 (index 19) and later run against the clock.
    static constexpr int kLastUntimedLevel = 18;

    void Start() override;
    void FixedUpdate() override;

    void LoadLevelGame(int Index);
    void NextLevel();
    void SuccsLevel();
    void CheckFaildMenu();
    void SetAudioMute(bool mute);
    // A continuation after an advert: the attempt goes on with `col` touches counted.
    void AdColision(int col);
    // The chosen level, when the level tables hold it; logs once when they do not.
    std::optional<int> CurrentLevel() const;
    // Makes the car still, or lets it go.
    void FreezeCar(bool frozen);

    static void Describe(TypeBuilder<LevelManager>& t);

private:
    Routine ColisionBack();
    void ShowLevel(int index);
};
