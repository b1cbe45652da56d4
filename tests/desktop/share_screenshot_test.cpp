// The garage's share buttons played by the torvel command, headless: the shot lands in the
// picture folder under the local time's name, as a PNG of the frame, and the gallery
// broadcast and the share sheet carry its phone path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <fstream>

#include "runtime/desktop/png_file.h"
#include "support/source_tree.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Follows the running test's own executable link and climbs two folders, so a test at /b/tests/t
// finds /b/app/torvel whatever the working directory. If the link can't be read, the result is the
// relative path app/torvel.
fs::path TorvelBinary() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "torvel";
}

class ShareScreenshot : public ::testing::Test {
protected:

    // Writes the script, plays it in a child process and returns that process's exit code,
    // unpacked from the wait status of std::system: an exit code of 1 arrives as 256.
    int Run(const std::string& script) {
        // The unnamed stream closes at the end of this statement, so the script is on disk before
        // the command opens it.
        std::ofstream(dir / "session.txt") << script;
        const std::string env = "LSAN_OPTIONS=suppressions=" + (testing_support::kSourceDir / "tests/desktop/lsan.supp").string() + " ";
        // Standard output is redirected before 2>&1, so errors land in out.txt too; the other
        // order would leave them on the test's own stderr.
        const std::string command = env + "env -u DISPLAY -u WAYLAND_DISPLAY " + TorvelBinary().string() + " run " +
                                    (dir / "session.txt").string() + " --content " + testing_support::kContentDir.string() + " --device " +
                                    (dir / "device").string() + " >" + (dir / "out.txt").string() + " 2>&1";
        return WEXITSTATUS(std::system(command.c_str()));
    }
    // Call after Run, which overwrites out.txt each time; a missing file reads as an empty string.
    std::string Output() {
        std::ifstream in(dir / "out.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Must stay above dir, which is initialised from it: members are built in declaration order.
    testing_support::TempFolder folder{"share"};
    const fs::path& dir = folder.path();
};

TEST_F(ShareScreenshot, TwoSharesInARowLandInThePictureFolderAndOnTheShareSheet) {
    const std::string gallery = "/mnt/sdcard/Pictures/Pelmora/";
    // The second name follows from the clock: 14:05:09, half a second of frames, then 3 seconds
    // make about 14:05:12.5, and names keep whole seconds. The broadcast's address has one slash
    // after "file:", the share stream's has three.
    ASSERT_EQ(Run("load Garage\n"
                  "frames 2\n"
                  "clock 2026-02-03 14:05:09\n"
                  "press /Canvas/ShareGarageButton\n"
                  "frames 30\n"
                  "screenshot " + (dir / "frame.png").string() + "\n"
                  "expect Android.broadcasts.length == 1\n"
                  "expect Android.broadcasts[0].action == ACTION_MEDIA_SCANNER_SCAN_FILE\n"
                  "expect Android.broadcasts[0].data == file:" + gallery + "Pelmora2026-0203-1405-09.png\n"
                  "expect Android.intents.length == 1\n"
                  "expect Android.intents[0].action == ACTION_SEND\n"
                  "expect Android.intents[0].type == image/png\n"
                  "expect Android.intents[0].stream == file://" + gallery + "Pelmora2026-0203-1405-09.png\n"
                  // The profile's share, a few seconds later: a second picture, the temporary file gone.
                  "press /Canvas/ProfileButton\n"
                  "seconds 3\n"
                  "press /Canvas/ProfilePanel/ShareProfileButton\n"
                  "frames 30\n"
                  "expect Android.intents.length == 2\n"
                  "expect Android.intents[1].stream == file://" + gallery + "Pelmora2026-0203-1405-12.png\n"),
              0)
        << Output();
    // The share sheet's text, as the outbox keeps it.
    std::ifstream text(dir / "device/outbox/share-1.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}),
              "ماشین جدید من در بازی پلمورا رو ببین\nلینک دانلود بازی:\n"
              "http://dl.velmont.example/traffic/getPelmora.php?ad=ShareGarage");
    // The device folder stands in for the phone's root, so this is the gallery path above as seen
    // on the host.
    const fs::path pictures = dir / "device/mnt/sdcard/Pictures/Pelmora";
    EXPECT_TRUE(fs::exists(pictures / "Pelmora2026-0203-1405-12.png"));
    EXPECT_FALSE(fs::exists(dir / "device/data/data/com.Velmont.Torvel2/files/Pelmora.png")) << "moved, not copied";

    std::string error;
    const auto shot = runtime::desktop::ReadPng(pictures / "Pelmora2026-0203-1405-09.png", error);
    ASSERT_FALSE(shot.empty()) << error;
    const auto frame = runtime::desktop::ReadPng(dir / "frame.png", error);
    ASSERT_FALSE(frame.empty()) << error;
    EXPECT_EQ(shot.width, 1920);
    EXPECT_EQ(shot.height, 1080);
    // Equal sizes let one index walk both images below.
    ASSERT_EQ(shot.pixels.size(), frame.pixels.size());
    // The limit for 1920 by 1080 is 2,073,600 / 50 = 41,472 pixels, or 2%.
    size_t differing = 0;
    for (size_t i = 0; i < shot.pixels.size(); i += 4) {
        // Sums the differences of the first three channels and leaves out the fourth. Three
        // differences of 8 make 24 and still match; 25 counts as differing.
        if (std::abs(shot.pixels[i] - frame.pixels[i]) + std::abs(shot.pixels[i + 1] - frame.pixels[i + 1]) +
                std::abs(shot.pixels[i + 2] - frame.pixels[i + 2]) > 24) {
            ++differing;
        }
    }
    // The same garage screen; only the turning car has moved on in the half second since.
    EXPECT_LT(differing, shot.pixels.size() / 4 / 50) << "the shot is the frame the player saw";
}

}  // namespace
