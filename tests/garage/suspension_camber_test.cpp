// Ride height and camber on the selected car's VehicleController: the shop's sliders, what
// its refresh puts back, and the two components of the earlier save layout.
#include <string>

#include "garage/car_camber.h"
#include "garage/carsuspen.h"
#include "shop_fixture.h"

namespace garage_test {
namespace {

using SuspensionCamberTest = SportiManagerTest;

// Heights lists the target positions front pair first, so the front slider's 0.7 shows in the
// first two while the rear pair keeps the default 0.47.
TEST_F(SuspensionCamberTest, AHeightSliderMovesOnlyItsAxlesTargetPositionsAndOffersTheHeight) {
    Open();
    Tune(4);
    auto& wheels = controllers[4]->wheels;
    // Distinct strength and damper values would reveal a handler that replaces the whole spring
    // instead of just its target position.
    wheels[0].spring.strength = 41000.0f;
    wheels[1].spring.damper = 3900.0f;
    shop->SportiMenuBtn(SportiManager::kSuspension);
    front->set_value(0.7f);
    shop->FrontWheelSuspention();
    EXPECT_EQ(Heights(4), (std::array{0.7f, 0.7f, 0.47f, 0.47f}));
    EXPECT_FLOAT_EQ(wheels[0].spring.strength, 41000.0f);
    EXPECT_FLOAT_EQ(wheels[1].spring.damper, 3900.0f);
    EXPECT_TRUE(buyPanel->activeSelf());
    EXPECT_FALSE(Prefs::HasKey(saved_record::FrontSuspension(4))) << "nothing is saved before the purchase";

    shop->ChangeRearSuspention(2.0f);  // past the slider's maximum
    EXPECT_EQ(Heights(4), (std::array{0.7f, 0.7f, 0.9f, 0.9f}));
    EXPECT_FLOAT_EQ(rear->value(), 0.9f);

    // Not bought: the next refresh puts the default back and hides the buy panel.
    shop->CheckSportiItems();
    EXPECT_EQ(Heights(4), (std::array{0.47f, 0.47f, 0.47f, 0.47f}));
    EXPECT_FALSE(buyPanel->activeSelf());

    // The purchase stores what the sliders hold, 0.25 and 0.65, although the test calls neither
    // axle's handler after moving them.
    SetCoins(800);
    front->set_value(0.25f);
    rear->set_value(0.65f);
    shop->SportiBuyBtnAction();
    // Leaving for car 5 and coming back takes the heights from car 4's saved record, so a purchase
    // that reached just the wheels would fail here.
    Tune(5);
    Tune(4);
    EXPECT_EQ(Heights(4), (std::array{0.25f, 0.25f, 0.65f, 0.65f}));
}

TEST_F(SuspensionCamberTest, WithSuspenIsLastedTheRefreshPutsBackTheHeightsTheMenuOpenedWith) {
    Open();
    shop->SuspenIsLasted = true;
    Tune(2);
    // Set after Tune and before the menu opens, because opening is what records them. The
    // right-hand wheel supplies its axle's value: the left-hand ones are not touched here.
    controllers[2]->wheels[1].spring.targetPosition = 0.33f;  // front-right
    controllers[2]->wheels[3].spring.targetPosition = 0.66f;  // rear-right
    shop->SportiMenuBtn(SportiManager::kSuspension);
    EXPECT_FLOAT_EQ(shop->LastFrontSuspention, 0.33f);
    EXPECT_FLOAT_EQ(shop->LastRearSuspention, 0.66f);
    shop->ChangeForntSuspention(0.8f);
    // Car 2 has no bought height, yet the 0.8 preview gives way to the recorded 0.33, not to the
    // 0.47 default, and the left-hand wheels receive their axle's value too.
    shop->CheckSportiItems();
    EXPECT_EQ(Heights(2), (std::array{0.33f, 0.33f, 0.66f, 0.66f}));
}

TEST_F(SuspensionCamberTest, CamberIsSavedAsTheSliderMovesAndNeverOffersAPurchase) {
    Open();
    Tune(6);
    // The balance makes a charge visible: pressing buy with the camber menu open must leave all
    // 5000.
    SetCoins(5000);
    shop->SportiMenuBtn(SportiManager::kCamber);
    frontCamber->set_value(-4.5f);
    shop->ChnageFrontCamner();
    rearCamber->set_value(3.0f);
    shop->ChnageRearCamber();
    EXPECT_FLOAT_EQ(controllers[6]->frontCamber, -4.5f);
    EXPECT_FLOAT_EQ(controllers[6]->rearCamber, 3.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(saved_record::FrontCamber(6)), -4.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(saved_record::RearCamber(6)), 3.0f);
    EXPECT_FALSE(buyPanel->activeSelf());
    shop->SportiBuyBtnAction();
    EXPECT_EQ(Coins(), 5000);

    shop->ChangeForntCamber(25.0f);
    EXPECT_FLOAT_EQ(controllers[6]->frontCamber, 10.0f) << "clamped by the slider";

    Tune(7);
    EXPECT_FLOAT_EQ(controllers[7]->frontCamber, 1.0f);
    EXPECT_FLOAT_EQ(frontCamber->value(), 1.0f);
    // ChangeForntCamber put 10 on the controller without saving it, so car 6 returns with the -4.5
    // that ChnageFrontCamner wrote.
    Tune(6);
    EXPECT_FLOAT_EQ(controllers[6]->frontCamber, -4.5f);
    EXPECT_FLOAT_EQ(frontCamber->value(), -4.5f);
    EXPECT_FLOAT_EQ(controllers[6]->rearCamber, 3.0f);
}

TEST_F(SuspensionCamberTest, SlipingrigidHoldsTheBodyAsleepUntilACamberChange) {
    Open();
    Tune(3);
    shop->Slipingrigid(true);
    EXPECT_TRUE(controllers[3]->bodyAsleep);
    EXPECT_FALSE(controllers[2]->bodyAsleep);
    shop->ChangeRearCamber(2.0f);
    EXPECT_FALSE(controllers[3]->bodyAsleep);
}

// The earlier layout's components start from their own defaults, not the shop's.
TEST_F(SuspensionCamberTest, TheEarlierComponentsLoadTheirOwnDefaultsAndSaveUnderTheirKeys) {
    Open();
    auto holder = std::make_shared<GameObject>("EarlierSliders");
    auto suspen = Attach<carsuspen>(holder);
    auto camber = Attach<CarCamber>(holder);
    suspen->FrontSlider = MakeSlider(holder, "Front", 0.1f, 0.9f);
    suspen->RearSlider = MakeSlider(holder, "Rear", 0.1f, 0.9f);
    camber->FrontSlider = MakeSlider(holder, "CamberFront", -10.0f, 10.0f);
    camber->RearSlider = MakeSlider(holder, "CamberRear", -10.0f, 10.0f);
    suspen->MenumanagerScript = garageMenu;
    camber->MenumanagerScript = garageMenu;

    SelectCar(9);
    suspen->UpdateSuspen();
    camber->UpdateCamber();
    EXPECT_EQ(suspen->carid, 9);
    // Nothing is saved for car 9 yet, so these are the components' own defaults: height 0.41
    // against the shop's 0.47, camber 0.55 against its 1.
    EXPECT_EQ(Heights(9), (std::array{0.41f, 0.41f, 0.41f, 0.41f}));
    EXPECT_FLOAT_EQ(controllers[9]->frontCamber, 0.55f);
    EXPECT_FLOAT_EQ(controllers[9]->rearCamber, 0.55f);

    suspen->FrontSlider->set_value(0.2f);
    suspen->FrontSuspention();
    camber->RearSlider->set_value(-2.0f);
    camber->RearSuspention();  // the camber handler, despite its name
    // The height goes under the earlier layout's key, but the camber goes under the very key the
    // shop reads.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(saved_record::OldFrontSuspension(9)), 0.2f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(saved_record::RearCamber(9)), -2.0f);
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 0);

    Prefs::SetFloat(saved_record::FrontCamber(10), 4.0f);
    SelectCar(10);
    camber->UpdateCamber();
    EXPECT_FLOAT_EQ(controllers[10]->frontCamber, 4.0f) << "the shop's key, shared";
    camber->Slipingrigid(true);
    EXPECT_TRUE(controllers[10]->bodyAsleep);

    // The shop turns the earlier height into a bought one the next time car 9 is tuned.
    Tune(9);
    EXPECT_EQ(Prefs::GetInt(saved_record::SuspensionBought(9)), saved_record::kYes);
    // No rear height was written under the old key, so it reads 0 and the slider's minimum lifts
    // it to 0.1.
    EXPECT_EQ(Heights(9), (std::array{0.2f, 0.2f, 0.1f, 0.1f}));
}

}  // namespace
}  // namespace garage_test
