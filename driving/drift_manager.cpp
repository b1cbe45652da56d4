#include "driving/drift_manager.h"

#include <cmath>
#include <string>

#include "flow/coin_credit.h"
#include "flow/saved_record.h"
#include "platform/coin_ledger.h"
#include "platform/secure_prefs.h"

namespace {
// Game seconds the raw flag may stay off before the drift is over.
constexpr float kGoLeftWindow = 0.62f;
constexpr float kMultiplierWrap = 60.0f;
// Coins per point: × 1.7 ÷ 100, in that order; the advert pays five times as much.
constexpr float kCoinRate = 1.7f;
constexpr float kCoinDivisor = 100.0f;
constexpr int kAdvertFactor = 5;
constexpr const char* kLowSpeedWarning = "!ﻦﯿﯾﺎﭘ ﺖﻋﺮﺳ";
constexpr const char* kTotalLabel = " :ﺯﺎﯿﺘﻣﺍ ﻉﻮﻤﺠﻣ";
constexpr const char* kClearedTotalLabel = " :ﺎﻤﺷ ﺯﺎﯿﺘﻣﺍ";

void Show(const Ref<GameObject>& object, bool shown) { object->SetActive(shown); }
template <class Widget>
void Show(const Ref<Widget>& widget, bool shown) {
    widget->gameObject().SetActive(shown);
}
}  // namespace

void Drift_Manager::Start() {
    const int mode = Prefs::GetInt(saved_record::kGameMode);
    if (mode == saved_record::kModeDrift) {
        IsDriftMode = true;
        Show(DriftScorePanel, true);
        Check_Can_Colloct();
    } else if (mode == saved_record::kModeNormal) {
        IsDriftMode = false;
        Show(DriftScorePanel, false);
    }
    // Parking (2) and unknown modes leave the display as the scene has it and never score.
}

void Drift_Manager::LateUpdate() {
    if (!IsDriftMode) return;
    if (!CurrentCar) {
        if (!GP_Manager) GP_Manager = FindObjectOfType<InGameManager>();
        if (!GP_Manager) {
            if (!noManagerLogged_) Debug::LogError("Drift_Manager: no InGameManager in the scene to take the car from");
            noManagerLogged_ = true;
            return;
        }
        CurrentCar = GP_Manager->CurrentCar;
        return;
    }
    IsDriftingTemp = CurrentCar->isDrifting;
    Car_Speed = CurrentCar->speedKmh;
    if (!IsDriftingTemp) StartGoLeft();
    DriftNormal();
}

void Drift_Manager::StartGoLeft() {
    if (goLeftRunning_.expired()) {
        // Nothing pending survives its sequence: it ended, or deactivation ended it.
        goLeftPending_ = false;
        auto running = std::make_shared<char>(0);
        goLeftRunning_ = running;
        StartCoroutine(GoLeft(running));
    }
    // A new check's first step runs now: its window is open and the raw flag is off, so it
    // only counts this frame's time.
    const float first = 0.0f + Time::deltaTime();
    if (!goLeftPending_) {
        goLeftPending_ = true;
        goLeftOldest_ = first;
    }
    goLeftYoungest_ = first;
}

Routine Drift_Manager::GoLeft(std::shared_ptr<char> running) {
    (void)running;  // held by this sequence only, so its end shows in goLeftRunning_
    // Stepped with the timed sequences, before LateUpdate copies this frame's raw flag.
    do {
        co_await NextFrame();
        StepGoLeft();
    } while (goLeftPending_);
}

void Drift_Manager::StepGoLeft() {
    if (IsDriftingTemp) {
        // Every pending check ends; those still inside their window turn the drift on, and
        // the youngest has the least time counted.
        if (goLeftYoungest_ < kGoLeftWindow) IsDrifting = true;
        goLeftPending_ = false;
        return;
    }
    const float frame = Time::deltaTime();
    if (goLeftOldest_ >= kGoLeftWindow) IsDrifting = false;
    else goLeftOldest_ += frame;
    if (goLeftYoungest_ >= kGoLeftWindow) goLeftPending_ = false;
    else goLeftYoungest_ += frame;
}

