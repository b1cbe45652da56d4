// Drift scoring on a car whose drifting flag and speed the test sets by hand (no physics
// body, so they are plain fields): the debounce, the start-up delay, the minimum speed,
// banking, the record and the coin conversion.
#include "driving/drift_manager.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "driving/components.h"
#include "flow/saved_record.h"
#include "platform/secure_prefs.h"
#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"
#include "runtime/storage/storage.h"
#include "support/scene_objects.h"
#include "support/temp_folder.h"

namespace driving_test {
namespace {

using testing_support::Attach;
using testing_support::Child;

// One 60 Hz frame, the step Drive uses by default, so frame counts in the tests read as time: 30
// frames are 0.5 s and 60 are 1 s.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kMinSpeed = 20;
// The text is held in already shaped letter forms and in display order, with the exclamation mark
// first. The test compares it for exact equality, so retyping it in ordinary letters would make
// the comparison fail.
const char* const kLowSpeedWarning = "!ﻦﯿﯾﺎﭘ ﺖﻋﺮﺳ";

// Builds a small scene around one Drift_Manager and steps it frame by frame. A test calls Open
// first, because car, drift and sound are empty until then, and moves time on through Drive. Open
// may be called again within a test: it replaces the objects, but the saved values stay in the
// same storage, so a test that depends on a coin count or a record sets it again after each Open.
class DriftManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        storage.Install();
    }

    // A city in the given mode. The drift manager takes the car from the scene's set-up
    // on the first frame, as in the shipped cities.
    void Open(int mode, bool displayShown = true) {
        // The mode is saved before the scene is activated, so it is already in place when the
        // manager runs its first frame and decides whether to show the display and score.
        Prefs::SetInt(saved_record::kGameMode, mode);
        auto carObject = std::make_shared<GameObject>("Car");
        car = Attach<VehicleController>(carObject);
        auto managerObject = std::make_shared<GameObject>("GameManager");
        auto setup = Attach<InGameManager>(managerObject);
        setup->CarPosition.push_back(Child(managerObject, "Spawn")->self());
        drift = Attach<Drift_Manager>(managerObject);
        drift->GP_Manager = setup;
        drift->MinSpeedTo_Drift = kMinSpeed;

        auto ui = std::make_shared<GameObject>("Canvas");
        auto display = Child(ui, "DriftScorePanel");
        display->SetActive(displayShown);
        drift->DriftScorePanel = display->self();
        auto panel = Child(display, "DriftPanel");
        panel->SetActive(false);
        drift->Drift_Panel = panel->self();
        drift->DriftCurrentScore_Text = Attach<Text>(Child(panel, "Score"));
        drift->DriftCurrentZarib_Text = Attach<Text>(Child(panel, "Zarib"));
        drift->Delay_Image = Attach<Image>(Child(display, "Delay"));
        drift->TotalDriftScore_Text = Attach<Text>(Child(display, "Total"));
        drift->Speed_WarningText = Attach<Text>(Child(display, "Warning"));
        drift->Drift_RecordText = Attach<Text>(Child(display, "Record"));
        auto button = Child(display, "CollectButton");
        drift->ColloctCoinBtn = button->self();
        auto conversion = Child(ui, "ChangeScorePanel");
        conversion->SetActive(false);
        drift->ChangeScorePanel = conversion->self();
        drift->AllCoin_text = Attach<Text>(Child(conversion, "Coins"));
        drift->AllScoreOnPanel_text = Attach<Text>(Child(conversion, "Total"));
        drift->ChangedScore_text = Attach<Text>(Child(conversion, "Plain"));
        drift->DoubleChangedScore_text = Attach<Text>(Child(conversion, "Advert"));
        sound = Attach<AudioSource>(Child(ui, "CoinSound"));
        // With playing on awake switched off, isPlaying can only become true through a conversion.
        // The tests rely on it in both directions: playing after a payout, silent after a refused
        // one.
        sound->playOnAwake = false;
        sound->clip = std::make_shared<AudioClip>();
        sound->clip->length = 1.0f;
        drift->CollectCoinSound = sound;

        engine.ActivateScene(Scene{"City1", 1}, {carObject, managerObject, ui});
        engine.Frame(kFrame);
        // Standing still: the debounce only ever starts on a frame with the flag off.
        Drive(false, 0.0f);
    }

