// The tank on a car whose speed the test sets by hand (no physics body): start-up from each
// saved tank state, burning only while moving, running dry, the refuel reward, and the
// saved level across a killed game.
#include "driving/fuel_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <optional>
#include <string>

#include "driving/components.h"
#include "driving/show_ad.h"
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

constexpr double kStep = 0.02;  // one physics step a frame

// A driving scene with the tank and its reward check, on whatever record is installed.
struct TankScene {
    runtime::Engine engine;
    Ref<VehicleController> car;
    Ref<FuelSystem> fuel;
    Ref<ShowAd> reward;
    std::shared_ptr<GameObject> panel;

    explicit TankScene(float gaugeFill = 1.0f) {
        auto carObject = std::make_shared<GameObject>("Car");
        car = Attach<VehicleController>(carObject);
        car->StartEngine();  // what the scene set-up does; a car with no physics catches at once
        auto ui = std::make_shared<GameObject>("Canvas");
        fuel = Attach<FuelSystem>(ui);
        fuel->fill = Attach<Image>(Child(ui, "FuelGauge"));
        fuel->fill->set_fillAmount(gaugeFill);
        panel = Child(ui, "RefuelPanel");
        fuel->ADpanel = panel->self();
        reward = Attach<ShowAd>(ui);
        reward->FuellSys = fuel;
        reward->ADpanell = panel->self();
        engine.ActivateScene(Scene{"City1", 1}, {carObject, ui});
        Steps(1);
    }
    void Steps(int count, std::optional<float> speedKmh = std::nullopt) {
        for (int i = 0; i < count; ++i) {
            if (speedKmh) car->speedKmh = *speedKmh;
            engine.Frame(kStep);
        }
    }
};

class FuelSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDrivingComponents(ComponentRegistry::Instance());
        storage.Install();
    }
    static float SavedLevel() { return Prefs::GetFloat(saved_record::kFuelValue); }
    static int TankState() { return Prefs::GetInt(saved_record::kFuelState); }

    testing_support::TempFolder folder;
    runtime::Storage storage{folder.path()};
};

