// Drift scoring in the shipped first city with the real car: handbrake turns at speed make
// Bullet slides, each banks points, the record rises, and the total converts into coins
// through the city's buttons.
#include <gtest/gtest.h>

#include "tests/app/torvel_process.h"

namespace driving_test {
namespace {

// Four times: straight on full throttle, then a held handbrake turn that slides the car
// to a stop. Each slide is worth about 20 points, so four pass the 59 of one coin while
// the record, one drift's worth, stays below that.
constexpr const char* kDriftSession = R"(expect visible /Canvas/DriftScorePanel true
expect visible /Canvas/DriftScorePanel/CollectCoinButton false
seconds 1.5
drive throttle=1 steer=0 handbrake=0
seconds 4
drive throttle=1 steer=1 handbrake=1
seconds 3
expect Drift_Manager.TotalDriftScore > 10
expect secure HRD > 10
drive throttle=1 steer=0 handbrake=0
seconds 4
drive throttle=1 steer=-1 handbrake=1
seconds 3
drive throttle=1 steer=0 handbrake=0
seconds 4
drive throttle=1 steer=1 handbrake=1
seconds 3
drive throttle=1 steer=0 handbrake=0
seconds 4
drive throttle=1 steer=-1 handbrake=1
seconds 3
expect Drift_Manager.TotalDriftScore > 59
expect secure HRD < 59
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

}  // namespace
}  // namespace driving_test