    // Frames with the car's raw flag and speed as given.
    void Drive(bool drifting, float speedKmh, int frames = 1, double frame = kFrame) {
        // The flag and speed are written again before every frame, so each frame starts from the
        // requested values whatever the previous one left in them.
        for (int i = 0; i < frames; ++i) {
            car->isDrifting = drifting;
            car->speedKmh = speedKmh;
            engine.Frame(frame);
        }
    }
    // Drifts at `speedKmh` until the start-up delay has run out and points accrue.
    void DriftPastDelay(float speedKmh) {
        // The cap of 600 frames, 10 s at the default step, turns a delay that never runs out into
        // a failed assertion instead of an endless loop. The loop stops on the very frame CanDrift
        // turns true, when the score is still 0.
        for (int i = 0; i < 600 && !drift->CanDrift; ++i) Drive(true, speedKmh);
        ASSERT_TRUE(drift->CanDrift);
    }
    // Ends the drift: the raw flag off until the debounce lets go.
    void EndDrift(float speedKmh = 60.0f) { Drive(false, speedKmh, 60); }

    runtime::Engine engine;
    testing_support::TempFolder folder;
    // The storage is built from the folder's path, so folder must stay declared above it. Members
    // are destroyed in reverse order, which also means the storage goes before its folder does.
    runtime::Storage storage{folder.path()};
    Ref<VehicleController> car;
    Ref<Drift_Manager> drift;
    Ref<AudioSource> sound;
};

TEST_F(DriftManagerTest, DebounceTurnsOnTheFrameAfterTheFlagHoldsThroughGapsAndLetsGoAfter062Seconds) {
    Open(saved_record::kModeDrift);
    Drive(false, 60.0f, 10);
    Drive(true, 60.0f);
    EXPECT_FALSE(drift->IsDrifting) << "the raw flag is seen by the sequences one frame later";
    Drive(true, 60.0f);
    EXPECT_TRUE(drift->IsDrifting);

    // A 0.5 s gap keeps the drift live.
    Drive(false, 60.0f, 30);
    EXPECT_TRUE(drift->IsDrifting);
    // One frame with the flag on is enough to restart the count. The next frame's step sees it and
    // ends the sequences the gap started, so the off frames below count from zero and not from the
    // gap's 0.5 s.
    Drive(true, 60.0f);
    EXPECT_TRUE(drift->IsDrifting);

    // Off for good. The first off frame counts its own time, so after 38 frames off the
    // check has seen 0.617 s; the 39th sees 0.633 s.
    Drive(false, 60.0f, 38);
    EXPECT_TRUE(drift->IsDrifting);
    Drive(false, 60.0f);
    EXPECT_FALSE(drift->IsDrifting);
}