TEST_F(FuelSystemTest, StartUpFromEachSavedTankState) {
    struct Case {
        const char* name;
        std::optional<int> state;
        std::optional<float> level;
        float gaugeFill;
        float fuelAfter, gaugeAfter;
        bool panel;
    };
    const Case cases[] = {
        {"first visit: the gauge's scene value", std::nullopt, std::nullopt, 1.0f, 100.0f, 1.0f, false},
        {"first visit with a part-filled gauge", std::nullopt, std::nullopt, 0.75f, 75.0f, 0.75f, false},
        {"fuel in the tank", 2, 42.5f, 1.0f, 42.5f, 0.425f, false},
        {"ran empty last time", 3, 17.0f, 1.0f, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteKey(saved_record::kFuelState);
        Prefs::DeleteKey(saved_record::kFuelValue);
        if (c.state) Prefs::SetInt(saved_record::kFuelState, *c.state);
        if (c.level) Prefs::SetFloat(saved_record::kFuelValue, *c.level);
        Prefs::SetInt(saved_record::kFiveCarChoice, 4);
        TankScene scene(c.gaugeFill);
        EXPECT_FLOAT_EQ(scene.fuel->FuelValue, c.fuelAfter);
        EXPECT_FLOAT_EQ(scene.fuel->fill->fillAmount(), c.gaugeAfter);
        EXPECT_EQ(scene.panel->activeSelf(), c.panel);
        EXPECT_EQ(scene.fuel->Car.get(), scene.car.get());
        EXPECT_EQ(scene.fuel->ID, 4);
        EXPECT_TRUE(scene.car->engineRunning) << "the set-up's engine is left running";
        EXPECT_EQ(TankState(), c.state.value_or(2));
        // A first visit saves its level at once, so leaving before moving keeps a full tank.
        EXPECT_FLOAT_EQ(SavedLevel(), c.level.value_or(c.fuelAfter));
    }
}

TEST_F(FuelSystemTest, HandEditedLevelIsBroughtIntoRangeWithOneLineAndKeptAsSaved) {
    struct Case {
        float saved, used;
        const char* line;
    };
    for (const Case& c : {Case{1000.0f, 100.0f, "Saved \"Fuelvalue\" 1000 is outside 0 to 100; using 100"},
                          Case{-5.0f, 0.0f, "Saved \"Fuelvalue\" -5 is outside 0 to 100; using 0"},
                          Case{std::nanf(""), 0.0f, "Saved \"Fuelvalue\" nan is outside 0 to 100; using 0"}}) {
        SCOPED_TRACE(c.line);
        runtime::LogSink::Instance().Clear();
        Prefs::SetInt(saved_record::kFuelState, 2);
        Prefs::SetFloat(saved_record::kFuelValue, c.saved);
        TankScene scene(1.0f);
        EXPECT_EQ(scene.fuel->FuelValue, c.used);
        EXPECT_EQ(scene.fuel->fill->fillAmount(), c.used / 100.0f);
        int lines = 0;
        for (const auto& line : runtime::LogSink::Instance().Lines()) lines += line.text == c.line;
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(std::isnan(SavedLevel()), std::isnan(c.saved));
        if (!std::isnan(c.saved)) {
            EXPECT_EQ(SavedLevel(), c.saved);
        }
    }
}

TEST_F(FuelSystemTest, OnlyAMovingCarBurnsFuelAndEveryMovingStepIsSavedToTheFile) {
    Prefs::SetInt(saved_record::kFuelState, 2);
    Prefs::SetFloat(saved_record::kFuelValue, 50.0f);
    TankScene scene;
    scene.Steps(100, 2.99f);
    EXPECT_FLOAT_EQ(scene.fuel->FuelValue, 50.0f);

    scene.Steps(1, 3.0f);
    EXPECT_FLOAT_EQ(scene.fuel->FuelValue, 50.0f - 0.02f * 0.4f);
    EXPECT_FLOAT_EQ(scene.fuel->fill->fillAmount(), scene.fuel->FuelValue / 100.0f);
    // Handed to the record's writer within the step, not at the end of the frame: once the
    // next step's save has left, the step before is in the file.
    for (int i = 0; i < 3; ++i) {
        const float before = scene.fuel->FuelValue;
        scene.car->speedKmh = 80.0f;
        scene.fuel->FixedUpdate();
        runtime::Storage reader(folder.path());
        EXPECT_THAT(reader.prefs().GetFloat(saved_record::kFuelValue), testing::AnyOf(before, scene.fuel->FuelValue));
    }
    ASSERT_TRUE(storage.Save());
    runtime::Storage reader(folder.path());
    EXPECT_EQ(reader.prefs().GetFloat(saved_record::kFuelValue), scene.fuel->FuelValue);
}

TEST_F(FuelSystemTest, AFullTankRunsDryOnStep12499StopsTheEngineAndShowsThePanelOnce) {
    TankScene scene;
    int steps = 0;
    while (scene.fuel->FuelValue > 0.0f && steps < 13000) {
        scene.Steps(1, 60.0f);
        ++steps;
    }
    // 0.4 × 0.02 taken from 100 in 32-bit floats: one step short of 12,500.
    EXPECT_EQ(steps, 12499);
    EXPECT_FALSE(scene.car->engineRunning);
    EXPECT_TRUE(scene.panel->activeSelf());
    EXPECT_EQ(TankState(), 3);
    EXPECT_LE(SavedLevel(), 0.0f);

    // Once empty the step does nothing: a hidden panel stays hidden, the engine stays off.
    scene.panel->SetActive(false);
    const float level = scene.fuel->FuelValue;
    scene.Steps(50, 60.0f);
    EXPECT_FALSE(scene.panel->activeSelf());
    EXPECT_FALSE(scene.car->engineRunning);
    EXPECT_EQ(scene.fuel->FuelValue, level);
    scene.fuel->OnActiveAdpanel();
    EXPECT_TRUE(scene.panel->activeSelf());
}

TEST_F(FuelSystemTest, APendingRewardRefuelsOnTheNextFrameAndStartsTheStoppedEngine) {
    Prefs::SetInt(saved_record::kFuelState, 3);
    TankScene scene;
    scene.car->StopEngine();  // as the empty tank left it
    Prefs::SetInt(saved_record::kFuelReward, 2);
    scene.Steps(5);
    EXPECT_TRUE(scene.panel->activeSelf()) << "2 is no reward";

    Prefs::SetInt(saved_record::kFuelReward, 3);
    scene.Steps(1);
    EXPECT_EQ(Prefs::GetInt(saved_record::kFuelReward), 2);
    EXPECT_FLOAT_EQ(scene.fuel->FuelValue, 100.0f);
    EXPECT_FLOAT_EQ(SavedLevel(), 100.0f);
    EXPECT_FLOAT_EQ(scene.fuel->fill->fillAmount(), 1.0f);
    EXPECT_EQ(TankState(), 2);
    EXPECT_TRUE(scene.car->engineRunning);
    EXPECT_FALSE(scene.panel->activeSelf());
    scene.fuel->OnActiveAdpanel();
    EXPECT_FALSE(scene.panel->activeSelf());

    // A reward while the engine runs fills the tank and leaves the engine on.
    scene.Steps(10, 50.0f);
    Prefs::SetInt(saved_record::kFuelReward, 3);
    scene.Steps(1);
    EXPECT_FLOAT_EQ(scene.fuel->FuelValue, 100.0f);
    EXPECT_TRUE(scene.car->engineRunning);
}

// A game killed while driving loses at most the last moving step's level.
TEST(FuelDurability, AKilledGameLosesAtMostItsLastMovingStep) {
    RegisterDrivingComponents(ComponentRegistry::Instance());
    testing_support::TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        float levels[2] = {};  // after the last step but one, and after the last
        {
            // Leaked on purpose: the process is killed, never closed.
            auto* storage = new runtime::Storage(folder.path());
            storage->Install();
            auto* scene = new TankScene();
            scene->car->speedKmh = 70.0f;
            // Fixed steps only: no frame ends, so nothing but the fuel's own flush writes.
            for (int i = 0; i < 137; ++i) {
                levels[0] = levels[1];
                scene->fuel->FixedUpdate();
                levels[1] = scene->fuel->FuelValue;
            }
        }
        if (write(ready[1], levels, sizeof levels) != static_cast<ssize_t>(sizeof levels)) _exit(2);
        for (;;) pause();
    }
    close(ready[1]);
    float levels[2] = {};
    ASSERT_EQ(read(ready[0], levels, sizeof levels), static_cast<ssize_t>(sizeof levels));
    const float level = levels[1];
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    runtime::Storage storage(folder.path());
    EXPECT_LT(level, 100.0f);
    // The last step's save may go down with the process; the one before it never does.
    EXPECT_THAT(storage.prefs().GetFloat(saved_record::kFuelValue), testing::AnyOf(levels[0], level));
    EXPECT_EQ(storage.prefs().GetInt(saved_record::kFuelState), 2);
}

}  // namespace
}  // namespace driving_test
