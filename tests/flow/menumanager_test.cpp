// The garage menu: start-up, paging, purchase, the message box and the way to a city.
#include "flow/menumanager.h"

#include <gtest/gtest.h>

#include "flow/active.h"
#include "flow/saved_record.h"
#include "garage_fixture.h"

namespace flow_test {
namespace {

using saved_record::CarOwned;

// The text is compared exactly. Its letters are stored in their joined forms and in display order,
// with the exclamation mark first, so the same sentence typed as ordinary Persian would not match.
constexpr const char* kNotEnoughCoins = "!ﺪﯾﺭﺍﺪﻧ ﯽﻓﺎﮐ ﻪﮑﺳ";

TEST_F(GarageTest, FreshRecordOpensOnTheFirstCarOwnedWithPreviousHiddenAndNoCoins) {
    OpenGarage();
    EXPECT_EQ(menu->CarID, 0);
    // The value 2 marks a car as owned, the same one BuyCar stores; opening the garage grants it
    // to car 0.
    EXPECT_EQ(Prefs::GetInt(CarOwned(0)), 2);
    EXPECT_TRUE(Car(0)->activeSelf());
    EXPECT_EQ(ActiveCars(), 1);
    EXPECT_FALSE(menu->CarPrevBtn->gameObject().activeSelf());
    EXPECT_TRUE(menu->CarNextBtn->gameObject().activeSelf());
    EXPECT_EQ(coinText->text, "0");
    EXPECT_EQ(priceText->text, "0");
    EXPECT_FALSE(messageBox->activeSelf());
    EXPECT_TRUE(upgradeMenu->activeSelf()) << "the first car is owned: upgrades, not the buy panel";
    EXPECT_FALSE(lockMenu->activeSelf());
    EXPECT_EQ(menu->CarsLogoMaterial->mainTexture, menu->CarsLogo[0]);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // The recorder stands in for other components and logs calls by name, with the argument after
    // a space, so this start-up is seen to place the camera once and to ask about car 0 once.
    EXPECT_EQ(later->Count("DefaultPos"), 1);
    EXPECT_EQ(later->Count("Penumtic_InstallBtn 0"), 1);
}

TEST_F(GarageTest, StartUpShowsTheSavedCarMovedOnceAndDestroysALeftoverVehicleCamera) {
    Prefs::SetInt(saved_record::kSelectedCar, 5);
    // As a driving scene leaves it: a root that survives scene changes.
    auto leftover = std::make_shared<GameObject>(kVehicleCameraObjectName);
    engine.AddRoot(leftover);
    // Without this the scene change alone would remove the object, and the test would pass even if
    // the menu never looked for it.
    Object::DontDestroyOnLoad(leftover->self());
    OpenGarage();
    Frames(1);
    EXPECT_EQ(menu->CarID, 5);
    EXPECT_EQ(ActiveCars(), 1);
    EXPECT_TRUE(Car(5)->activeSelf());
    // Showing a car shifts it by 0.5 along z, and the showing at start-up counts as one.
    EXPECT_EQ(Car(5)->transform().position(), Vector3(0, 0, 0.5f));
    EXPECT_TRUE(menu->CarPrevBtn->gameObject().activeSelf());
    EXPECT_EQ(priceText->text, "500");
    EXPECT_FALSE(Ref<GameObject>(leftover)) << "the driving scene's camera is gone";
}

TEST_F(GarageTest, StoredCarOutsideTheListIsClampedAndWrittenBackWithOneLogLine) {
    struct Case {
        int stored;
        int expected;
    };
    // The list runs from 0 to 31, so 32 is the first index past its end, 40 lies well beyond it
    // and -3 lies below its start.
    for (const Case c : {Case{40, 31}, Case{32, 31}, Case{-3, 0}}) {
        SCOPED_TRACE(c.stored);
        // Cleared for each case, so that the single line counted below belongs to this garage and
        // not to an earlier one.
        runtime::LogSink::Instance().Clear();
        Prefs::SetInt(saved_record::kSelectedCar, c.stored);
        OpenGarage();
        EXPECT_EQ(menu->CarID, c.expected);
        EXPECT_EQ(Prefs::GetInt(saved_record::kSelectedCar), c.expected);
        EXPECT_TRUE(Car(c.expected)->activeSelf());
        // Paging and buying use the car index again; since the record was corrected at start-up,
        // neither may log a second line. The stored index is checked before this because NextCar
        // can change it.
        menu->NextCar();
        menu->BuyCar();
        EXPECT_EQ(LogLinesContaining("outside the car list"), 1);
    }
}

TEST_F(GarageTest, PagingShowsOneCarAtATimeAndStopsAtBothEnds) {
    OpenGarage();
    menu->PrevCar();
    EXPECT_EQ(Prefs::GetInt(saved_record::kSelectedCar), 0) << "nothing before the first car";
    EXPECT_EQ(later->Count("DefaultPos"), 2) << "but the camera is reset";

    menu->NextCar();
    EXPECT_EQ(Prefs::GetInt(saved_record::kSelectedCar), 1);
    EXPECT_EQ(ActiveCars(), 1);
    EXPECT_TRUE(Car(1)->activeSelf());
    EXPECT_EQ(priceText->text, "100");
    EXPECT_TRUE(lockMenu->activeSelf()) << "car 1 is not owned";
    EXPECT_TRUE(menu->CarPrevBtn->gameObject().activeSelf());
    EXPECT_EQ(menu->CarsLogoMaterial->mainTexture, menu->CarsLogo[1]);
    EXPECT_EQ(later->Count("CheckSportiItems"), 2);
    EXPECT_EQ(later->Count("IdUpdate"), 2);
    EXPECT_EQ(later->Count("Penumtic_InstallBtn 1"), 1);

    // From car 1 it takes 30 steps to reach car 31, so the remaining 10 press against the end of
    // the list.
    for (int i = 0; i < 40; ++i) menu->NextCar();
    EXPECT_EQ(Prefs::GetInt(saved_record::kSelectedCar), 31);
    EXPECT_FALSE(menu->CarNextBtn->gameObject().activeSelf()) << "no next button on the last car";
    // The call count and position are noted at the end of the list, so one more NextCar can be
    // shown to add a single call and no movement.
    const auto before = later->calls.size();
    const Vector3 where = Car(31)->transform().position();
    menu->NextCar();
    ASSERT_EQ(later->calls.size(), before + 1);
    EXPECT_EQ(later->calls.back(), "DefaultPos") << "next on the last car only resets the camera";
    EXPECT_EQ(Car(31)->transform().position(), where);
    EXPECT_EQ(ActiveCars(), 1);
}

TEST_F(GarageTest, EachShowingOfACarMovesItByPosOnceMore) {
    OpenGarage();
    menu->NextCar();
    menu->PrevCar();
    menu->NextCar();
    // The shift adds to the present position and is not undone when the car is hidden: two
    // showings at 0.5 each give 1.0.
    EXPECT_EQ(Car(1)->transform().position(), Vector3(0, 0, 1.0f)) << "shown twice";
    EXPECT_EQ(Car(0)->transform().position(), Vector3(0, 0, 1.0f)) << "at start-up and on the way back";
    EXPECT_EQ(Car(2)->transform().position(), Vector3(0, 0, 0)) << "never shown";
}

TEST_F(GarageTest, CarWithoutSpoilersSwitchesOffAndTintsTheSpoilerButtonOnly) {
    Prefs::SetInt(saved_record::kSelectedCar, 24);
    OpenGarage();
    // Switched off by hand to show that car 25 touches button 6 alone; code that rewrote the whole
    // row would switch this one on again.
    menu->UI_UpgradeBtns[2]->enabled = false;  // set elsewhere; car 25 leaves it alone
    menu->NextCar();
    Button& spoilers = *menu->UI_UpgradeBtns[6];
    EXPECT_FALSE(spoilers.enabled);
    EXPECT_TRUE(spoilers.gameObject().activeSelf()) << "it stays visible";
    EXPECT_EQ(spoilers.GetComponent<Image>()->color, Color::red());
    EXPECT_FALSE(menu->UI_UpgradeBtns[2]->enabled);
    EXPECT_TRUE(menu->UI_UpgradeBtns[5]->enabled);

    // The steps go from 25 to 26, back to 25 and on to 24. Car 25 is skipped, so both neighbours
    // are checked, and button 2 must come back on as well since any other car enables the whole
    // row.
    for (auto step : {&Menumanager::NextCar, &Menumanager::PrevCar, &Menumanager::PrevCar}) {
        ((*menu).*step)();
        if (menu->CarID == 25) continue;
        for (const auto& button : menu->UI_UpgradeBtns) EXPECT_TRUE(button->enabled) << "car " << menu->CarID;
        EXPECT_EQ(spoilers.GetComponent<Image>()->color, Color::green());
    }
}

TEST_F(GarageTest, PurchaseWithExactlyThePriceSucceedsAndLeavesNoCoins) {
    // Exactly the price of car 3, so the purchase must accept a balance equal to the price and
    // leave 0.
    SecurePrefs::SetInt(saved_record::kCoins, 300);
    Prefs::SetInt(saved_record::kSelectedCar, 3);
    OpenGarage();
    EXPECT_TRUE(lockMenu->activeSelf());
    menu->BuyCar();
    EXPECT_EQ(Prefs::GetInt(CarOwned(3)), 2);
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 0);
    EXPECT_EQ(coinText->text, "0");
    EXPECT_TRUE(upgradeMenu->activeSelf());
    EXPECT_FALSE(lockMenu->activeSelf());
    EXPECT_TRUE(purchaseSound->isPlaying());
    EXPECT_FALSE(messageBox->activeSelf());
}

TEST_F(GarageTest, PurchaseShortOfCoinsShowsTheMessageForOneSecondAndChangesNothing) {
    // One coin below the price of car 3, the largest balance that must be refused.
    SecurePrefs::SetInt(saved_record::kCoins, 299);
    Prefs::SetInt(saved_record::kSelectedCar, 3);
    OpenGarage();
    menu->BuyCar();
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 299);
    EXPECT_EQ(Prefs::GetInt(CarOwned(3)), 0);
    // GetInt gives 0 for a key that is absent as well as for a stored 0; HasKey shows that nothing
    // was written.
    EXPECT_FALSE(Prefs::HasKey(CarOwned(3)));
    EXPECT_TRUE(lockMenu->activeSelf());
    EXPECT_FALSE(purchaseSound->isPlaying());
    EXPECT_EQ(coinText->text, "299");
    EXPECT_TRUE(messageBox->activeSelf());
    EXPECT_EQ(Message(), kNotEnoughCoins);
    // Sixty frames make up the second: the box is still there after 59 and gone after the next.
    Frames(59);
    EXPECT_TRUE(messageBox->activeSelf());
    Frames(1);
    EXPECT_FALSE(messageBox->activeSelf()) << "hidden once a second of game time has passed";
}