// The debounce against the sequences it stands for: one started on every frame with the
// raw flag off, each with its own elapsed time, on uneven frames, the longest frame the
// engine allows, and paused and slowed clocks.
TEST_F(DriftManagerTest, DebounceMatchesOneSequencePerFrameWithTheFlagOff) {
    Open(saved_record::kModeDrift);
    // The fixed seed gives the same pattern on every run, so a failing frame number can be
    // reproduced. Adding, removing or reordering a draw changes everything after it.
    std::mt19937 random(7);
    // Elapsed time of each running sequence, oldest first: the one of Open's still frame.
    std::vector<float> pending{static_cast<float>(kFrame)};
    // temp is the flag as copied at the end of the previous frame, and drifting is the debounced
    // result that the manager's IsDrifting must equal after each frame.
    bool drifting = false, temp = false;
    const double frames[] = {1.0 / 60.0, 1.0 / 30.0, 0.1, 0.25, 1.0 / 3.0, 0.5};
    const float scales[] = {1.0f, 1.0f, 1.0f, 0.0f, 0.5f};
    int changes = 0;
    bool wasDrifting = false;
    for (int frame = 0; frame < 4000; ++frame) {
        // The pattern alternates every 400 frames between a flag that is on about 85% of the time,
        // giving mostly short gaps, and one on about 20%, giving long off runs that outlast the
        // 0.62 s.
        const bool raw = (random() % 100) < (frame / 400 % 2 == 0 ? 85u : 20u);
        Time::set_timeScale(scales[random() % 5]);
        Drive(raw, 60.0f, 1, frames[random() % 6]);
        // The step is read back from the engine, not taken from the table, because the time scale
        // and the engine's limit on long frames both change it. The model has to add up the same
        // time as the manager.
        const float dt = Time::deltaTime();

        // The sequences' step this frame, before LateUpdate: they read last frame's flag.
        std::vector<float> still;
        for (float elapsed : pending) {
            // The elapsed time is tested before this frame's time is added. A sequence standing at
            // 0.617 s therefore waits one more 1/60 s frame, and only the step that finds 0.633 s
            // may switch the drift off.
            if (elapsed < 0.62f) {
                // A flag seen on inside the window switches the drift on and ends the sequence, so
                // it is not carried over into still.
                if (temp) {
                    drifting = true;
                    continue;
                }
                still.push_back(elapsed + dt);
            } else if (!temp) {
                // A sequence past the window ends here either way, but switches the drift off only
                // if the flag is still off at that moment.
                drifting = false;
            }
        }
        pending = still;
        // LateUpdate: the flag copied; a new sequence's first step when it is off.
        temp = raw;
        // Every off frame adds a sequence, even while older ones are running. Its first step falls
        // in the same frame, so it starts at dt and not at 0, and it must be added after the loop
        // so that it is not stepped twice.
        if (!temp) pending.push_back(0.0f + dt);

        ASSERT_EQ(drift->IsDrifting, drifting) << "frame " << frame;
        changes += drifting != wasDrifting;
        wasDrifting = drifting;
    }
    Time::set_timeScale(1.0f);
    // Without this, a pattern that left both sides constantly off would pass every comparison
    // while testing nothing.
    EXPECT_GT(changes, 40) << "the pattern must switch the drift on and off often";
}

TEST_F(DriftManagerTest, DelayDrainsInProportionToSpeedAndADriftEndingInItBanksNothing) {
    struct Case {
        float speedKmh;
        int delayFrames;  // 1 / (frame × 0.052 × speed), rounded up
    };
    for (const Case& c : {Case{100.0f, 12}, Case{50.0f, 24}}) {
        SCOPED_TRACE(c.speedKmh);
        Open(saved_record::kModeDrift);
        SecurePrefs::SetInt(saved_record::kBestDrift, 3);
        Drive(true, c.speedKmh, 2);  // the debounce's frame, then the first delay frame
        // Starts at 1 because the second of the two frames above already drained the delay. At 100
        // km/h a frame takes 0.052 × 100 / 60 ≈ 0.087 of the fill, so 11 frames leave a little and
        // the 12th empties it.
        int frames = 1;
        while (!drift->CanDrift && frames < 100) {
            EXPECT_TRUE(drift->Delay_Image->gameObject().activeSelf());
            EXPECT_FALSE(drift->Drift_Panel->activeSelf());
            Drive(true, c.speedKmh);
            ++frames;
        }
        EXPECT_EQ(frames, c.delayFrames);
        EXPECT_EQ(drift->DriftScore, 0.0f) << "no points on the frame the delay runs out";
    }

    // Short of the delay: the fill resets and nothing is banked or recorded.
    Open(saved_record::kModeDrift);
    // A record of 3 is low enough that even a few wrongly banked points would raise it, and being
    // non-zero it also shows up a reset.
    SecurePrefs::SetInt(saved_record::kBestDrift, 3);
    Drive(true, 100.0f, 10);
    // Of the ten frames, the first goes to the debounce and nine drain about 0.087 each, leaving
    // roughly 0.22 of the fill. The delay has clearly begun but has not run out.
    EXPECT_LT(drift->Delay_Image->fillAmount(), 0.5f);
    EndDrift();
    EXPECT_FALSE(drift->Delay_Image->gameObject().activeSelf());
    EXPECT_EQ(drift->Delay_Image->fillAmount(), 1.0f);
    EXPECT_EQ(drift->TotalDriftScore, 0.0f);
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kBestDrift), 3);
}

