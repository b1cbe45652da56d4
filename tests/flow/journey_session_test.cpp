// The shipped journey session, played with player input only from the splash on a fresh
// record, must hold every expectation and leave its screenshots behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {

const std::filesystem::path kJourney = std::filesystem::path(app_test::kShippedContent) / "scripts" / "journey.txt";

// A player has the screen, the keys and the adverts; a line that calls into the game,
// sets a value, places an object or writes the record would play what no player can.
TEST(JourneySession, UsesOnlyWhatAPlayerCanDo) {
    const std::set<std::string> playerInput = {"press", "touch", "key", "mouse", "drive", "advert"};
    const std::set<std::string> waitsAndChecks = {"seconds", "frames", "expect", "screenshot", "print"};
    std::istringstream lines(testing_support::ReadFile(kJourney));
    std::string line;
    int number = 0, loads = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#') continue;
        if (command == "load") {
            // The app opening on its first scene, once; every later scene is reached by a control.
            EXPECT_EQ(line, "load Splash") << "line " << number;
            EXPECT_EQ(++loads, 1) << "line " << number;
            continue;
        }
        EXPECT_TRUE(playerInput.count(command) || waitsAndChecks.count(command)) << "line " << number << ": " << line;
    }
    EXPECT_EQ(loads, 1);
}

TEST(JourneySession, ANewPlayersJourneyPlaysThroughWithItsScreenshots) {
    testing_support::TempFolder scratch;
    // The city's music panel plays the phone's own files; the game's sounds stand in for them.
    const std::string music = std::string(app_test::kShippedContent) + "/audio";
    ASSERT_EQ(setenv("TORVEL_MUSIC_FOLDER", music.c_str(), 1), 0);
    const auto outcome = app_test::RunTorvel(
        "run '" + kJourney.string() + "' --content '" + std::string(app_test::kShippedContent) + "'", scratch.path());
    unsetenv("TORVEL_MUSIC_FOLDER");
    ASSERT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    for (const char* shot : {"journey_01_start_menu.png", "journey_03_coin_advert.png", "journey_06_painted_car.png",
                             "journey_09a_drifting.png", "journey_09_drift_banked.png", "journey_12_repair_menu.png",
                             "journey_15_second_city.png", "journey_16_music_panel.png", "journey_18_parked.png",
                             "journey_19_back_in_the_garage.png"}) {
        EXPECT_TRUE(std::filesystem::exists(scratch.path() / shot)) << shot;
    }
}

}  // namespace
}  // namespace flow_test