TEST_F(GarageTest, SecondMessageReplacesTheFirstAndStaysAFullSecond) {
    OpenGarage();
    menu->ShowError("first");
    // The first message would end at 1.0 s and the second, shown at 0.5 s, at 1.5 s. The checks
    // fall at 1.25 s and 1.5 s, so a timer left over from the first would hide the box too early.
    Seconds(0.5);
    menu->ShowError("second");
    EXPECT_EQ(Message(), "second");
    Seconds(0.75);
    EXPECT_TRUE(messageBox->activeSelf()) << "the first message's second has passed, not the second's";
    Seconds(0.25);
    EXPECT_FALSE(messageBox->activeSelf());
}

TEST_F(GarageTest, MessageWaitsInGameTimeSoPauseHoldsItOnScreen) {
    OpenGarage();
    menu->ShowError("held");
    Time::set_timeScale(0.0f);
    // With the scale at 0 these three seconds add nothing to the wait, so a full second is still
    // needed once time runs again.
    Seconds(3);
    EXPECT_TRUE(messageBox->activeSelf());
    Time::set_timeScale(1.0f);
    Seconds(1);
    EXPECT_FALSE(messageBox->activeSelf());
}

TEST_F(GarageTest, CityChoiceStoresTheModeSetsThePresetAndCarriesOnlyTheSelectedCar) {
    struct Case {
        int city;
        bool drift;
        int mode;
        VehicleSettings::Handling handling;
        int scene;
    };
    // City 0 leads to scene 1 and city 1 to scene 3. The city's own toggle decides the rest: on
    // gives mode 1 with Drift, off gives mode 0 with Racing.
    for (const Case c : {Case{1, true, 1, VehicleSettings::Handling::Drift, 3},
                         Case{0, false, 0, VehicleSettings::Handling::Racing, 1},
                         Case{0, true, 1, VehicleSettings::Handling::Drift, 1},
                         Case{1, false, 0, VehicleSettings::Handling::Racing, 3}}) {
        SCOPED_TRACE(c.city * 10 + c.drift);
        // The carrier of the previous case outlives scene changes. Left in place, it would add a
        // second All_Cars object and a second controller to the finds below.
        for (const auto& survivor : engine.survivors()) Object::Destroy(survivor->self());
        Frames(1);
        Prefs::SetInt(saved_record::kSelectedCar, 7);
        // Only a bought car is driven.
        Prefs::SetInt("lock7", 2);
        OpenGarage();
        // Simulator is not the expected result of any case, so a match afterwards proves that
        // LoadScene_City set the preset.
        VehicleSettings::Global()->handling = VehicleSettings::Handling::Simulator;
        (c.city == 1 ? menu->City2_Drift_Toggle : menu->City1_Drift_Toggle)->SetIsOn(c.drift);
        // Taken before the change, so that the car found in the city can be compared with this
        // very object and not just counted.
        Ref<GameObject> selected = Car(7);
        menu->LoadScene_City(c.city);
        EXPECT_EQ(Prefs::GetInt(saved_record::kGameMode), c.mode);
        EXPECT_EQ(VehicleSettings::Global()->handling, c.handling);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, c.scene);
        ASSERT_TRUE(carrier) << "the carrier survives the change";
        EXPECT_EQ(GameObject::FindWithTag("All_Cars"), carrier);
        const auto drivable = FindObjectsOfType<VehicleController>();
        ASSERT_EQ(drivable.size(), 1u);
        EXPECT_EQ(drivable[0]->gameObjectRef(), selected);
    }
}

