// Drift scoring in the shipped first city with the real car: handbrake turns at speed make
// Bullet slides, each banks points, the record rises, and the total converts into coins
// through the city's buttons.
#include <gtest/gtest.h>

#include "tests/app/torvel_process.h"

namespace driving_test {
namespace {

// Four times: straight on full throttle, a handbrake turn held on the power for 3 s, then
// off the pedals onto the brake, which ends the slide and banks it. The record is one
// drift's worth, below the total of the four, which passes the 59 of one coin.
constexpr const char* kDriftSession = R"(expect visible /Canvas/DriftScorePanel true
expect visible /Canvas/DriftScorePanel/CollectCoinButton false
seconds 1.5
drive throttle=1 steer=0 handbrake=0 brake=0
seconds 4
drive throttle=1 steer=1 handbrake=1
seconds 3
drive throttle=0 steer=0 handbrake=0 brake=1
seconds 1.5
expect Drift_Manager.TotalDriftScore > 10
expect secure HRD > 10
drive throttle=1 steer=0 handbrake=0 brake=0
seconds 4
drive throttle=1 steer=-1 handbrake=1
seconds 3
drive throttle=0 steer=0 handbrake=0 brake=1
seconds 1.5
drive throttle=1 steer=0 handbrake=0 brake=0
seconds 4
drive throttle=1 steer=1 handbrake=1
seconds 3
drive throttle=0 steer=0 handbrake=0 brake=1
seconds 1.5
drive throttle=1 steer=0 handbrake=0 brake=0
seconds 4
drive throttle=1 steer=-1 handbrake=1
seconds 3
drive throttle=0 steer=0 handbrake=0 brake=1
seconds 1.5
expect Drift_Manager.TotalDriftScore > 59
expect secure HRD < {Drift_Manager.TotalDriftScore}
expect visible /Canvas/DriftScorePanel/CollectCoinButton true
press /Canvas/DriftScorePanel/CollectCoinButton
expect visible /Canvas/ChangeScorePanel true
expect text /Canvas/ChangeScorePanel/AllCoin "0"
press /Canvas/ChangeScorePanel/ConvertButton
expect secure SSke >= 1
expect Drift_Manager.TotalDriftScore == 0
expect text /Canvas/DriftScorePanel/TotalDriftScore "0"
expect visible /Canvas/ChangeScorePanel false
expect visible /Canvas/DriftScorePanel/CollectCoinButton false
)";

TEST(DriftSession, HandbrakeTurnsInTheFirstCityBankPointsRaiseTheRecordAndConvertToCoins) {
    const auto outcome = app_test::RunShippedSession(std::string(app_test::kGarageToFirstCityInDriftMode) + kDriftSession);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

// The drift the mode is played for: on the drift square, a flick of the handbrake at about
// 55 km/h and then full throttle with the lock held is one slide that lasts into the ×2
// multiplier and alone is worth more than a coin.
constexpr const char* kHeldDrift = R"(seconds 0.6
place VehicleController at /DriftSquare
frames 30
drive throttle=1
seconds 3
expect VehicleController.speedKmh > 50
drive throttle=0 steer=1 handbrake=1
seconds 0.3
drive throttle=1 steer=1 handbrake=0
seconds 6.5
expect VehicleController.isDrifting == true
expect Drift_Manager.DriftZarib_Value == 2
expect Drift_Manager.TotalDriftScore == 0
drive throttle=0 steer=0 brake=1
seconds 2
expect Drift_Manager.TotalDriftScore > 59
expect secure HRD > 59
)";

TEST(DriftSession, OneHeldDriftOnTheSquareReachesDoubleAndIsWorthACoin) {
    const auto outcome = app_test::RunShippedSession(std::string(app_test::kGarageToFirstCityInDriftMode) + kHeldDrift);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

}  // namespace
}  // namespace driving_test