TEST_F(DriftManagerTest, PointsAccrueOnlyStrictlyAboveTheMinimumSpeed) {
    struct Case {
        float speedKmh;
        bool accrues;
    };
    // The first case sits exactly on the minimum of 20, which must not score; 20.5 is just above
    // it and must.
    for (const Case& c : {Case{20.0f, false}, Case{12.0f, false}, Case{20.5f, true}}) {
        SCOPED_TRACE(c.speedKmh);
        Open(saved_record::kModeDrift);
        DriftPastDelay(80.0f);
        // Scoring first at a good speed gives the score and the multiplier timer values to compare
        // with, and the drift stays live when the speed then changes.
        Drive(true, 80.0f, 30);
        const float score = drift->DriftScore;
        const float timer = drift->Zarib_timer;
        Drive(true, c.speedKmh, 10);
        EXPECT_EQ(drift->DriftScore > score, c.accrues);
        EXPECT_EQ(drift->Zarib_timer > timer, c.accrues) << "the multiplier grows on scoring frames only";
        EXPECT_EQ(drift->Speed_WarningText->gameObject().activeSelf(), !c.accrues);
        if (!c.accrues) {
            EXPECT_EQ(drift->Speed_WarningText->text, kLowSpeedWarning);
        }
        EXPECT_EQ(drift->DriftCurrentScore_Text->text, std::to_string(static_cast<int>(drift->DriftScore)));
    }
}

TEST_F(DriftManagerTest, GapInTheFlagKeepsTheDriftWithoutPointsOrMultiplierGrowth) {
    Open(saved_record::kModeDrift);
    DriftPastDelay(90.0f);
    Drive(true, 90.0f, 20);
    const float score = drift->DriftScore;
    const float timer = drift->Zarib_timer;
    Drive(false, 90.0f, 30);
    EXPECT_TRUE(drift->Drift_Panel->activeSelf());
    EXPECT_EQ(drift->DriftScore, score);
    EXPECT_EQ(drift->Zarib_timer, timer);
    EXPECT_EQ(drift->TotalDriftScore, 0.0f) << "nothing banked during the gap";
    Drive(true, 90.0f, 20);
    // At 90 km/h each scoring frame is worth 0.9 points, so all 20 frames after the gap count,
    // including the first. The tolerance covers rounding in the repeated float additions.
    EXPECT_NEAR(drift->DriftScore, score + 20 * 0.9f, 1e-3f);
}

TEST_F(DriftManagerTest, FinishedDriftBanksPointsTimesMultiplierAndRaisesTheRecordOnly) {
    Open(saved_record::kModeDrift);
    EXPECT_FALSE(SecurePrefs::HasKey(saved_record::kBestDrift));
    DriftPastDelay(100.0f);
    // The multiplier is 1 until about 4.35 s of scoring, then 2.
    Drive(true, 100.0f, 258);
    EXPECT_EQ(drift->DriftZarib_Value, 1);
    Drive(true, 100.0f, 6);
    EXPECT_EQ(drift->DriftZarib_Value, 2);
    EXPECT_EQ(drift->DriftCurrentZarib_Text->text, "x2");
    const float points = drift->DriftScore;
    EndDrift();
    const float banked = points * 2.0f;
    EXPECT_EQ(drift->TotalDriftScore, banked);
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kBestDrift), static_cast<int>(banked));
    EXPECT_EQ(drift->Drift_RecordText->text, std::to_string(static_cast<int>(banked)));
    EXPECT_EQ(drift->TotalDriftScore_Text->text, std::to_string(static_cast<int>(banked)));
    EXPECT_FALSE(drift->Drift_Panel->activeSelf());
    EXPECT_EQ(drift->DriftZarib_Value, 1) << "the panel's close brings the multiplier back";
    EXPECT_EQ(drift->Zarib_timer, 1.0f);
    EXPECT_TRUE(drift->ColloctCoinBtn->activeSelf());

    // A smaller second drift adds to the total but leaves the record.
    DriftPastDelay(100.0f);
    Drive(true, 100.0f, 30);
    const float second = drift->DriftScore;
    EndDrift();
    // Thirty frames are far too short to reach the ×2 multiplier, so the second drift is added at
    // face value. The record check that follows also shows that it is compared with single drifts:
    // the total has grown, yet the record has not.
    EXPECT_EQ(drift->TotalDriftScore, banked + second);
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kBestDrift), static_cast<int>(banked));
}

