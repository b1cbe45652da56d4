// The quick body repair for 25 coins, in a scene whose set-up manager the test stands in
// for: the button that follows the car's body, the price and its refusal message.
#include "driving/car_repair_system.h"

#include <gtest/gtest.h>

#include "driving/components.h"
#include "flow/current_car.h"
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

// Length of a frame in seconds, 50 to the second. The 2 s message is therefore counted as 100
// steps, and changing this value moves the step counts in the tests.
constexpr double kStep = 0.02;
const char* const kNotEnoughCoins = "!ﺪﯾﺭﺍﺪﻧ ﯽﻓﺎﮐ ﻪﮑﺳ";

// A set-up manager as the repair sees one: a component with the player's car in `currentcar`.
class StandInManager : public Behaviour, public CurrentCarHolder {
public:
    // Empty until a test assigns it, which is how a scene whose car has not been found yet is
    // played.
    Ref<VehicleController> currentcar;
    Ref<VehicleController> CurrentCar() const override { return currentcar; }
    static void Describe(TypeBuilder<StandInManager>& t) { t.Field("currentcar", &StandInManager::currentcar); }
};

class CarRepairSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDrivingComponents(ComponentRegistry::Instance());
        ComponentRegistry::Instance().Add<StandInManager>("StandInManager");
        // Comes before any test body, so the coins and health that the tests write go to the
        // temporary folder's storage.
        storage.Install();

        auto carObject = std::make_shared<GameObject>("Car");
        car = Attach<VehicleController>(carObject);
        auto managerObject = std::make_shared<GameObject>("GameManager");
        manager = Attach<StandInManager>(managerObject);
        auto ui = std::make_shared<GameObject>("Canvas");
        repair = Attach<CarRepairSystem>(ui);
        repair->GPmanager = manager;
        button = Child(ui, "RepairButton");
        repair->RepiarBtn = button->self();
        panel = Child(ui, "RepairPanel");
        repair->RepairPanel = panel->self();
        repair->State = Attach<Text>(Child(ui, "State"));
        // Starts off, so that finding it on later can only mean that the refusal switched it on.
        repair->State->enabled = false;
        repair->GoldValue = Attach<Text>(Child(ui, "Coins"));
        scene = {carObject, managerObject, ui};
    }
    // Activates the scene and runs one frame, so the repair has already looked for its car when
    // this returns.
    void Open() {
        engine.ActivateScene(Scene{"Parking", 4}, scene);
        Steps(1);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kStep);
    }
    // Marks the body as damaged without a collision, so no health is lost; the button reacts on
    // the next step.
    void Dent() { car->repaired = false; }

    runtime::Engine engine;
    testing_support::TempFolder folder;
    // Built from the folder's path, so it has to stay declared after `folder`.
    runtime::Storage storage{folder.path()};
    std::vector<std::shared_ptr<GameObject>> scene;
    Ref<VehicleController> car;
    Ref<StandInManager> manager;
    Ref<CarRepairSystem> repair;
    std::shared_ptr<GameObject> button, panel;
};

TEST_F(CarRepairSystemTest, TheButtonFollowsTheBodyAndShowsTheCoins) {
    manager->currentcar = car;
    SecurePrefs::SetInt(saved_record::kCoins, 70);
    Open();
    EXPECT_EQ(repair->Currentcar.get(), car.get());
    EXPECT_FALSE(button->activeSelf()) << "a whole body needs no repair";
    Dent();
    Steps(1);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(repair->GoldValue->text, "70");
}

// The price is met exactly: 25 coins are enough and leave 0. The health record of 40 is there to
// show that this repair leaves it alone.
TEST_F(CarRepairSystemTest, TwentyFiveCoinsMendTheBodyButNotTheSavedHealth) {
    manager->currentcar = car;
    SecurePrefs::SetInt(saved_record::kCoins, 25);
    Prefs::SetInt(saved_record::CurrentDamage(0), 40);
    Open();
    Dent();
    Steps(1);
    repair->RepairGold();
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 0);
    // The call only leaves a request on the car, while the coins go and the panel and button hide
    // at once. The body itself is whole only after the frames below.
    EXPECT_TRUE(car->repairRequested);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(repair->State->enabled);
    // The car mends its body in its frame update, after that frame's physics step.
    Steps(2);
    EXPECT_TRUE(car->repaired);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(Prefs::GetInt(saved_record::CurrentDamage(0)), 40);
}

// One coin short, the call changes nothing but the message: no coins go, no request is made, and
// the panel stays open for another try.
TEST_F(CarRepairSystemTest, TwentyFourCoinsShowTheMessageForTwoSecondsAndKeepTheCoins) {
    manager->currentcar = car;
    SecurePrefs::SetInt(saved_record::kCoins, 24);
    Open();
    Dent();
    Steps(1);
    repair->RepairGold();
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 24);
    EXPECT_TRUE(repair->State->enabled);
    EXPECT_EQ(repair->State->text, kNotEnoughCoins);
    EXPECT_FALSE(car->repairRequested);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(button->activeSelf());
    Steps(99);  // 1.98 s
    EXPECT_TRUE(repair->State->enabled);
    // Step 101 ends at 2.02 s, just past the limit, so with the check before it the message is
    // held to 2 s within a few hundredths.
    Steps(2);
    EXPECT_FALSE(repair->State->enabled);
}

TEST_F(CarRepairSystemTest, ACarTheManagerFindsLaterIsPickedUpOnTheNextStep) {
    // Opened with no car in the manager: the frame has to pass without one and leave Currentcar
    // empty.
    Open();
    EXPECT_FALSE(repair->Currentcar);
    manager->currentcar = car;
    Dent();
    // One step is enough for both the car and its button, so the lookup has to come before the
    // button is updated in the same frame.
    Steps(1);
    EXPECT_EQ(repair->Currentcar.get(), car.get());
    EXPECT_TRUE(button->activeSelf());
}

}  // namespace
}  // namespace driving_test