TEST_F(GarageTest, UnknownCityChangesNothing) {
    OpenGarage();
    menu->LoadScene_City(2);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
    EXPECT_FALSE(Prefs::HasKey(saved_record::kGameMode));
    EXPECT_EQ(VehicleSettings::Global()->handling, VehicleSettings::Handling::Simulator);
}

TEST_F(GarageTest, LoadingScreenTakesTheSceneIndexWhenTheSceneHasOne) {
    // The recorder takes the place of the loading screen and switches no scene, so the menu must
    // hand over index 3 and leave the Garage active.
    OpenGarage([this](Menumanager& m) { m.Loading_Script = later; });
    menu->LoadScene_City(1);
    Frames(1);
    EXPECT_EQ(later->Count("LoadScreen 3"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage") << "the loading screen switches scenes itself";
}

TEST_F(GarageTest, ParkingModeKeepsThePresetAsItIs) {
    OpenGarage();
    // Mode 2 is stored like the other modes, but the handling preset stays at Simulator.
    menu->LoadLevel_ModeManager(2);
    EXPECT_EQ(Prefs::GetInt(saved_record::kGameMode), 2);
    EXPECT_EQ(VehicleSettings::Global()->handling, VehicleSettings::Handling::Simulator);
}

TEST_F(GarageTest, SecondCityUnlockHidesItsLockOverlay) {
    OpenGarage();
    menu->CheckCityUnlocked();
    EXPECT_TRUE(lockPanel->activeSelf());
    menu->Set_City2_Unlock();
    EXPECT_EQ(Prefs::GetInt(saved_record::kSecondCityUnlocked), 2);
    EXPECT_FALSE(lockPanel->activeSelf());
}

TEST_F(GarageTest, GarageCarAndFiveCarChoiceAreTwoKeys) {
    OpenGarage();
    auto selector = std::make_shared<GameObject>("FiveCars");
    Ref<Active> active = Attach<Active>(selector);
    engine.AddRoot(selector);
    menu->NextCar();
    menu->NextCar();
    EXPECT_FALSE(Prefs::HasKey(saved_record::kFiveCarChoice));
    // The two NextCar calls leave the garage on car 2; writing 4 here must not disturb that key.
    active->SetCarID(4);
    EXPECT_EQ(Prefs::GetInt(saved_record::kSelectedCar), 2);
    EXPECT_EQ(Prefs::GetInt(saved_record::kFiveCarChoice), 4);
}

TEST_F(GarageTest, GarageCarsIgnoreInputAndTheEngineSwitchSkipsACarThatIsStarting) {
    OpenGarage();
    menu->OnOffcancontroll();
    EXPECT_EQ(menu->CurrentCar.size(), 1u) << "only the shown car is active";
    EXPECT_FALSE(Car(0)->GetComponent<VehicleController>()->canControl);

    auto& controller = *Car(0)->GetComponent<VehicleController>();
    menu->OnOffEngine();
    EXPECT_TRUE(controller.engineRunning);
    menu->OnOffEngine();
    EXPECT_FALSE(controller.engineRunning);
    // Set by hand while the engine is off. The switch would otherwise turn it on, as the first
    // call did, so staying off shows that the call was ignored.
    controller.engineStarting = true;
    menu->OnOffEngine();
    EXPECT_FALSE(controller.engineRunning) << "a starting engine ignores the switch";
}

}  // namespace
}  // namespace flow_test