TEST_F(DriftManagerTest, MultiplierWrapsToZeroPastSixty) {
    Open(saved_record::kModeDrift);
    DriftPastDelay(100.0f);
    // Placing the timer just short of 60 lets a single scoring frame carry it over, which saves
    // playing through the whole climb.
    drift->Zarib_timer = 59.999f;
    Drive(true, 100.0f);
    EXPECT_EQ(drift->DriftZarib_Value, 0);
    EXPECT_EQ(drift->DriftCurrentZarib_Text->text, "x0");
}

TEST_F(DriftManagerTest, TimeScaleOtherThanOneBanksAtOnce) {
    for (float scale : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        Open(saved_record::kModeDrift);
        DriftPastDelay(100.0f);
        Drive(true, 100.0f, 30);
        const float points = drift->DriftScore;
        Time::set_timeScale(scale);
        Drive(true, 100.0f);
        // The debounced flag is still on, so it was the time scale and not the end of the slide
        // that banked the points. The total equals the score read beforehand, so that frame added
        // none of its own.
        EXPECT_TRUE(drift->IsDrifting);
        EXPECT_EQ(drift->TotalDriftScore, points);
        EXPECT_FALSE(drift->Drift_Panel->activeSelf());
        EXPECT_FALSE(drift->CanDrift);
        // Restored before the next case, whose drift would otherwise be banked early instead of
        // building up points.
        Time::set_timeScale(1.0f);
    }
}

TEST_F(DriftManagerTest, ConversionPaysTheWholeCoinsOfTheTotal) {
    struct Case {
        float total;
        int plain, advert;
    };
    // The expected amounts fit 0.017 coins a point, rounded down: 58 gives 0.986 and so nothing,
    // 59 gives 1.003 and so 1, and 1000 gives 17, where dividing by 59 would give only 16. The
    // advert amount is five times the plain one.
    for (const Case& c : {Case{58.0f, 0, 0}, Case{59.0f, 1, 5}, Case{1000.0f, 17, 85}}) {
        for (int id : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.total << " points, id " << id);
            Open(saved_record::kModeDrift);
            SecurePrefs::SetInt(saved_record::kCoins, 40);
            drift->TotalDriftScore = c.total;
            // The total was written straight into the field, so the button's visibility has to be
            // worked out again by hand.
            drift->Check_Can_Colloct();
            EXPECT_EQ(drift->ColloctCoinBtn->activeSelf(), c.plain > 0);

            // Id 0 only opens the panel and fills in both offers; id 1 pays the plain amount and
            // id 2 the advert one.
            drift->ScoreChangeManager(0);
            EXPECT_TRUE(drift->ChangeScorePanel->activeSelf());
            EXPECT_EQ(drift->AllCoin_text->text, "40");
            EXPECT_EQ(drift->AllScoreOnPanel_text->text, std::to_string(static_cast<int>(c.total)) + " :ﺯﺎﯿﺘﻣﺍ ﻉﻮﻤﺠﻣ");
            EXPECT_EQ(drift->ChangedScore_text->text, std::to_string(c.plain));
            EXPECT_EQ(drift->DoubleChangedScore_text->text, std::to_string(c.advert));

            // The 58-point case pays no coins, yet its total is still used up, the panel closes
            // and the sound plays. Only a total of zero is refused.
            drift->ScoreChangeManager(id);
            const int coins = 40 + (id == 1 ? c.plain : c.advert);
            EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), coins);
            EXPECT_EQ(drift->TotalDriftScore, 0.0f);
            EXPECT_EQ(drift->AllCoin_text->text, std::to_string(coins));
            EXPECT_EQ(drift->ChangedScore_text->text, "0");
            EXPECT_EQ(drift->DoubleChangedScore_text->text, "0");
            EXPECT_EQ(drift->AllScoreOnPanel_text->text, "0 :ﺎﻤﺷ ﺯﺎﯿﺘﻣﺍ");
            EXPECT_EQ(drift->TotalDriftScore_Text->text, "0");
            EXPECT_FALSE(drift->ChangeScorePanel->activeSelf());
            EXPECT_FALSE(drift->ColloctCoinBtn->activeSelf());
            EXPECT_TRUE(sound->isPlaying());
        }
    }
}

