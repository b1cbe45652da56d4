// The garage as a shop: a car is driven only once bought, and what the player only tried on
// (paint, rims, spoiler, height) is taken back before the car leaves for a drive.
#include <gtest/gtest.h>

#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {


// Car 1 bought, then its shop opened. The shop's bar hides while a menu is open, so a
// player carries at most one preview: the one of the open menu.
constexpr const char* kCar1Bought = R"(
load Garage
frames 1
press /Canvas/CarSelection/NextButton
secure set SSke {Menumanager.CarsPrice[1]}
press /Canvas/BuyPanel/BuyButton
frames 1
)";

// Each tries an item car 1 has not bought and leaves it on the car.
constexpr const char* kPaintPreview = R"(
press /Canvas/UpgradePanel/ColourButton
press /Canvas/ColourMenu/Item5
expect /Cars/Car1/Shell/Body#MeshRenderer.materials[0] == {SportiManager.ColorAndTexture_Material[5]}
)";
constexpr const char* kRimsPreview = R"(
press /Canvas/UpgradePanel/RimsButton
press /Canvas/RimsMenu/Item4
expect active /Cars/Car1/Shell/Wheels/WheelFL/Rim4 true
)";
constexpr const char* kHeightPreview = R"(
press /Canvas/UpgradePanel/SuspensionButton
slide /Canvas/SuspensionMenu/Front 0.2
expect /Cars/Car1#VehicleController.wheels[0].spring.targetPosition == 0.2
)";
constexpr const char* kSpoilerPreview = R"(
press /Canvas/UpgradePanel/SpoilerButton
press /Canvas/SpoilerMenu/Item7
expect active /Cars/Car1/Spoilers/Spoiler7 true
expect visible /Canvas/ShopBuyPanel true
)";

// What car 1 must wear in any driving scene: the items it owns (an odd car starts with
// paint 1), nothing it only tried.
constexpr const char* kBoughtLookOnCar1 = R"(
expect count tag All_Cars == 1
expect VehicleController.gameObject == /Cars/Car1
expect /Cars/Car1/Shell/Body#MeshRenderer.materials[0] == BodyPaint1
expect active /Cars/Car1/Shell/Wheels/WheelFL/Rim4 false
expect active /Cars/Car1/Shell/Wheels/WheelFL/Rim0 true
expect active /Cars/Car1/Spoilers/Spoiler7 false
expect active /Cars/Car1/Spoilers/Spoiler0 true
expect /Cars/Car1#VehicleController.wheels[0].spring.targetPosition == 0.47
expect prefs int CurrentColorTexture_ID1 == 1
expect prefs int Spoiler_ID1 == 0
)";

const std::string kSessions[][2] = {
    {"an unowned car shows no way to a drive, and a city refuses it", R"(
load Garage
frames 1
expect visible /Canvas/DriveButton true
expect visible /Canvas/ParkingButton true
press /Canvas/CarSelection/NextButton
expect prefs int Carid == 1
expect visible /Canvas/DriveButton false
expect visible /Canvas/ParkingButton false
call Menumanager.LoadScene_City 0
frames 15
expect log "Car 1 is not owned; it cannot be driven"
expect Scene.name == Garage
expect prefs int GameMode == 0
expect /Cars/Car1.activeSelf == true
secure set SSke {Menumanager.CarsPrice[1]}
press /Canvas/BuyPanel/BuyButton
expect visible /Canvas/DriveButton true
expect visible /Canvas/ParkingButton true
press /Canvas/CarSelection/NextButton
expect visible /Canvas/DriveButton false
press /Canvas/CarSelection/PrevButton
press /Canvas/DriveButton
press /Canvas/CityPanel/City1Button
frames 15
expect Scene.name == City1
expect VehicleController.gameObject == /Cars/Car1
)"},
    {"a paint tried on and DRIVE pressed", std::string(kCar1Bought) + kPaintPreview + R"(
press /Canvas/DriveButton
press /Canvas/CityPanel/City1Button
frames 15
expect Scene.name == City1
)" + kBoughtLookOnCar1},
    {"a height tried on and the second city chosen", std::string(kCar1Bought) + kHeightPreview + R"(
prefs set int New_CityUnlock 2
press /Canvas/DriveButton
press /Canvas/CityPanel/City2Button
frames 15
expect Scene.name == City2
)" + kBoughtLookOnCar1},
    {"a spoiler tried on and a parking level chosen", std::string(kCar1Bought) + kSpoilerPreview + R"(
press /Canvas/ParkingButton
press /Canvas/LevelPanel/Level1
frames 15
expect Scene.name == Parking
)" + kBoughtLookOnCar1},
    {"a rim set tried on and free roam chosen", std::string(kCar1Bought) + kRimsPreview + R"(
press /Canvas/DriveButton
press /Canvas/CityPanel/FreeRoamButton
frames 15
expect Scene.name == FreeRoam
)" + kBoughtLookOnCar1},
};

TEST(DriveGate, OnlyABoughtCarWithItsBoughtTuningLeavesTheGarage) {
    for (const auto& [name, script] : kSessions) {
        SCOPED_TRACE(name);
        const auto outcome = app_test::RunShippedSession(script);
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

}  // namespace
}  // namespace flow_test
