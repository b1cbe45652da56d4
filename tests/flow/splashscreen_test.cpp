// The splash: the logo's fade in scaled time and the hand-over to the start menu.
#include <gtest/gtest.h>

#include "flow/splashscreen.h"
#include "garage_fixture.h"

namespace flow_test {
namespace {

// Builds a small canvas in code, runs the engine frame by frame, and compares the logo's alpha and
// the active flags of the splash and menu objects with what the splash should show by then. SetUp
// registers the components and loads the scene, and the scene's factory refills the shared logo,
// splash and menu references as it builds. RunUntil moves the clock forward and Alpha samples the
// result. The last test loads a second scene of its own, which refills only the menu.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFlowComponents(ComponentRegistry::Instance());
        scenes->Add("Splash", [this] {
            auto canvas = std::make_shared<GameObject>("Canvas");
            auto splashObject = Child(canvas, "Splash");
            auto menuObject = Child(canvas, "StartMenu");
            menuObject->SetActive(false);
            logo = Attach<Image>(Child(splashObject, "Logo"));
            auto splashscreen = Attach<Splashscreen>(canvas);
            splashscreen->Splashimage = logo;
            splashscreen->Splash = splashObject->self();
            splashscreen->startmenu = menuObject->self();
            splash = splashObject->self();
            menu = menuObject->self();
            return std::vector<std::shared_ptr<GameObject>>{canvas};
        });
        engine.SetSceneSource(scenes);
        ASSERT_FALSE(engine.LoadSceneNow("Splash"));
    }
    // Runs frames at 60 a second until the scaled clock reads `seconds` since the scene opened.
    void RunUntil(double seconds) {
        while (Time::timeAsDouble() + 1e-9 < seconds) engine.Frame(1.0 / 60.0);
    }
    float Alpha() const { return logo->color.a; }

    runtime::Engine engine;
    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();
    Ref<Image> logo;
    Ref<GameObject> splash, menu;
};

TEST_F(SplashTest, LogoFadesInHoldsFadesOutThenTheStartMenuShows) {
    struct Moment {
        double seconds;
        float alpha;
        bool menuShown;
    };
    // In 1.5 s, held 2.5 s, out over 2.5 s, blank 2.5 s: the menu comes at 9 s.
    const Moment moments[] = {
        {0.0, 0.0f, false},  {0.75, 0.5f, false}, {1.5, 1.0f, false}, {3.9, 1.0f, false},
        {5.25, 0.5f, false}, {6.55, 0.0f, false}, {8.9, 0.0f, false}, {9.1, 0.0f, true},
    };
    // The moments must ascend, since the clock only runs forward. At 5.25 s the fade-out, begun at
    // 4 s, is 1.25 s into its 2.5 s, hence alpha 0.5.
    for (const Moment& moment : moments) {
        RunUntil(moment.seconds);
        SCOPED_TRACE("at " + std::to_string(moment.seconds) + " s");
        EXPECT_NEAR(Alpha(), moment.alpha, 0.03f);
        EXPECT_EQ(menu->activeSelf(), moment.menuShown);
        EXPECT_EQ(splash->activeSelf(), !moment.menuShown);
    }
}

TEST_F(SplashTest, PausedGameHoldsTheFade) {
    RunUntil(0.75);
    const float before = Alpha();
    Time::set_timeScale(0.0f);
    // Ten unscaled seconds, longer than the whole 9 s sequence, so a fade on unscaled time would
    // have reached the menu.
    for (int i = 0; i < 600; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Alpha(), before);
    EXPECT_FALSE(menu->activeSelf());
}

TEST_F(SplashTest, WithoutALogoTheStartMenuStillComes) {
    scenes->Add("Bare", [this] {
        auto canvas = std::make_shared<GameObject>("Canvas");
        auto menuObject = Child(canvas, "StartMenu");
        menuObject->SetActive(false);
        auto splashscreen = Attach<Splashscreen>(canvas);
        splashscreen->Splash = Child(canvas, "Splash")->self();
        splashscreen->startmenu = menuObject->self();
        menu = menuObject->self();
        return std::vector<std::shared_ptr<GameObject>>{canvas};
    });
    ASSERT_FALSE(engine.LoadSceneNow("Bare"));
    // The target is counted from this load, so the test does not depend on where the clock stands
    // after the first scene.
    const double opened = Time::timeAsDouble();
    RunUntil(opened + 9.1);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(LogLinesContaining("Splashscreen has no Splashimage"), 1);
}

}  // namespace
}  // namespace flow_test
