// The game controller's sticks and triggers as driving input: resting drift reads as let go,
// past the dead zone each control rises to full, the stick keeps its side.
#include "runtime/desktop/game_pad.h"

#include <gtest/gtest.h>

namespace {

using runtime::desktop::DriveFromPad;
using runtime::desktop::PadReading;

TEST(GamePad, SticksAndTriggersBecomeSteeringAndPedalsPastTheirDeadZones) {
    struct Case {
        PadReading reading;
        float steer, throttle, brake;
    };
    const Case cases[] = {
        {{7000, 1000, 1200, false}, 0.0f, 0.0f, 0.0f},  // a resting pad
        {{-32768, 0, 32767, false}, -1.0f, 1.0f, 0.0f},
        {{32767, 32767, 0, false}, 1.0f, 0.0f, 1.0f},
        {{8000 + (32767 - 8000) / 2, 0, 1500 + (32767 - 1500) / 2, false}, 0.5f, 0.5f, 0.0f},
    };
    for (const auto& c : cases) {
        const auto input = DriveFromPad(c.reading);
        EXPECT_NEAR(input.steer, c.steer, 1e-4f);
        EXPECT_NEAR(input.throttle, c.throttle, 1e-4f);
        EXPECT_NEAR(input.brake, c.brake, 1e-4f);
    }
    EXPECT_TRUE(DriveFromPad({0, 0, 0, true}).handbrake);
}

}  // namespace
