// The torvel executable end to end: exit codes, what a session prints, the saved record.
#include <gtest/gtest.h>

#include "tests/app/torvel_process.h"

namespace {

using app_test::RunTorvel;
using testing_support::TempFolder;

TEST(TorvelRun, ScriptErrorsNameTheLineAndExit2) {
    const std::pair<const char*, const char*> cases[] = {
        {"frames 1\njump 3\n", "s.txt:2: unknown command \"jump\""},
        {"# set-up\n\nframes many\n", "s.txt:3: the number of frames must be a whole number, not \"many\""},
        {"print \"unclosed\n", "s.txt:1: a quoted string is not closed"},
        {"frames 1\nexpect Time.frameCount === 1\n", "s.txt:2: \"===\" is not one of == != < <= > >="},
        {"frames 2\nprint Nobody.field\n", "s.txt:2: \"Nobody\" is not a component class"},
        {"prefs set int Coins lots\n", "s.txt:1: the value must be a whole number, not \"lots\""},
        {"load NoSuchScene\n", "s.txt:1: scene \"NoSuchScene\" is not in the build list"},
        // Counts past the int range hung, or wrapped negative and ran nothing with exit 0.
        {"frames 2147483648\n", "s.txt:1: the number of frames must be at most 1000000, not 2147483648"},
        {"seconds 1e18\n", "s.txt:1: seconds 1e18 is more than 1000000 frames at this frame time"},
        {"dt 0.001\nseconds 1000.5\n", "s.txt:2: seconds 1000.5 is more than 1000000 frames"},
    };
    // A new folder per case keeps one script's files from reaching the next. In the last case
    // 1000.5 seconds at 0.001 a frame is 1000500 frames, just over the limit.
    for (const auto& [script, message] : cases) {
        TempFolder dir;
        dir.Write("s.txt", script);
        auto outcome = RunTorvel("run s.txt --content '" + app_test::kShippedContent + "'", dir.path());
        EXPECT_EQ(outcome.code, 2) << script;
        // A substring search, because some messages here are given only in part.
        EXPECT_NE(outcome.err.find(message), std::string::npos) << script << "\nstderr: " << outcome.err;
    }
}

// The bad word is on the last line and a print stands before it. Empty standard output therefore
// shows that the earlier lines were not run first and the error met afterwards.
TEST(TorvelRun, UnknownCommandStopsTheScriptBeforeAnyFrame) {
    TempFolder dir;
    dir.Write("s.txt", "prefs set int Coins 5\nframes 3\nprint Time.frameCount\nbogus\n");
    auto outcome = RunTorvel("run s.txt", dir.path());
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
}

// Two frames make the count 2, so the first expectation passes silently and the second, 2 >= 3,
// fails. Exit code 1 keeps a failed expectation apart from a script that can't be read, which
// gives 2. The whole output is compared, so any extra line would fail the test.
TEST(TorvelRun, FailedExpectationPrintsLineExpectationAndActualAndExits1) {
    TempFolder dir;
    dir.Write("s.txt", "frames 2\nexpect Time.frameCount == 2\nexpect Time.frameCount >= 3\nframes 1\n");
    auto outcome = RunTorvel("run s.txt", dir.path());
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.out, "s.txt:3: expectation failed: Time.frameCount >= 3 (actual: 2)\n");
}

// At 0.02 a frame, 1 second is 50 frames. The script's own `dt 0.1` then replaces the option, and
// 0.26 seconds is 2.6 frames, rounded to 3, which makes 53. The time is 50 × 0.02 + 3 × 0.1 = 1.3,
// printed with the digits of the nearest single-precision value.
TEST(TorvelRun, SecondsRoundToWholeFramesOfTheFrameTime) {
    TempFolder dir;
    dir.Write("s.txt",
              "seconds 1\nprint Time.frameCount\n"
              "dt 0.1\nseconds 0.26\nprint Time.frameCount\nprint Time.unscaledTime\n");
    auto outcome = RunTorvel("run s.txt --dt 0.02", dir.path());
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Time.frameCount = 50\nTime.frameCount = 53\nTime.unscaledTime = 1.29999995\n");
}

