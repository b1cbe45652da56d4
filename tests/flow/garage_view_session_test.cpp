// What the player sees of a car in the garage and beyond: a car shown again stands on the
// floor once it settles (the lift of each showing still applies), a drag across the screen
// turns the orbit camera about half a circle, and the free-roam view camera keeps the
// layout's aspect and looks around the car dragged on the screen.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {

std::string RoundTrips(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        script += R"(
press /Canvas/CarSelection/NextButton
expect /Cars/Car1.Transform.position.y == 0.02
seconds 0.3
expect /Cars/Car1.Transform.position.y == 0
press /Canvas/CarSelection/PrevButton
expect /Cars/Car0.Transform.position.y == 0.02
seconds 0.3
expect /Cars/Car0.Transform.position.y == 0
)";
    }
    return script;
}

// One finger across the whole 1920-pixel screen in four frames, then the turn coasts out.
constexpr const char* kDragAcross = R"(
touch begin 0 0 500
frames 1
touch move 0 480 500
frames 1
touch move 0 960 500
frames 1
touch move 0 1440 500
frames 1
touch move 0 1920 500
frames 1
touch end 0
seconds 6
)";

const std::string kSessions[][2] = {
    {"25 round trips between two cars leave both on the floor", "load Garage\nframes 1\n" + RoundTrips(25)},
    {"a drag across the screen turns the orbit camera about half a circle", std::string(R"(
load Garage
frames 1
expect DragMouseOrbit.rotationYAxis == 157
)") + kDragAcross + R"(
expect DragMouseOrbit.rotationYAxis > 317
expect DragMouseOrbit.rotationYAxis < 357
)"},
    // The view camera looks at the car, so the middle of the screen is on the car; a drag
    // there turns the view one degree a pixel.
    {"the free-roam view camera keeps the layout's aspect and turns by a drag on the car", R"(
load Garage
frames 1
press /Canvas/DriveButton
press /Canvas/CityPanel/FreeRoamButton
frames 15
expect Scene.name == FreeRoam
press /Canvas/ViewButton
frames 1
expect /CarCamera#Camera.aspect == 2
expect "/CameraRig/pivot/Main Camera#Camera.aspect" == 2
seconds 2
expect CarCamera.x == 0
pointer down -1 960 500
frames 1
pointer move -1 1000 500
frames 1
pointer move -1 1100 500
frames 1
pointer up -1 1100 500
frames 1
expect log "touch simulated"
expect CarCamera.x == 140
)"},
};

TEST(GarageView, CarsSettleTheOrbitTurnsHalfACircleAndEveryViewKeepsItsAspect) {
    for (const auto& [name, script] : kSessions) {
        SCOPED_TRACE(name);
        const auto outcome = app_test::RunShippedSession(script);
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

}  // namespace
}  // namespace flow_test
