// The right mouse button dragged across the window steers as a tilted phone does; the
// left button and a drag without a button steer nothing.
#include "runtime/desktop/mouse_tilt.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using runtime::InputEvent;
using Kind = InputEvent::Kind;

InputEvent Move(float x) { return {Kind::MouseMove, 0, {x, 300}, {}, 0}; }
InputEvent Down(int button) { return {Kind::MouseDown, button, {}, {}, 0}; }
InputEvent Up(int button) { return {Kind::MouseUp, button, {}, {}, 0}; }

TEST(MouseTilt, TheRightButtonDraggedSidewaysSteersUntilLetGo) {
    struct Case {
        const char* name;
        std::vector<InputEvent> events;
        float steer;
    };
    // An 800-pixel window: 200 pixels from where the button went down is full lock.
    const Case cases[] = {
        {"half right", {Move(400), Down(1), Move(500)}, 0.5f},
        {"a quarter left", {Move(400), Down(1), Move(350)}, -0.25f},
        {"past full lock", {Move(400), Down(1), Move(790)}, 1.0f},
        {"from where it went down, not the middle", {Move(100), Down(1), Move(150)}, 0.25f},
        {"let go", {Move(400), Down(1), Move(500), Up(1)}, 0.0f},
        {"moved after letting go", {Move(400), Down(1), Up(1), Move(600)}, 0.0f},
        {"the left button is the finger", {Move(400), Down(0), Move(600)}, 0.0f},
        {"no button", {Move(400), Move(600)}, 0.0f},
        {"held again somewhere else", {Move(400), Down(1), Move(600), Up(1), Move(700), Down(1), Move(650)}, -0.25f},
    };
    for (const Case& c : cases) {
        runtime::desktop::MouseTilt tilt;
        for (const auto& event : c.events) tilt.Take(event, 800);
        EXPECT_FLOAT_EQ(tilt.steer(), c.steer) << c.name;
    }
}

}  // namespace
