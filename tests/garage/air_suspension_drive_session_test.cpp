// The air suspension in the shipped free-drive layouts: the button only for a car with an
// installed air suspension, the installed mode's panel, the simple front slider acting a
// tenth of a second later with the value the slider has then, the rear at once, the reset
// to the bought heights, and nothing saved.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/torvel_process.h"

namespace garage_test {
namespace {

// Car 0 carried in from the garage with heights bought at 0.3 front and 0.6 rear.
std::string FromTheGarage(const std::string& installed, const std::string& scene) {
    return installed +
           "prefs set int WheelSuspention0 2\nprefs set float FrontWheelSuspentionValue0 0.3\n"
           "prefs set float RearWheelSuspentionValue0 0.6\nload Garage\nframes 2\nprefs set int GameMode 0\n"
           "call Menumanager.downDestroy\nload " + scene + "\nseconds 0.5\n";
}


TEST(AirSuspensionDriveSession, SimpleFrontActsATenthLaterWithTheSlidersValueThenAndTheRearAtOnce) {
    const std::string script = FromTheGarage("prefs set int Penumatic_Installed0 2\n", "City1") + R"(
expect visible /Canvas/AirSuspensionButton true
expect visible /Canvas/AirSuspensionPanel/Content false
press /Canvas/AirSuspensionButton
expect visible /Canvas/AirSuspensionPanel/Content/SimpleMode true
expect visible /Canvas/AirSuspensionPanel/Content/ProMode false
expect /Canvas/AirSuspensionPanel/Content/SimpleMode/Front#Slider.value == 0.3
expect /Canvas/AirSuspensionPanel/Content/SimpleMode/Rear#Slider.value == 0.6
frames 10
slide /Canvas/AirSuspensionPanel/Content/SimpleMode/Rear 0.2
expect VehicleController.wheels[2].spring.targetPosition == 0.2
expect VehicleController.wheels[3].spring.targetPosition == 0.2
slide /Canvas/AirSuspensionPanel/Content/SimpleMode/Front 0.8
frames 5
expect VehicleController.wheels[0].spring.targetPosition == 0.3
expect VehicleController.wheels[1].spring.targetPosition == 0.3
slide /Canvas/AirSuspensionPanel/Content/SimpleMode/Front 0.9
frames 2
expect VehicleController.wheels[0].spring.targetPosition == 0.9
expect VehicleController.wheels[1].spring.targetPosition == 0.9
expect VehicleController.wheels[2].spring.targetPosition == 0.2
press /Canvas/AirSuspensionPanel/Content/ResetButton
expect VehicleController.wheels[3].spring.targetPosition == 0.6
seconds 0.2
expect VehicleController.wheels[0].spring.targetPosition == 0.3
press /Canvas/AirSuspensionPanel/Content/CloseButton
expect visible /Canvas/AirSuspensionPanel/Content false
expect prefs float FrontWheelSuspentionValue0 == 0.3
)";
    const auto outcome = app_test::RunShippedSession(script);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

// The other managers hand no car over: the panel drives the scene's one car.
TEST(AirSuspensionDriveSession, EachFreeDriveLayoutShowsTheButtonOnlyForACarWithTheKey) {
    struct Case {
        const char* scene;
        const char* installed;
        bool button;
    };
    for (const Case& c : {Case{"City2", "", false}, Case{"FreeRoam", "prefs set int Penumatic_Installed0 1\n", true},
                          Case{"Torvel2City", "prefs set int Penumatic_Installed0 1\n", true},
                          Case{"Torvel2City", "", false}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.button ? " with" : " without"));
        std::string script = FromTheGarage(c.installed, c.scene) + "expect visible /Canvas/AirSuspensionButton " +
                             (c.button ? "true\n" : "false\n");
        if (c.button) {
            script += R"(press /Canvas/AirSuspensionButton
expect visible /Canvas/AirSuspensionPanel/Content/ProMode true
expect visible /Canvas/AirSuspensionPanel/Content/SimpleMode false
slide /Canvas/AirSuspensionPanel/Content/ProMode/FrontRight 0.15
expect VehicleController.wheels[1].spring.targetPosition == 0.15
expect VehicleController.wheels[0].spring.targetPosition == 0.3
slide /Canvas/AirSuspensionPanel/Content/ProMode/RearLeft 0.95
expect VehicleController.wheels[2].spring.targetPosition == 0.95
expect VehicleController.wheels[3].spring.targetPosition == 0.6
)";
        }
        const auto outcome = app_test::RunShippedSession(script);
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

}  // namespace
}  // namespace garage_test
