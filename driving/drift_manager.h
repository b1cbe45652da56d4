#pragma once
// Drift scoring of the free-drive cities: decides when a drift is live from the car's raw
// drifting flag, counts its points after a start-up delay, grows a whole-number multiplier
// while it lasts, banks each finished drift into a running total, keeps the best single
// drift as the saved record and converts the total into coins.
#include <memory>

#include "flow/in_game_manager.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "platform/vehicle.h"

class Drift_Manager : public Behaviour {
public:
    Ref<AudioSource> CollectCoinSound;
    Ref<VehicleController> CurrentCar;  // taken from GP_Manager while missing
    Ref<InGameManager> GP_Manager;
    bool IsDriftMode = false;
    // The start-up delay of the current drift has run out: points may accrue.
    bool CanDrift = false;
    bool IsDrifting = false;      // debounced: a drift is live
    bool IsDriftingTemp = false;  // the car's raw flag, copied each frame
    // The current drift is already banked (true between drifts).
    bool Saved = false;
    float DriftScore = 0.0f;       // points of the current drift, before the multiplier
    float TotalDriftScore = 0.0f;  // banked since the scene loaded; never saved
    float DriftZarib_Speed = 0.23f;  // multiplier timer growth per second of scoring
    int DriftZarib_Value = 1;
    // km/h; points accrue only strictly above it.
    int MinSpeedTo_Drift = 0;
    float Zarib_timer = 1.0f;
    float DriftDelaySpeed = 26.0f;
    Ref<Image> Delay_Image;  // the start-up delay as a draining fill
    Ref<Text> TotalDriftScore_Text;
    Ref<Text> DriftCurrentZarib_Text;
    Ref<Text> DriftCurrentScore_Text;
    Ref<Text> Speed_WarningText;
    Ref<Text> Drift_RecordText;
    Ref<GameObject> Drift_Panel;       // the live drift: its points and multiplier
    Ref<GameObject> DriftScorePanel;   // the whole display; drift mode only
    Ref<GameObject> ColloctCoinBtn;    // shown while the total is worth a coin
    float Car_Speed = 0.0f;            // km/h, copied each frame
    Ref<GameObject> ChangeScorePanel;  // the conversion panel
    Ref<Text> AllCoin_text;
    Ref<Text> AllScoreOnPanel_text;
    Ref<Text> ChangedScore_text;
    Ref<Text> DoubleChangedScore_text;

    void Start() override;
    void LateUpdate() override;

    // 0 opens the conversion panel; 1 converts the total at the plain rate, 2 at five
    // times that (after a rewarded advert). Other ids do nothing.
    void ScoreChangeManager(int id);
    // Closes the conversion panel without converting.
    void CloseChangeScorePanel();

    void DriftNormal();
    void DriftFactor();
    void calcBestDriftScore();
    void Check_Can_Colloct();

    static void Describe(TypeBuilder<Drift_Manager>& t);

private:
    // Coins the total is worth at the plain rate.
    int PlainYield() const;
    // Five times the plain yield, the advert's rate; held to the int range.
    int AdvertYield() const;
    void StartGoLeft();
    Routine GoLeft(std::shared_ptr<char> running);
    void StepGoLeft();

    // The debounce as one sequence standing for every pending check started on a frame
    // with the raw flag off: the oldest of them clears IsDrifting once 0.62 s of game
    // time has passed, the youngest turns it on when the raw flag returns. Their elapsed
    // times are all that differ between them, so these two are kept.
    bool goLeftPending_ = false;
    float goLeftOldest_ = 0.0f;
    float goLeftYoungest_ = 0.0f;
    // Expires when the sequence ends or the engine ends it (deactivation).
    std::weak_ptr<char> goLeftRunning_;
    bool noManagerLogged_ = false;
};
