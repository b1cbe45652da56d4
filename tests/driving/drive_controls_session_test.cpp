// The shipped driving layouts' on-screen controls, pressed as a player would: a finger held
// on the throttle pedal drives the car and lifting it stops the throttle; a second finger
// steers meanwhile; the mouse holds the brake; the speedometer shows the speed; a held
// control looks pressed until it is let go.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/torvel_process.h"

namespace driving_test {
namespace {

std::string FromTheGarage(int mode, const std::string& scene) {
    return "load Garage\nframes 2\nprefs set int GameMode " + std::to_string(mode) +
           "\nprefs set int LevelID 0\ncall Menumanager.downDestroy\nload " + scene + "\nseconds 0.6\n";
}

// Screen pixels of the controls on the 1920×1080 headless screen. A held control shows the
// held colour; let go, it has its own colour again, the one the untouched controls have
// (their blues tell the two apart).
constexpr const char* kDrive = R"(expect /Canvas/Throttle#Image.color.b != {DriveControls.HeldColor.b}
touch begin 0 1800 310
seconds 1.5
expect VehicleController.throttleInput == 1
expect VehicleController.speedKmh > 8
expect /Canvas/Speedometer/Dial#Image.fillAmount > 0.04
expect /Canvas/Throttle#Image.color.b == {DriveControls.HeldColor.b}
touch begin 1 370 300
frames 2
expect VehicleController.steerInput == 1
expect VehicleController.throttleInput == 1
expect /Canvas/SteerRight#Image.color.b == {DriveControls.HeldColor.b}
expect /Canvas/SteerLeft#Image.color.b != {DriveControls.HeldColor.b}
touch end 1
touch end 0
frames 2
expect VehicleController.throttleInput == 0
expect VehicleController.steerInput == 0
expect /Canvas/Throttle#Image.color.b == {/Canvas/Handbrake#Image.color.b}
expect /Canvas/SteerRight#Image.color.b == {/Canvas/SteerLeft#Image.color.b}
mouse move 1600 270
mouse down 0
frames 2
expect VehicleController.brakeInput == 1
expect /Canvas/Brake#Image.color.b == {DriveControls.HeldColor.b}
mouse up 0
frames 2
expect VehicleController.brakeInput == 0
expect /Canvas/Brake#Image.color.b == {/Canvas/Handbrake#Image.color.b}
)";

TEST(DriveControlsSession, AHeldPedalDrivesTheCarAndLiftingItStopsTheThrottle) {
    struct Case {
        const char* scene;
        int mode;
    };
    for (const Case& c : {Case{"City1", 1}, Case{"FreeRoam", 0}}) {
        SCOPED_TRACE(c.scene);
        const auto outcome = app_test::RunShippedSession(FromTheGarage(c.mode, c.scene) + kDrive);
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

}  // namespace
}  // namespace driving_test