TEST(TorvelRun, SameScriptSeedAndFrameTimePrintTheSameBytes) {
    TempFolder dir;
    std::string script = testing_support::ReadFile(testing_support::kContentDir / "scripts/demo.txt");
    dir.Write("demo.txt", script);
    const std::string run = "run demo.txt --seed 7 --content '" + app_test::kShippedContent + "'";
    // Both runs write to the same output files in this folder. That works because RunTorvel reads
    // them into its result before it returns.
    auto first = RunTorvel(run, dir.path());
    auto second = RunTorvel(run, dir.path());
    ASSERT_EQ(first.code, 0) << first.out << first.err;
    // Two empty outputs would also match, so the first has to contain something.
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(std::hash<std::string>{}(first.out), std::hash<std::string>{}(second.out)) << first.out << "\n---\n" << second.out;
}

// Each call below is a separate process, so the values can pass from one to the next only through
// the shared device folder.
TEST(TorvelPrefs, RecordWrittenByAScriptIsSeenByThePrefsCommand) {
    TempFolder dir;
    dir.Write("s.txt",
              "prefs set int Coins 42\nprefs set float Volume 0.5\nprefs set string Name \"Ali Reza\"\n"
              "secure set Gold 7\nprefs set int Gone 1\nprefs delete Gone\n");
    std::string device = "--device '" + (dir.path() / "device").string() + "'";
    ASSERT_EQ(RunTorvel("run s.txt " + device, dir.path()).code, 0);

    EXPECT_EQ(RunTorvel("prefs get Coins " + device, dir.path()).out, "42\n");
    EXPECT_EQ(RunTorvel("prefs get Gold --secure " + device, dir.path()).out, "7\n");
    // The list is ordered by name, not by type or by the order of writing. Gold is absent because
    // it was stored with `secure set`, and Gone because the script deleted it.
    EXPECT_EQ(RunTorvel("prefs list " + device, dir.path()).out, "int Coins = 42\nstring Name = Ali Reza\nfloat Volume = 0.5\n");
    // Asking for a deleted key gives 1, unlike the 2 that bad usage gives.
    EXPECT_EQ(RunTorvel("prefs get Gone " + device, dir.path()).code, 1);

    // These two changes are asserted because the script below expects their results.
    ASSERT_EQ(RunTorvel("prefs set Coins 100 --int " + device, dir.path()).code, 0);
    ASSERT_EQ(RunTorvel("prefs delete Name " + device, dir.path()).code, 0);
    // The reverse direction: a script sees what the command changed. Volume is stored as 0.5 and
    // still equals 0.50001 here, so the float comparison allows a small difference.
    dir.Write("t.txt",
              "expect prefs int Coins == 100\nexpect prefs has Name false\nexpect prefs float Volume == 0.50001\n"
              "expect secure Gold == 7\nexpect secure has Silver false\n");
    auto check = RunTorvel("run t.txt " + device, dir.path());
    EXPECT_EQ(check.code, 0) << check.out << check.err;
}

TEST(TorvelPrefs, BadUsageExits2) {
    TempFolder dir;
    // The leading space matters, since this text is appended directly to each case's arguments.
    std::string device = " --device '" + (dir.path() / "device").string() + "'";
    const char* cases[] = {
        "prefs set Coins 5",               // no type
        "prefs set Coins 5 --int --string",
        "prefs set Coins five --int",
        "prefs set Coins 1.5 --float --secure",
        "prefs delete Coins --secure",
        "prefs",
        "run",
        "fly",
        "run s.txt --dt -1",
    };
    for (const char* arguments : cases) EXPECT_EQ(RunTorvel(arguments + device, dir.path()).code, 2) << arguments;
}

TEST(TorvelCheck, ListsContentErrorsAndExits1) {
    TempFolder dir;
    // The scenes folder exists but lost.json is never written, so the build list names a scene
    // file that isn't there.
    std::filesystem::create_directories(dir.path() / "content" / "scenes");
    dir.Write("content/build.json", R"({"scenes": [{"name": "Lost", "file": "scenes/lost.json"}]})");
    dir.Write("content/assets.json", R"({})");
    // The relative path works because RunTorvel changes to the given folder before it starts the
    // program.
    auto outcome = RunTorvel("check --content content", dir.path());
    EXPECT_EQ(outcome.code, 1) << outcome.out << outcome.err;
    EXPECT_NE(outcome.out.find("lost.json"), std::string::npos) << outcome.out;
}

TEST(TorvelCheck, ShippedContentIsSound) {
    TempFolder dir;
    auto outcome = RunTorvel("check --content '" + app_test::kShippedContent + "'", dir.path());
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    EXPECT_NE(outcome.out.find("content OK"), std::string::npos);
}

}  // namespace
