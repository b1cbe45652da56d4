// The window's libraries (SDL, GL, X11) come only with the desktop module: headless
// commands never map them, a session's first screenshot loads the module, and a command
// whose module is missing says so and exits 2 instead of crashing.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/torvel_process.h"

namespace {

using app_test::RunTorvel;
using testing_support::TempFolder;

// The loader names every object it maps, linked or opened later, on stderr.
constexpr const char* kListLoadedFiles = "LD_DEBUG=files";

bool Mapped(const std::string& loaderLog, const std::string& library) {
    return loaderLog.find("file=" + library) != std::string::npos;
}

TEST(DesktopModule, LoadsOnlyForTheCommandsThatDraw) {
    struct Case {
        const char* what;
        std::string arguments;
        bool draws;
    };
    TempFolder dir;
    dir.Write("garage.txt", "load Garage\nframes 2\n");
    dir.Write("shot.txt", "load Garage\nframes 2\nscreenshot shot.png\n");
    const std::string content = " --content '" + app_test::kShippedContent + "'";
    const Case cases[] = {
        {"a headless session", "run garage.txt" + content, false},
        {"the content check", "check" + content, false},
        {"the saved record", "prefs list --device device", false},
        {"a session's screenshot", "run shot.txt" + content, true},
    };
    for (const auto& c : cases) {
        const auto outcome = RunTorvel(c.arguments, dir.path(), kListLoadedFiles);
        EXPECT_EQ(outcome.code, 0) << c.what << '\n' << outcome.out;
        EXPECT_EQ(outcome.err.find("torvel_desktop.so [") != std::string::npos, c.draws) << c.what;
        // Drawing needs the window's libraries; nothing else may bring them in.
        for (const char* library : {"libSDL2", "libEGL"}) EXPECT_EQ(Mapped(outcome.err, library), c.draws) << c.what << ": " << library;
        if (!c.draws) {
            for (const char* library : {"libGL", "libOpenGL", "libX11", "libwayland"}) {
                EXPECT_FALSE(Mapped(outcome.err, library)) << c.what << ": " << library;
            }
        }
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot.png"));
}

TEST(DesktopModule, MissingModuleIsAClearErrorForPlayAndScreenshots) {
    TempFolder dir;
    // The command alone, without the module that sits beside it in the build.
    const auto lone = dir.path() / "torvel";
    std::error_code linked;
    std::filesystem::create_hard_link(TORVEL_BINARY, lone, linked);
    if (linked) std::filesystem::copy_file(TORVEL_BINARY, lone);
    dir.Write("shot.txt", "frames 1\nscreenshot shot.png\n");
    const auto play = RunTorvel("play", dir.path(), "", lone.string());
    EXPECT_EQ(play.code, 2);
    EXPECT_NE(play.err.find("torvel play: cannot load the desktop module"), std::string::npos) << play.err;
    const auto shot = RunTorvel("run shot.txt", dir.path(), "", lone.string());
    EXPECT_EQ(shot.code, 2);
    EXPECT_NE(shot.err.find("shot.txt:2: no offscreen rendering: cannot load the desktop module"), std::string::npos) << shot.err;
}

}  // namespace
