// The mouse sibling: its own target when none is set, the left-button orbit and the zooms.
#include "cameras/camerarotate.h"
#include "camera_fixture.h"

namespace cameras_test {
namespace {

// The camera is turned 90 degrees and so faces along +x. A target 5 units ahead of (1, 2, 3) lands
// at (6, 2, 3).
TEST_F(CameraTest, WithoutATargetTheMouseCameraMakesOneInFrontAndOrbitsIt) {
    auto camera = Object("Camera", Vector3(1.0f, 2.0f, 3.0f));
    camera->transform().set_eulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    auto rotate = Attach<Camerarotate>(camera);
    Activate({camera});
    auto made = GameObject::Find("Cam Target");
    ASSERT_TRUE(made);
    EXPECT_EQ(rotate->targetObject, TransformOf(made->self().lock()));
    EXPECT_TRUE(Vector3::ApproximatelyEqual(made->transform().position(), Vector3(6.0f, 2.0f, 3.0f), 1e-5f));
    EXPECT_NEAR(rotate->xDeg, 90.0f, 1e-3f);  // right axis against the world's
    EXPECT_NEAR(rotate->yDeg, 0.0f, 1e-3f);
    // Ten seconds with no input: the camera must still be 5 units from its target and nothing may
    // have been logged.
    Frames(600);
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), made->transform().position()), 5.0f, 1e-3f);
    EXPECT_EQ(runtime::LogSink::Instance().Lines().size(), 0u);
}

TEST_F(CameraTest, TheLeftButtonOrbitsAndTheWheelAndTheModifierDragZoom) {
    auto camera = Object("Camera");
    auto target = Object("Target", Vector3(0.0f, 0.0f, 5.0f));
    auto rotate = Attach<Camerarotate>(camera);
    rotate->targetObject = TransformOf(target);
    Activate({camera, target});
    input.MouseMove(960.0f, 540.0f);
    Frames(30);
    // The timer has to be above zero first, or the later check that dragging resets it would prove
    // nothing.
    ASSERT_GT(rotate->idleTimer, 0.0f);

    input.MouseButton(0, true);
    Frames(1);
    // Read after the frame of the press, so the difference below covers only the 100-pixel move.
    const float yaw = rotate->xDeg;
    input.MouseMove(1060.0f, 540.0f);  // Mouse X 10
    Frames(1);
    EXPECT_NEAR(rotate->xDeg - yaw, 40.0f, 1e-4f);
    EXPECT_EQ(rotate->idleTimer, 0.0f);
    input.MouseButton(0, false);
    Frames(1);

    input.MouseScroll(1.0f);  // Mouse ScrollWheel 0.1: 0.1 × 0.02 × 40 × 5
    Frames(1);
    // The distance starts at 5 and the wheel takes off 0.4.
    EXPECT_NEAR(rotate->desiredDistance, 4.6f, 1e-5f);

    input.KeyDown("left alt");
    input.KeyDown("left ctrl");
    input.MouseButton(2, true);
    Frames(1);
    input.MouseMove(1060.0f, 590.0f);  // Mouse Y 5: 5 × 0.02 × 40 × 0.125 × 4.6 off
    // The factors before the distance multiply to 0.5, so half of 4.6 is taken off, leaving 2.3.
    Frames(1);
    EXPECT_NEAR(rotate->desiredDistance, 2.3f, 1e-5f);
}

}  // namespace
}  // namespace cameras_test
