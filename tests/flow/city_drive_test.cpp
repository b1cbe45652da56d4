// From the garage to a city and off driving, through the shipped scenes and the real car.
#include <gtest/gtest.h>

#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {

// The first city in drift mode: the car is carried over, placed, held, released with the
// drift assists, then driven with the session's driving input.
constexpr const char* kInTheCity = R"(expect prefs int GameMode == 1
expect count tag All_Cars == 1
expect VehicleController.gameObject == /Cars/Car0
expect VehicleController.stability.threshold == 0.3
expect VehicleController.stability.strength == 0.7
expect VehicleController.steeringAssist.enabled == false
expect VehicleController.traction.enabled == true
expect VehicleController.body.isKinematic == true
seconds 0.5
expect VehicleController.body.isKinematic == false
seconds 1
expect VehicleController.engineRunning == true
drive throttle=1
seconds 5
expect VehicleController.speedKmh > 40
drive throttle=0.6 steer=1 handbrake=1
seconds 0.4
drive handbrake=0 steer=0.5
seconds 0.3
expect VehicleController.isDrifting == true
)";

TEST(CityDrive, GarageToTheFirstCityInDriftModeThenDrivingAndAHandbrakeTurn) {
    const auto outcome = app_test::RunShippedSession(std::string(app_test::kGarageToFirstCityInDriftMode) + kInTheCity);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

}  // namespace
}  // namespace flow_test