TEST_F(DriftManagerTest, ConversionNearTheIntMaximumStopsThere) {
    // 1e12 points are worth more coins than an int holds, five times over at the advert rate.
    struct Case {
        int before;
        float total;
        const char* plain;
        const char* advert;
    };
    // The first case overflows only in the sum: both offers are shown in full although just 10
    // more coins fit. The second exceeds the limit in the payout itself, and the third adds such a
    // payout to a balance that is already full.
    for (const Case& c : {Case{2147483647 - 10, 1000.0f, "17", "85"}, Case{0, 1e12f, "2147483647", "2147483647"},
                          Case{2147483647, 1e12f, "2147483647", "2147483647"}}) {
        for (int id : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.before << " coins, " << c.total << " points, id " << id);
            Open(saved_record::kModeDrift);
            SecurePrefs::SetInt(saved_record::kCoins, c.before);
            drift->TotalDriftScore = c.total;
            drift->ScoreChangeManager(0);
            EXPECT_EQ(drift->ChangedScore_text->text, c.plain);
            EXPECT_EQ(drift->DoubleChangedScore_text->text, c.advert);
            drift->ScoreChangeManager(id);
            EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 2147483647);
            EXPECT_EQ(drift->AllCoin_text->text, "2147483647");
        }
    }
}

TEST_F(DriftManagerTest, ConversionOfAnEmptyTotalOrAnUnknownIdChangesNothing) {
    Open(saved_record::kModeDrift);
    SecurePrefs::SetInt(saved_record::kCoins, 40);
    drift->ScoreChangeManager(0);
    // The total is still 0 here, so both paying ids must leave the coins alone and the panel open.
    for (int id : {1, 2}) drift->ScoreChangeManager(id);
    // Points are put in before the unknown ids are tried, so that a mistaken payout or reset would
    // be noticed.
    drift->TotalDriftScore = 500.0f;
    drift->ScoreChangeManager(3);
    drift->ScoreChangeManager(-1);
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 40);
    EXPECT_EQ(drift->TotalDriftScore, 500.0f);
    EXPECT_TRUE(drift->ChangeScorePanel->activeSelf());
    EXPECT_FALSE(sound->isPlaying());

    // Closing the panel converts nothing; the total waits for a later conversion.
    drift->CloseChangeScorePanel();
    EXPECT_FALSE(drift->ChangeScorePanel->activeSelf());
    EXPECT_EQ(drift->TotalDriftScore, 500.0f);
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 40);
}

TEST_F(DriftManagerTest, OnlyDriftModeShowsTheDisplayAndScores) {
    struct Case {
        int mode;
        bool displayBefore, displayAfter;
    };
    // Drift mode shows a hidden display and normal mode hides a shown one, while parking leaves it
    // as it was, hence its two cases. The shown parking case also proves that a visible display is
    // not what enables scoring.
    for (const Case& c : {Case{saved_record::kModeDrift, false, true}, Case{saved_record::kModeNormal, true, false},
                          Case{saved_record::kModeParking, true, true}, Case{saved_record::kModeParking, false, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", shown " << c.displayBefore);
        Open(c.mode, c.displayBefore);
        EXPECT_EQ(drift->DriftScorePanel->activeSelf(), c.displayAfter);
        // Five seconds at 100 km/h is far beyond the debounce and the start-up delay, so a score
        // of 0 can only come from the mode.
        Drive(true, 100.0f, 300);
        EXPECT_EQ(drift->IsDrifting, c.mode == saved_record::kModeDrift);
        EXPECT_EQ(drift->DriftScore > 0.0f, c.mode == saved_record::kModeDrift);
    }
}

}  // namespace
}  // namespace driving_test
