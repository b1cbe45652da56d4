// The state file beside a recording: each hash point writes what changed since the one
// before, and reading it back at a frame gives the entries as they were taken then.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/replay/state_journal.h"
#include "tests/support/temp_folder.h"

namespace {

using app::StateSnapshot;

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Entries in name order: an entry that comes back reads at the place it first had.
std::string Text(const StateSnapshot& snapshot) {
    std::vector<std::string> lines;
    for (const auto& entry : snapshot) lines.push_back(entry.name + "=" + entry.value + ";");
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const auto& line : lines) text += line;
    return text;
}

TEST(StateJournal, EachPointWritesWhatChangedAndReadsBackAsTaken) {
    struct Point {
        long long frame;
        StateSnapshot entries;
    };
    // Unchanged, one value changed, entries added in the middle and at the end, entries gone
    // (written in name order, not the order they were taken), names and values that need
    // escaping, and the same entries again after a change of shape.
    const std::vector<Point> points = {
        {60, {{"Time.frameCount", "60"}, {"/Car#Transform.position", "(1, 2, 3)"}, {"prefs Coin", "int 5"}}},
        {120, {{"Time.frameCount", "60"}, {"/Car#Transform.position", "(1, 2, 3)"}, {"prefs Coin", "int 5"}}},
        {180, {{"Time.frameCount", "180"}, {"/Car#Transform.position", "(1, 2, 3)"}, {"prefs Coin", "int 5"}}},
        {240,
         {{"Time.frameCount", "180"},
          {"/Traffic~2#Car.speed", "4"},
          {"/Car#Transform.position", "(1, 2, 3)"},
          {"prefs Coin", "int 5"},
          {"prefs Name", "string a\tb\\c\nd"}}},
        {300, {{"/Traffic~2#Car.speed", "4"}, {"prefs Name", "string a\tb\\c\nd"}}},
        {360, {{"/Traffic~2#Car.speed", "5"}, {"prefs Name", "string a\tb\\c\nd"}}},
        {420, {{"Time.frameCount", "420"}, {"/Traffic~2#Car.speed", "5"}, {"prefs Coin", "int 5"}}},
    };
    const std::string expected =
        "frame 60\n=Time.frameCount\t60\n=/Car#Transform.position\t(1, 2, 3)\n=prefs Coin\tint 5\n"
        "frame 120\n"
        "frame 180\n=Time.frameCount\t180\n"
        "frame 240\n=/Traffic~2#Car.speed\t4\n=prefs Name\tstring a\\tb\\\\c\\nd\n"
        "frame 300\n-/Car#Transform.position\n-Time.frameCount\n-prefs Coin\n"
        "frame 360\n=/Traffic~2#Car.speed\t5\n"
        "frame 420\n=Time.frameCount\t420\n=prefs Coin\tint 5\n-prefs Name\n";

    testing_support::TempFolder folder("journal");
    const auto file = folder / "drive.txt.state";
    {
        app::StateJournalWriter writer(file);
        for (const auto& point : points) writer.Write(point.frame, point.entries);
    }
    EXPECT_EQ(FileText(file), expected);
    for (const auto& point : points) {
        std::string error;
        const auto read = app::ReadJournalAt(file, point.frame, error);
        ASSERT_TRUE(read) << point.frame << ": " << error;
        EXPECT_EQ(Text(*read), Text(point.entries)) << "frame " << point.frame;
    }
    std::string error;
    EXPECT_FALSE(app::ReadJournalAt(file, 61, error));
    EXPECT_EQ(error, file.string() + " holds no values for frame 61");
}

}  // namespace