void Drift_Manager::DriftNormal() {
    // A pause, or any slowed or sped-up clock, ends the drift here and banks it.
    if (IsDrifting && Time::timeScale() == 1.0f) {
        Show(Delay_Image, true);
        if (!CanDrift) {
            // With the defaults: frame time × 0.052 × km/h of fill drained.
            Delay_Image->set_fillAmount(Delay_Image->fillAmount() -
                                        Time::deltaTime() * 0.1f * DriftDelaySpeed * (Car_Speed / 100.0f) * 2.0f);
            if (Delay_Image->fillAmount() == 0.0f) CanDrift = true;
        } else {
            if (IsDriftingTemp) {
                if (Car_Speed > static_cast<float>(MinSpeedTo_Drift)) {
                    Show(Speed_WarningText, false);
                    // Once a frame, so the points depend on the frame rate.
                    DriftScore += Car_Speed / 100.0f;
                    DriftFactor();
                } else {
                    Show(Speed_WarningText, true);
                    Speed_WarningText->text = kLowSpeedWarning;
                }
            }
            if (!Drift_Panel->activeSelf()) Show(Drift_Panel, true);
            DriftCurrentScore_Text->text = Mathf::WholeNumberText(DriftScore);
            Saved = false;
        }
        return;
    }

    CanDrift = false;
    Delay_Image->set_fillAmount(1.0f);
    Show(Delay_Image, false);
    // Saved is cleared only in the scoring stage: a drift that ended in its delay banks nothing.
    if (!Saved) {
        TotalDriftScore += DriftScore * static_cast<float>(DriftZarib_Value);
        calcBestDriftScore();  // still sees this drift's points
        Check_Can_Colloct();
        Saved = true;
        Zarib_timer = 1.0f;
        DriftScore = 0.0f;
        TotalDriftScore_Text->text = Mathf::WholeNumberText(TotalDriftScore);
        Show(Speed_WarningText, false);
    }
    if (Drift_Panel->activeSelf()) {
        Show(Drift_Panel, false);
        // Above the minimum speed this brings the multiplier back to 1 and shows it.
        DriftFactor();
        Zarib_timer = 1.0f;
    }
}

void Drift_Manager::DriftFactor() {
    if (Car_Speed <= static_cast<float>(MinSpeedTo_Drift)) return;
    Zarib_timer += Time::deltaTime() * DriftZarib_Speed;
    // After 60 the multiplier starts again from 0: a drift that long is worth nothing.
    DriftZarib_Value = Mathf::TruncateToInt(std::fmod(Zarib_timer, kMultiplierWrap));
    // Appended rather than "x" + ...: GCC 12 at -O3 takes that form for an overlapping copy
    // and warns.
    DriftCurrentZarib_Text->text = std::string("x").append(std::to_string(DriftZarib_Value));
}

void Drift_Manager::calcBestDriftScore() {
    const int drift = Mathf::TruncateToInt(DriftScore * static_cast<float>(DriftZarib_Value));
    if (drift > SecurePrefs::GetInt(saved_record::kBestDrift)) {
        LedgerSource source("calcBestDriftScore", "banked drift");
        SecurePrefs::SetInt(saved_record::kBestDrift, drift);
    }
    Drift_RecordText->text = std::to_string(SecurePrefs::GetInt(saved_record::kBestDrift));
}

int Drift_Manager::PlainYield() const { return Mathf::TruncateToInt(TotalDriftScore * kCoinRate / kCoinDivisor); }

int Drift_Manager::AdvertYield() const { return saved_record::SaturatingMultiply(PlainYield(), kAdvertFactor); }

void Drift_Manager::Check_Can_Colloct() { Show(ColloctCoinBtn, PlainYield() > 0); }

