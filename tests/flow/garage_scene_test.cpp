// The shipped garage scene: what it must hold for the menu and for the parts that come
// later, and scripted sessions through the torvel command that play its controls.
#include <gtest/gtest.h>

#include <set>

#include "app/game_components.h"
#include "flow/menumanager.h"
#include "flow/profile_manager.h"
#include "garage_fixture.h"
#include "platform/engine/render.h"
#include "runtime/content/library.h"
#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {


// Adds a path lookup to the shared shipped-garage fixture, which supplies the loaded scene and the
// menu these tests read.
class ShippedGarage : public ShippedGarageTest {
protected:
    // The path starts below the car, as in "Shell/Body". A missing piece comes back as nullptr,
    // which the spoiler check for car 25 relies on.
    static Transform* Piece(const Ref<GameObject>& car, const std::string& path) { return car->transform().Find(path); }
};

TEST_F(ShippedGarage, CarListPricesAndLogosAreParallelAndTheFirstCarIsFree) {
    const size_t cars = menu->Cars.size();
    // Stops the test if the list is short, since the lines below index into it. The other two
    // lists must match its size because one index means the same car in all three.
    ASSERT_GE(cars, 32u);
    EXPECT_EQ(menu->CarsPrice.size(), cars);
    EXPECT_EQ(menu->CarsLogo.size(), cars);
    EXPECT_EQ(menu->CarsPrice[0], 0);
    // Strictly rising from 0, so car 0 is the only free one and no two cars cost the same.
    for (size_t i = 1; i < cars; ++i) EXPECT_GT(menu->CarsPrice[i], menu->CarsPrice[i - 1]) << "car " << i;
    std::set<std::string> logos;
    // A set drops repeats, so it reaches the number of cars only if every logo has its own name.
    for (const auto& logo : menu->CarsLogo) logos.insert(logo->name);
    EXPECT_EQ(logos.size(), cars);
    // Seven is the least that gives index 6, the button the session below watches on cars 25 and
    // 26.
    EXPECT_GE(menu->UI_UpgradeBtns.size(), 7u);
    EXPECT_EQ(LogLinesContaining("Menumanager"), 0) << "the menu found everything it needs";
}

TEST_F(ShippedGarage, CarsSitInOneRootCarrierEachWithItsOwnControllerAndPaint) {
    ASSERT_TRUE(menu->carsDestroy);
    GameObject& carrier = *menu->carsDestroy;
    EXPECT_EQ(carrier.tag, "All_Cars");
    EXPECT_FALSE(carrier.parent()) << "only a root object can be kept for the driving scene";
    std::set<std::string> paints;
    std::set<std::tuple<float, float, float, float>> colours;
    for (size_t i = 0; i < menu->Cars.size(); ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        const auto& car = menu->Cars[i];
        // The carrier must be the direct parent; a car nested deeper would fail.
        EXPECT_EQ(car->parent(), menu->carsDestroy);
        EXPECT_TRUE(car->GetComponent<VehicleController>());
        Transform* body = Piece(car, "Shell/Body");
        // Stops here if the body is missing, because the next line reads through the pointer.
        ASSERT_NE(body, nullptr);
        const auto& materials = body->GetComponent<MeshRenderer>()->materials;
        // The shop paints car 31 in its ninth body material, every other car in its first.
        const size_t slot = i == 31 ? 8 : 0;
        // Slot 8 needs at least nine materials on car 31; slot 0 needs one on the others.
        ASSERT_GT(materials.size(), slot);
        paints.insert(materials[slot]->name);
        const Color c = materials[slot]->color;
        colours.insert({c.r, c.g, c.b, c.a});
        Transform* spoilers = Piece(car, "Spoilers");
        if (i == 25) {
            EXPECT_EQ(spoilers, nullptr) << "car 25 has no spoilers";
        } else {
            ASSERT_NE(spoilers, nullptr);
            EXPECT_EQ(spoilers->childCount(), 11) << "the stock part and ten more";
        }
    }
    // With 32 cars, two sharing a material would leave 31 names, and painting one of them would
    // recolour the other.
    EXPECT_EQ(paints.size(), menu->Cars.size()) << "a material of its own per car, since materials are shared";
    // Compares all four channels exactly, so two cars may look alike but may not have identical
    // values.
    EXPECT_EQ(colours.size(), menu->Cars.size());
}

TEST_F(ShippedGarage, ProfilePanelHasSeveralPicturesAndTheMessageBoxATextChild) {
    auto profile = FindObjectOfType<ProfileManager>();
    ASSERT_TRUE(profile);
    // Pictures are numbered from 0 and the session below presses Picture3, so there have to be at
    // least four.
    EXPECT_GE(profile->ProfileImages.size(), 4u);
    EXPECT_FALSE(menu->ErrorDialog->activeSelf());
    // The list is checked before its first element is read. That first child is where the message
    // text has to be.
    ASSERT_FALSE(menu->ErrorDialog->children().empty());
    EXPECT_TRUE(menu->ErrorDialog->children()[0]->GetComponent<Text>());
}

