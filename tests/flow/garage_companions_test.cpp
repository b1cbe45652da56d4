// The menu's companions: buy-or-upgrade panels, the tuning gate, the settings switch and
// the five-car selector.
#include <gtest/gtest.h>

#include "flow/active2.h"
#include "flow/car_unlock.h"
#include "flow/cars_lock_system.h"
#include "flow/load_cars.h"
#include "flow/saved_record.h"
#include "flow/unlocksporti.h"
#include "garage_fixture.h"

namespace flow_test {
namespace {

// Tests hang a component under root, fill its references and the saved record, and only then call
// Activate. The first expectations therefore check what the component made of that state as it
// woke or ran its first frame.
class CompanionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        storage.Install();
    }
    void Activate() {
        engine.ActivateScene(Scene{"Garage", 2}, {root});
        engine.Frame(1.0 / 60.0);
    }
    // Works on whatever root points to at the time of the call, so the tests that replace root in
    // a loop get children of the new root without further care.
    Ref<GameObject> Object(const std::string& name) { return Child(root, name)->self(); }

    runtime::Engine engine;
    TempFolder folder;
    runtime::Storage storage{folder.path()};
    std::shared_ptr<GameObject> root = std::make_shared<GameObject>("Root");
};

TEST_F(CompanionsTest, LockSystemShowsBuyOrUpgradeForTheSelectedCar) {
    auto locks = Attach<CarsLockSystem>(root);
    locks->lock_menu = Object("Buy");
    locks->upgrade_menu = Object("Upgrade");
    Prefs::SetInt(saved_record::kSelectedCar, 12);
    Prefs::SetInt(saved_record::CarOwned(12), 3);  // only 2 means owned
    Activate();
    EXPECT_EQ(locks->carid, 12);
    EXPECT_TRUE(locks->lock_menu->activeSelf());
    EXPECT_FALSE(locks->upgrade_menu->activeSelf());
    Prefs::SetInt(saved_record::CarOwned(12), 2);
    // The record goes from 3 to 2 and no frame follows, so both panels have to swap inside
    // checkCarUnlock itself.
    locks->checkCarUnlock();
    EXPECT_FALSE(locks->lock_menu->activeSelf());
    EXPECT_TRUE(locks->upgrade_menu->activeSelf());
}

TEST_F(CompanionsTest, UnlockAllOwnsTheFirstSeventeenCarsOnly) {
    auto locks = Attach<CarsLockSystem>(root);
    locks->lock_menu = Object("Buy");
    locks->upgrade_menu = Object("Upgrade");
    Activate();
    // Cars 0 to 16 are the seventeen, and the checks take both ends of that range. HasKey is used
    // for car 17 because it tells a key that was never written from one that holds 0.
    locks->unlockAll();
    EXPECT_EQ(Prefs::GetInt("lock0"), 2);
    EXPECT_EQ(Prefs::GetInt("lock16"), 2);
    EXPECT_FALSE(Prefs::HasKey("lock17"));
    EXPECT_TRUE(locks->lock_menu->activeSelf()) << "refreshes nothing";
}

TEST_F(CompanionsTest, TuningGateSwapsItsButtonsOnceUnlocked) {
    auto gate = Attach<unlocksporti>(root);
    gate->unlockBtn = Object("Unlock");
    gate->suspenBtn = Object("Suspension");
    gate->ColorBtn = Object("Colour");
    // 2 is the value that marks a car as owned, so starting from it shows that the gate does not
    // mix up the two kinds of flag.
    Prefs::SetInt(saved_record::kSportiUnlocked, 2);  // this flag means yes at 3
    Activate();
    EXPECT_TRUE(gate->unlockBtn->activeSelf());
    EXPECT_FALSE(gate->suspenBtn->activeSelf());
    EXPECT_FALSE(gate->ColorBtn->activeSelf());
    gate->unlockk();
    EXPECT_EQ(Prefs::GetInt(saved_record::kSportiUnlocked), 3);
    EXPECT_FALSE(gate->unlockBtn->activeSelf());
    EXPECT_TRUE(gate->suspenBtn->activeSelf());
    EXPECT_TRUE(gate->ColorBtn->activeSelf());
}

