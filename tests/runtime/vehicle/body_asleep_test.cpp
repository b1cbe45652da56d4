// A car whose body is held asleep stays where it stands whatever its input, until the flag
// is cleared.
#include "vehicle_test_support.h"

namespace vehicle_test {
namespace {

using BodyAsleepTest = VehicleFixture;

TEST_F(BodyAsleepTest, AHeldCarStaysPutUnderFullThrottleAndDrivesOnceReleased) {
    auto car = Car();
    Start(*car);
    Run(1.0f);  // settled on its springs
    const Vector3 rest = car->transform().position();
    car->bodyAsleep = true;
    Drive(1.0f, 0.0f, 0.0f, false);
    Run(2.0f);
    EXPECT_LT((car->transform().position() - rest).magnitude(), 0.02f);
    EXPECT_LT(car->body->velocity.magnitude(), 0.3f);

    car->bodyAsleep = false;
    Run(2.0f);
    EXPECT_GT(car->transform().position().z - rest.z, 2.0f);
}

}  // namespace
}  // namespace vehicle_test