void Drift_Manager::ScoreChangeManager(int id) {
    if (id == 0) {
        AllCoin_text->text = std::to_string(SecurePrefs::GetInt(saved_record::kCoins));
        AllScoreOnPanel_text->text = Mathf::WholeNumberText(TotalDriftScore) + kTotalLabel;
        ChangedScore_text->text = std::to_string(PlainYield());
        DoubleChangedScore_text->text = std::to_string(AdvertYield());
        Show(ChangeScorePanel, true);
        return;
    }
    if (id != 1 && id != 2) return;
    if (!(TotalDriftScore > 0.0f)) return;
    // A total worth under a coin is still cleared: the convert button hides for it, but a
    // panel opened earlier may still be used.
    LedgerSource source("ScoreChangeManager", id == 1 ? "drift total" : "drift total after the advert");
    saved_record::CreditCoins(id == 1 ? PlainYield() : AdvertYield());
    DriftScore = 0.0f;
    TotalDriftScore = 0.0f;
    AllCoin_text->text = std::to_string(SecurePrefs::GetInt(saved_record::kCoins));
    ChangedScore_text->text = "0";
    DoubleChangedScore_text->text = "0";
    AllScoreOnPanel_text->text = std::string("0") + kClearedTotalLabel;
    TotalDriftScore_Text->text = "0";
    Show(ChangeScorePanel, false);
    Check_Can_Colloct();
    CollectCoinSound->Play();
}

void Drift_Manager::CloseChangeScorePanel() { Show(ChangeScorePanel, false); }

void Drift_Manager::Describe(TypeBuilder<Drift_Manager>& t) {
    t.Field("CollectCoinSound", &Drift_Manager::CollectCoinSound);
    t.Field("CurrentCar", &Drift_Manager::CurrentCar);
    t.Field("GP_Manager", &Drift_Manager::GP_Manager);
    t.Field("IsDriftMode", &Drift_Manager::IsDriftMode);
    t.Field("CanDrift", &Drift_Manager::CanDrift);
    t.Field("IsDrifting", &Drift_Manager::IsDrifting);
    t.Field("IsDriftingTemp", &Drift_Manager::IsDriftingTemp);
    t.Field("Saved", &Drift_Manager::Saved);
    t.Field("DriftScore", &Drift_Manager::DriftScore);
    t.Field("TotalDriftScore", &Drift_Manager::TotalDriftScore);
    t.Field("DriftZarib_Speed", &Drift_Manager::DriftZarib_Speed);
    t.Field("DriftZarib_Value", &Drift_Manager::DriftZarib_Value);
    t.Field("MinSpeedTo_Drift", &Drift_Manager::MinSpeedTo_Drift);
    t.Field("Zarib_timer", &Drift_Manager::Zarib_timer);
    t.Field("DriftDelaySpeed", &Drift_Manager::DriftDelaySpeed);
    t.Field("Delay_Image", &Drift_Manager::Delay_Image);
    t.Field("TotalDriftScore_Text", &Drift_Manager::TotalDriftScore_Text);
    t.Field("DriftCurrentZarib_Text", &Drift_Manager::DriftCurrentZarib_Text);
    t.Field("DriftCurrentScore_Text", &Drift_Manager::DriftCurrentScore_Text);
    t.Field("Speed_WarningText", &Drift_Manager::Speed_WarningText);
    t.Field("Drift_RecordText", &Drift_Manager::Drift_RecordText);
    t.Field("Drift_Panel", &Drift_Manager::Drift_Panel);
    t.Field("DriftScorePanel", &Drift_Manager::DriftScorePanel);
    t.Field("ColloctCoinBtn", &Drift_Manager::ColloctCoinBtn);
    t.Field("Car_Speed", &Drift_Manager::Car_Speed);
    t.Field("ChangeScorePanel", &Drift_Manager::ChangeScorePanel);
    t.Field("AllCoin_text", &Drift_Manager::AllCoin_text);
    t.Field("AllScoreOnPanel_text", &Drift_Manager::AllScoreOnPanel_text);
    t.Field("ChangedScore_text", &Drift_Manager::ChangedScore_text);
    t.Field("DoubleChangedScore_text", &Drift_Manager::DoubleChangedScore_text);
    t.Op("ScoreChangeManager", &Drift_Manager::ScoreChangeManager);
    t.Op("CloseChangeScorePanel", &Drift_Manager::CloseChangeScorePanel);
}