TEST_F(CompanionsTest, SettingsSwitchShowsThePanelFirstThenAlternates) {
    auto settings = Attach<LoadCars>(root);
    settings->settingmenu = Object("Settings");
    // Hidden before the scene wakes, so the first onchange has something to show. Three calls then
    // give shown, hidden, shown.
    settings->settingmenu->SetActive(false);
    Activate();
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
        settings->onchange();
        shown.push_back(settings->settingmenu->activeSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
}

TEST_F(CompanionsTest, FiveCarDisplayShowsTheChosenModelAndSwitchesTheFuelSystem) {
    // One row: the two saved values, then the expected active flag of each model in the order of
    // the comment below, then whether the fuel system should end up enabled.
    struct Case {
        int chosen;
        int fuelFlag;
        std::vector<bool> shown;  // pride, xantia, Pegu405, samand, L90
        bool fuel;
    };
    // Only a fuel flag of 3 keeps the fuel system off; rows with 0 and 2 expect it on. The last
    // row picks 5, one past the last model, and expects the pattern set up below, with models 2
    // and 4 hidden.
    const std::vector<Case> cases = {
        {0, 0, {true, false, false, false, false}, true},
        {2, 3, {false, false, true, false, false}, false},
        {4, 2, {false, false, false, false, true}, true},
        {5, 0, {true, true, false, true, false}, true},  // not a model: the scene's own state stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // A new root for each case, so models hidden by one choice cannot carry over into the
        // next.
        root = std::make_shared<GameObject>("Root");
        auto display = Attach<Active2>(root);
        std::vector<Ref<GameObject>> models;
        for (const char* name : {"pride", "xantia", "Pegu405", "samand", "L90"}) models.push_back(Object(name));
        // A mixed starting state lets the last case tell "left alone" from "all shown" and "all
        // hidden". It also means choices 2 and 4 must turn on a model that was off.
        models[2]->SetActive(false);
        models[4]->SetActive(false);
        display->pride = models[0];
        display->xantia = models[1];
        display->Pegu405 = models[2];
        display->samand = models[3];
        display->L90 = models[4];
        auto fuel = Attach<Recorder>(root);
        // Starts disabled, so a case that expects true passes only if the display enables it.
        fuel->enabled = false;
        display->Fuelll = fuel;
        Prefs::SetInt(saved_record::kFiveCarChoice, c.chosen);
        Prefs::SetInt(saved_record::kFuelOff, c.fuelFlag);
        Activate();
        std::vector<bool> shown;
        for (const auto& model : models) shown.push_back(model->activeSelf());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(static_cast<bool>(fuel->enabled), c.fuel);
    }
}

// Fuelll stays unset here. All five models start active, so finding pride hidden proves that the
// choice of car 1 was still carried out.
TEST_F(CompanionsTest, FiveCarDisplayWithoutAFuelSystemStillShowsTheCar) {
    auto display = Attach<Active2>(root);
    display->pride = Object("pride");
    display->xantia = Object("xantia");
    display->Pegu405 = Object("Pegu405");
    display->samand = Object("samand");
    display->L90 = Object("L90");
    Prefs::SetInt(saved_record::kFiveCarChoice, 1);
    Activate();
    EXPECT_TRUE(display->xantia->activeSelf());
    EXPECT_FALSE(display->pride->activeSelf());
}

TEST_F(CompanionsTest, FiveCarLocksOpenOnlyWhenAllCarsIsThree) {
    for (const int flag : {0, 2, 3}) {
        SCOPED_TRACE(flag);
        root = std::make_shared<GameObject>("Root");
        auto locks = Attach<CarUnlock>(root);
        std::vector<Ref<Button>> buttons;
        std::vector<Ref<GameObject>> overlays;
        for (const char* name : {"Xantia", "Peg405", "Samand", "L90"}) {
            buttons.push_back(Attach<Button>(Child(root, name)));
            // The overlay takes the car's name plus "L", as in "XantiaL". Both vectors are filled
            // in the same pass, so index i is the same car in each.
            overlays.push_back(Object(std::string(name) + "L"));
        }
        locks->Xantia = buttons[0];
        locks->Peg405 = buttons[1];
        locks->Samand = buttons[2];
        locks->L90 = buttons[3];
        locks->XantiaL = overlays[0];
        locks->Peg405L = overlays[1];
        locks->SamandL = overlays[2];
        locks->L90L = overlays[3];
        Prefs::SetInt(saved_record::kAllCars, flag);
        Activate();
        // Button and overlay must be opposite: at 3 the button is enabled and the overlay hidden,
        // at 0 and 2 the reverse.
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(static_cast<bool>(buttons[i]->enabled), flag == 3);
            EXPECT_EQ(overlays[i]->activeSelf(), flag != 3);
        }
    }
}

}  // namespace
}  // namespace flow_test