// Sessions played through the controls of the shipped scene; each must end with exit 0.
struct Session {
    // The name only labels a failure in the trace; the script is what gets played.
    const char* name;
    const char* script;
};

// Values in braces are read from the running scene, so the scripts need no copy of prices or
// colours. In the first session car 1 is refused at balance 0; the balance is then set to exactly
// its price, so buying leaves 0 and sets lock1 to 2. In the second, moving from car 24 to 25
// switches upgrade button 6 off and moving to 26 switches it on again, and a saved car of 99
// becomes 31, the last index of 32 cars.
const Session kSessions[] = {
    {"fresh record, failed and exact purchase, profile, second city in drift", R"(
load Garage
frames 1
expect Menumanager.CarID == 0
expect prefs int lock0 == 2
expect active /Canvas/CarSelection/PrevButton false
expect text /Canvas/CoinDisplay "0"
expect visible /Canvas/UpgradePanel true
expect prefs string UserName == "Torvel 2"
expect secure has HRD true
expect secure HRD == 0
press /Canvas/CarSelection/NextButton
expect prefs int Carid == 1
expect visible /Canvas/BuyPanel true
press /Canvas/BuyPanel/BuyButton
expect visible /Canvas/MessageBox true
expect text /Canvas/MessageBox "!ﺪﯾﺭﺍﺪﻧ ﯽﻓﺎﮐ ﻪﮑﺳ"
expect prefs int lock1 == 0
seconds 1
expect visible /Canvas/MessageBox false
secure set SSke {Menumanager.CarsPrice[1]}
press /Canvas/BuyPanel/BuyButton
expect secure SSke == 0
expect prefs int lock1 == 2
expect text /Canvas/CoinDisplay "0"
expect visible /Canvas/UpgradePanel true
expect Menumanager.OnItemPursh.isPlaying == true
press /Canvas/ProfileButton
press /Canvas/ProfilePanel/Pictures/Picture3
type /Canvas/ProfilePanel/NameField Dara
press /Canvas/ProfilePanel/SaveButton
expect prefs string UserName == Dara
expect prefs int ProfImadeId == 3
expect visible /Canvas/ProfilePanel false
press /Canvas/DriveButton
expect visible /Canvas/CityPanel/City2Lock true
toggle /Canvas/CityPanel/City2DriftToggle on
press /Canvas/CityPanel/City2Button
frames 15
expect Scene.buildIndex == 3
expect prefs int GameMode == 1
expect count tag All_Cars == 1
expect VehicleController.gameObject == /Cars/Car1
)"},
    // The shop's first refresh updates the coin display when the scene wakes, which puts a
    // negative balance back to 0 before the coin display's own start shows it: "0", not "-20".
    {"car 25, the last car, a stored car out of range, a negative balance", R"(
prefs set int Carid 24
load Garage
press /Canvas/CarSelection/NextButton
expect Menumanager.UI_UpgradeBtns[6].enabled == false
expect Menumanager.UI_UpgradeBtns[6].Image.color.r == {Menumanager.DisableBtnColor.r}
expect Menumanager.UI_UpgradeBtns[6].Image.color.b == {Menumanager.DisableBtnColor.b}
press /Canvas/CarSelection/NextButton
expect Menumanager.UI_UpgradeBtns[6].enabled == true
expect Menumanager.UI_UpgradeBtns[6].Image.color.r == {Menumanager.EnableBtnColor.r}
expect Menumanager.UI_UpgradeBtns[6].Image.color.b == {Menumanager.EnableBtnColor.b}
prefs set int Carid 99
secure set SSke -20
load Garage
frames 1
expect prefs int Carid == 31
expect log "Saved \"Carid\" 99 is outside the car list of 32 cars; selecting car 31"
expect active /Canvas/CarSelection/NextButton false
expect text /Canvas/CoinDisplay "0"
expect secure SSke == 0
call CoinManager.UpdateCoin
expect text /Canvas/CoinDisplay "0"
call Menumanager.NextCar
expect prefs int Carid == 31
expect Menumanager.Cars[31].activeSelf == true
call Menumanager.Set_City2_Unlock
prefs set int lock31 2
call CarsLockSystem.checkCarUnlock
press /Canvas/DriveButton
expect visible /Canvas/CityPanel/City2Lock false
)"},
};

TEST(GarageSessions, ShippedGaragePlaysThroughItsControls) {
    for (const Session& session : kSessions) {
        SCOPED_TRACE(session.name);
        const auto outcome = app_test::RunShippedSession(session.script);
        // EXPECT lets the second session run even if the first fails, and the captured output is
        // added to the message because the exit code alone does not say which step went wrong.
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

TEST(GarageSessions, ContentCheckPasses) {
    testing_support::TempFolder scratch;
    // The quotes keep a content path with spaces together as one argument.
    const auto outcome = app_test::RunTorvel("check --content '" + app_test::kShippedContent + "'", scratch.path());
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

}  // namespace
}  // namespace flow_test
