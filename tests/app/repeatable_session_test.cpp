// A long drive prints the same bytes every time: the same script, seed and frame time,
// run three times, each on a fresh record. The drive goes from the garage into the
// first city with its traffic and slides round the drift square for 20,000 frames, saving
// the fuel level on every moving step, banking drifts into coins and refuelling, so the
// saved record is written on nearly every frame and its writer thread runs checkpoints
// throughout. Anything the writer's timing reached (a log line, a value) would show as a
// difference here.
#include <gtest/gtest.h>

#include <future>
#include <sstream>
#include <string>

#include "tests/app/torvel_process.h"

namespace {

constexpr int kFrames = 20000;

std::string LongDrive() {
    std::ostringstream script;
    script << app_test::kGarageToFirstCityInDriftMode
           << "frames 36\n"
              "place VehicleController at /DriftSquare\n"
              "frames 27\n";
    int frames = 80;
    for (int lap = 0; frames + 120 <= kFrames; ++lap) {
        script << "drive throttle=0.8 steer=1 handbrake=1\nframes 24\n"
                  "drive handbrake=0 steer=0.6 throttle=1\nframes 96\n";
        frames += 120;
        if (lap % 10 == 9) {
            script << "call Drift_Manager.ScoreChangeManager 1\n"
                      "print secure SSke\n"
                      "print prefs float Fuelvalue\n"
                      "print VehicleController.Transform.position\n";
        }
        if (lap % 50 == 49) script << "call FuelSystem.FullFuel\n";
    }
    script << "frames " << kFrames - frames << "\n"
           << "expect Time.frameCount == " << kFrames << "\n"
           << "expect secure SSke > 0\n";
    return script.str();
}

TEST(RepeatableSession, ALongCityDrivePrintsTheSameBytesThreeRunsInARow) {
    app_test::TempFolder scratch;
    const std::string script = scratch.Write("long_drive.txt", LongDrive());
    const std::string command = "run '" + script + "' --content '" + app_test::kShippedContent +
                                "' --seed 7 --dt 0.02 --hash-every 500";
    // Started together, so the test takes about one run's time, and the three compete for
    // the cores: each record's writer thread keeps a different pace against its game.
    app_test::TempFolder folders[3];
    std::future<app_test::Outcome> runs[3];
    for (int run = 0; run < 3; ++run) {
        runs[run] = std::async(std::launch::async, [&, run] { return app_test::RunTorvel(command, folders[run].path()); });
    }
    const app_test::Outcome first = runs[0].get();
    ASSERT_EQ(first.code, 0) << first.out << first.err;
    ASSERT_NE(first.out.find("hash at frame 20000 = "), std::string::npos) << first.out;
    for (int run = 1; run < 3; ++run) {
        const app_test::Outcome again = runs[run].get();
        ASSERT_EQ(again.code, 0) << again.err;
        // Compared whole: a first differing line would hide a count that differs later.
        EXPECT_EQ(again.out, first.out) << "run " << run + 1;
        EXPECT_EQ(again.err, first.err) << "run " << run + 1;
    }
}

}  // namespace
