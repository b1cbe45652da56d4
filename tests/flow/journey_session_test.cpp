// The shipped journey session, played with player input only from the splash on a fresh
// record, must hold every expectation and leave its screenshots behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {

TEST(JourneySession, ANewPlayersJourneyPlaysThroughWithItsScreenshots) {
    testing_support::TempFolder scratch;
    const auto script = std::filesystem::path(app_test::kShippedContent) / "scripts" / "journey.txt";
    const auto outcome = app_test::RunTorvel(
        "run '" + script.string() + "' --content '" + std::string(app_test::kShippedContent) + "'", scratch.path());
    ASSERT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    for (const char* shot : {"journey_01_start_menu.png", "journey_04_parked.png", "journey_06_drift_banked.png", "journey_08_repair_menu.png",
                             "journey_11_back_in_the_garage.png"}) {
        EXPECT_TRUE(std::filesystem::exists(scratch.path() / shot)) << shot;
    }
}

}  // namespace
}  // namespace flow_test
