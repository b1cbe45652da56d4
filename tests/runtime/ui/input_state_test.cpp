// Input takes effect at the frame's input phase and each edge lasts one frame.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/input.h"
#include "runtime/ui/frame_services.h"

namespace {

// Feeds touches, keys and pointer moves into an InputState and reads them back through the static
// Input calls after frames of 0.1 s. What is fed waits for the next frame, so each test alternates
// feeding and Frame, then checks phases, edges and axes. A press and its release fed together are
// spread over two frames, so neither is lost.
class InputFrames : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::AttachUiServices(engine, input, audio);
        engine.ActivateScene(Scene{"T", 0}, {});
    }
    void Frame() { engine.Frame(0.1); }

    runtime::Engine engine;
    runtime::InputState input;
    runtime::AudioSystem audio;
};

TEST_F(InputFrames, TouchBeganOneFrameThenMovedOrStationaryThenEndedOneFrameThenGone) {
    input.BeginTouch(3, 100, 200);
    EXPECT_EQ(Input::touchCount(), 0);  // not before the next frame
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.MoveTouch(3, 110, 190);
    // Both moves fall in one frame and are reported as one: from (100, 200) to (130, 180) is a
    // delta of (30, -20).
    input.MoveTouch(3, 130, 180);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Vector2::ApproximatelyEqual(Input::GetTouch(0).deltaPosition, {30, -20}));
    input.EndTouch(3);
    Frame();
    // An ended touch is still counted for this one frame, so that its Ended phase can be read.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputFrames, TapFedBetweenTwoFramesStillShowsBeganThenEnded) {
    input.BeginTouch(0, 50, 60);
    // Fed in the same gap as the start, the end is held back one frame; otherwise the touch would
    // be over before anyone saw it begin.
    input.EndTouch(0);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The touch drives the primary button as on a phone.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, KeyDownAndUpLastOneFrameEvenWhenFedTogether) {
    input.KeyDown("c");
    input.KeyUp("c");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("c"));
    EXPECT_TRUE(Input::GetKey(KeyCode::C));
    // The release waits for the next frame, so the key reads as held for exactly one. The name "c"
    // and KeyCode::C are the same key.
    EXPECT_FALSE(Input::GetKeyUp("c"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("c"));
    EXPECT_FALSE(Input::GetKey("c"));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::C));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp("c"));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputFrames, KeyboardAxisEasesTowardTheKeysAndRawSnaps) {
    input.KeyDown("right");
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);  // 3 units a second × 0.1 s
    // Steps of 0.3 go 0.6, 0.9 and then stop at 1 instead of overshooting.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // Turning the other way goes through zero at once.
    input.KeyUp("right");
    input.KeyDown("a");
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // The eased value drops from 1 to 0 and then takes one step of 0.3; easing down from 1 would
    // give 0.7.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    // An override holds until cleared, eased and raw alike.
    input.SetAxis("Vertical", 0.5f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.5f);
    input.ClearAxis("Vertical");
    Frame();
    // Clearing drops the value at once; easing back from 0.5 would still leave 0.2 after this
    // frame.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // An unknown axis name reads as zero.
    EXPECT_EQ(Input::GetAxis("No Such Axis"), 0.0f);
}

TEST_F(InputFrames, MouseAxesAreTheFramesPointerMovementTimesATenth) {
    // Gives the pointer a known start; the next move of (40, -20) pixels then reads as 4 and -2.
    input.MouseMove(100, 100);
    Frame();
    input.MouseMove(140, 80);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputFrames, FingerLandingIsNoPointerMovementButItsDragIs) {
    // The pointer starts at the origin, so a landing counted as movement would read 50 on the X
    // axis.
    input.MouseMove(0, 0);
    Frame();
    input.BeginTouch(0, 500, 400);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "the pointer jumps to the finger, it does not move";
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    input.MoveTouch(0, 520, 400);
    Frame();
    // The drag of 20 pixels from where the finger landed, times a tenth.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
}

}  // namespace
