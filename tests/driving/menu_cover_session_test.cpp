// A menu that opens over the driving screen covers it: with the repair menu open, taps on
// the music panel and on the pause button under its backdrop reach neither, while the menu's
// own controls work; once it is closed, the screen under it answers again.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/torvel_process.h"

namespace driving_test {
namespace {

std::string Tap(int x, int y) {
    return "mouse move " + std::to_string(x) + " " + std::to_string(y) + "\nmouse down 0\nframes 1\nmouse up 0\n";
}

TEST(MenuCoverSession, AnOpenMenuTakesTheTapsMeantForTheScreenUnderIt) {
    struct Case {
        const char* scene;
        int mode;
        const char* musicPanel;
    };
    // Screen pixels, from the bottom left, on the 1920×1080 headless screen.
    const std::string musicClose = Tap(455, 704), pause = Tap(1829, 990), menuClose = Tap(1180, 460);
    for (const Case& c : {Case{"City1", 1, "/Canvas/MusicPanel"}, Case{"FreeRoam", 0, "/Canvas/RadioPanel"}}) {
        SCOPED_TRACE(c.scene);
        const std::string script = "load Garage\nframes 2\nprefs set int GameMode " + std::to_string(c.mode) +
                                   "\ncall Menumanager.downDestroy\nload " + c.scene + "\nseconds 0.6\n" +
                                   "call /DamageManager.OpenRepairMenu\nframes 1\n" + musicClose + pause +
                                   "frames 2\nexpect " + c.musicPanel + "#Animator.parameters[0].value == true\n" +
                                   "expect visible /Canvas/PauseMenu false\n" + menuClose +
                                   "frames 1\nexpect visible /Canvas/RepairMenu false\n" + pause +
                                   "frames 1\nexpect visible /Canvas/PauseMenu true\n";
        const auto outcome = app_test::RunShippedSession(script);
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

}  // namespace
}  // namespace driving_test
