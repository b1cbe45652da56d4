// The chase rig in the shipped driving layouts besides the two cities, played with the
// garage's first car, and the free-roam layout's CarCamera view.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/torvel_process.h"

namespace cameras_test {
namespace {

struct LayoutCase {
    const char* scene;
    int mode;  // GameMode
    const char* extra;
};

// The garage hands its carrier on as it does for any driving scene.
std::string Session(const LayoutCase& c) {
    return std::string("load Garage\nframes 2\nprefs set int GameMode ") + std::to_string(c.mode) +
           "\nprefs set int LevelID 1\ncall Menumanager.downDestroy\nload " + c.scene + R"(
frames 2
expect Torvel2_Camera.cameraMode == 0
expect Torvel2_Camera.playerCar == /Cars/Car0#Transform
expect Torvel2_Camera.fixedCam == /TracksideCamera#TracksideCamera
press /Canvas/CameraButton
frames 1
expect Torvel2_Camera.cameraMode == 1
expect /Cars/Car0/HoodCamera/CameraRig.activeInHierarchy == true
press /Canvas/CameraButton
frames 1
expect Torvel2_Camera.cameraMode == 2
)" + c.extra;
}

class LayoutCameras : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCameras, TheRigTakesTheCarriedCarAndRidesItsMounts) {
    const auto outcome = app_test::RunShippedSession(Session(GetParam()));
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

// In free roam the view button swaps in the CarCamera over the car, the top button lifts
// it to the top view (its field of view, 50 standing, is the CarCamera's doing), and the view button brings the rig's camera back where it left off.
constexpr const char* kFreeRoamView = R"(press /Canvas/ViewButton
frames 1
expect "/Cars/Car0/WheelCamera/CameraRig/pivot/Main Camera.activeSelf" == false
expect /CarCamera.activeSelf == true
expect /CarCamera#CarCamera.PivotCam == /Cars/Car0#Transform
seconds 1
expect /CarCamera.Transform.position.y > {/Cars/Car0.Transform.position.y}
expect /CarCamera#Camera.fieldOfView < 55
press /Canvas/TopButton
expect /CarCamera#CarCamera.CamraState == Top_View
press /Canvas/ViewButton
frames 1
expect /CarCamera.activeSelf == false
expect Torvel2_Camera.cameraMode == 2
)";

INSTANTIATE_TEST_SUITE_P(Shipped, LayoutCameras,
                         ::testing::Values(LayoutCase{"Parking", 2, ""}, LayoutCase{"FreeRoam", 0, kFreeRoamView},
                                           LayoutCase{"Torvel2City", 1, ""}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace cameras_test
