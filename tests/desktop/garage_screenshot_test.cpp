// The shipped garage, played by the torvel command: paged to the next car, a purchase
// refused for want of coins, then a screenshot. Headless it draws offscreen; the window
// case runs on the display, or under xvfb-run when there is none (skipped without both).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "runtime/desktop/png_file.h"
#include "support/source_tree.h"
#include "support/temp_folder.h"
#include "tests/desktop/pixel_probe.h"

namespace {

namespace fs = std::filesystem;
using namespace desktop_test;

// The torvel command of the same build: <build>/app/torvel beside <build>/tests/.
fs::path TorvelBinary() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "torvel";
}

bool OnPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

class GarageScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir / "garage.txt") << "load Garage\n"
                                             "frames 3\n"
                                             "press /Canvas/CarSelection/NextButton\n"
                                             "frames 3\n"
                                             "press /Canvas/BuyPanel/BuyButton\n"
                                             "frames 2\n"
                                             "screenshot " + (dir / "shot.png").string() + "\n";
    }

    // Runs `torvel ARGS` with the content of this source tree; its exit code.
    int Torvel(const std::string& prefix, const std::string& args) {
        const fs::path binary = TorvelBinary();
        if (!fs::exists(binary)) return -1;
        // The child is a sanitizer build too: leaks inside system libraries are listed
        // in lsan.supp; ours still fail it.
        const std::string env = "LSAN_OPTIONS=suppressions=" + (testing_support::kSourceDir / "tests/desktop/lsan.supp").string() + " ";
        const std::string command = env + prefix + binary.string() + " --content " + testing_support::kContentDir.string() + " " + args +
                                    " --device " + (dir / "device").string() + " >" + (dir / "out.txt").string() + " 2>&1";
        return WEXITSTATUS(std::system(command.c_str()));
    }
    std::string Output() {
        std::ifstream in(dir / "out.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The second car (paint #6c8cd9, its body below the horizon, over the floor), the
    // coin label (yellow on the top right) and the white Persian message on its red box,
    // placed as the garage lays them out.
    void ExpectGarageVisible() {
        std::string error;
        const auto shot = runtime::desktop::ReadPng(dir / "shot.png", error);
        ASSERT_FALSE(shot.empty()) << error;
        const float sx = shot.width / 1920.0f, sy = shot.height / 1080.0f;
        auto area = [&](int x, int y, int w, int h) {
            return Area{static_cast<int>(x * sx), static_cast<int>(y * sy), static_cast<int>(w * sx), static_cast<int>(h * sy)};
        };
        const int scale = static_cast<int>(sx * sy * 100);  // pixel counts below are for 1920×1080, in hundredths
        EXPECT_GT(CountShadeOf(shot, 108, 140, 217, 0.02f, area(820, 600, 400, 80)), 100 * scale);
        EXPECT_GT(CountColour(shot, 240, 200, 70, 60, area(1580, 20, 300, 80)), scale);
        const Area message = area(520, 280, 880, 120);
        EXPECT_GT(CountColour(shot, 255, 255, 255, 40, message), 4 * scale);
        EXPECT_GT(CountColour(shot, 138, 43, 39, 30, message), 500 * scale);
    }

    testing_support::TempFolder folder{"garage"};
    const fs::path& dir = folder.path();
};

TEST_F(GarageScreenshot, HeadlessRunDrawsOffscreenWithNoDisplay) {
    ASSERT_TRUE(fs::exists(TorvelBinary())) << TorvelBinary();
    ASSERT_EQ(Torvel("env -u DISPLAY -u WAYLAND_DISPLAY ", "run " + (dir / "garage.txt").string()), 0) << Output();
    ExpectGarageVisible();
}

TEST_F(GarageScreenshot, PlayWindowDrivenByAScript) {
    ASSERT_TRUE(fs::exists(TorvelBinary())) << TorvelBinary();
    const char* display = std::getenv("DISPLAY");
    std::string prefix;
    if (!display || !*display) {
        if (!OnPath("xvfb-run")) GTEST_SKIP() << "no display and no xvfb-run";
        prefix = "xvfb-run -a -s '-screen 0 1280x1024x24' ";
    }
    ASSERT_EQ(Torvel(prefix, "play --size 960x540 --script " + (dir / "garage.txt").string()), 0) << Output();
    ExpectGarageVisible();
}

// Without any display SDL would fall back to a driver that shows nothing, and the game
// would play on unseen; the command says so and stops instead.
TEST_F(GarageScreenshot, PlayWithNoDisplayStopsAndSaysSo) {
    ASSERT_TRUE(fs::exists(TorvelBinary())) << TorvelBinary();
    for (const auto& card : {"/dev/dri/card0", "/dev/dri/card1"}) {
        if (access(card, R_OK | W_OK) == 0) GTEST_SKIP() << card << " could show the game without a display server";
    }
    const int code = Torvel("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ",
                            "play --size 960x540 --script " + (dir / "garage.txt").string());
    EXPECT_EQ(code, 2) << Output();
    EXPECT_NE(Output().find("torvel play: no display"), std::string::npos) << Output();
    EXPECT_FALSE(fs::exists(dir / "shot.png")) << "the session played unseen";
}

}  // namespace
