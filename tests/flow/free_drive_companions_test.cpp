// The driving scenes' small components: the frame-rate counter, the camera's aspect lock,
// the festival ambience, and the objects that keep facing a target.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "flow/look.h"
#include "flow/look_at.h"
#include "flow/matsuri_sound_controller.h"
#include "flow/saved_record.h"
#include "flow/screen_resolution.h"
#include "flow/show_fps.h"
#include "garage_fixture.h"
#include "platform/engine/render/camera.h"
#include "runtime/audio/audio_system.h"
#include "runtime/input/input_state.h"

namespace flow_test {
namespace {

// One registered scene serves every test here: its factory calls whatever builder Open() stored
// last, so a test can load "Scene" several times with different contents.
class FreeDriveCompanionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFlowComponents(ComponentRegistry::Instance());
        storage.Install();
        // The lambda captures this and reads build at load time, not at registration. Open() must
        // therefore store the builder before it loads the scene.
        scenes->Add("Scene", [this] {
            auto root = std::make_shared<GameObject>("Root");
            build(root);
            return std::vector<std::shared_ptr<GameObject>>{root};
        });
        engine.SetSceneSource(scenes);
    }
    // The screen size outlives the engine, and the aspect test ends at 1024x768. Putting it back
    // keeps later tests independent of the order they run in.
    void TearDown() override { runtime::SetScreenSize(1920, 1080); }
    void Open(std::function<void(const std::shared_ptr<GameObject>&)> builder) {
        build = std::move(builder);
        ASSERT_FALSE(engine.LoadSceneNow("Scene"));
    }
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }

    runtime::Engine engine;
    TempFolder folder;
    runtime::Storage storage{folder.path()};
    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();
    std::function<void(const std::shared_ptr<GameObject>&)> build;
};

TEST_F(FreeDriveCompanionsTest, FrameCounterShowsTheSmoothedRateTakenUpward) {
    Ref<showFPS> counter;
    Ref<Text> label;
    Open([&](const std::shared_ptr<GameObject>& root) {
        counter = Attach<showFPS>(root);
        label = Attach<Text>(Child(root, "Fps"));
        counter->fpsText = label;
    });
    // From its start at 0 the smoothed time creeps up on exactly 1/60 s and stops a
    // rounding step short of it: 60.000004 frames a second, shown as 61.
    Frames(600);
    EXPECT_LT(counter->deltaTime, 1.0f / 60.0f);
    EXPECT_EQ(label->text, "61");

    // One frame of a tenth of a second moves the smoothed time only a tenth of the way
    // there: to just under 0.025 s, 41 frames a second, not 10.
    const float before = counter->deltaTime;
    Frames(1, 0.1);
    EXPECT_NEAR(counter->deltaTime, before + (0.1f - before) * 0.1f, 1e-6f);
    EXPECT_EQ(label->text, "41");
    // The smoothed time falls back by a tenth of its distance to 1/60 s: from about 0.025 to
    // 0.02417 s, which is 41.4 frames a second, taken upward to 42.
    Frames(1);
    EXPECT_EQ(label->text, "42") << "and the next normal frame starts it back";

    struct Case {
        const char* name;
        double frameSeconds;
        float timeScale;
        const char* shown;
    };
    const Case cases[] = {
        {"59.2 frames a second", 1.0 / 59.2, 1.0f, "60"},
        {"paused, the phone's rate still shows", 1.0 / 29.5, 0.0f, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At a time scale of 0 the scaled frame time is 0 as well, so the 30 expected for the
        // paused case has to come from unscaled time.
        Time::set_timeScale(c.timeScale);
        // Each frame leaves nine tenths of the distance to the new rate, so after 600 frames
        // nothing of the previous case is left in the figure.
        Frames(600, c.frameSeconds);
        EXPECT_EQ(label->text, c.shown);
    }
    // The last case leaves the scale at 0, and it is static state that the next test would
    // otherwise inherit.
    Time::set_timeScale(1.0f);
}

TEST_F(FreeDriveCompanionsTest, CameraAspectIsTwoWhateverTheScreen) {
    Ref<Camera> camera;
    Open([&](const std::shared_ptr<GameObject>& root) {
        camera = Attach<Camera>(Child(root, "Main Camera"));
        Attach<ScreenResolution>(root)->MainCamera = camera;
    });
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        runtime::SetScreenSize(width, height);
        // From the second pass on the camera still holds the 2.0 of the pass before. Resetting it
        // to the screen's own ratio, 1.78 or 1.33, shows that the 2.0 below was written again
        // within one frame.
        camera->ResetAspect();
        EXPECT_NEAR(camera->aspect(), static_cast<float>(width) / static_cast<float>(height), 1e-5f);
        Frames(1);
        EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    }
}

// Both a surplus and a shortage of clips are covered: clips past the fourth stay silent, and with
// two the component complains but still plays those it has.
TEST_F(FreeDriveCompanionsTest, FestivalSoundsPlayOnlyTheFirstFourClipsEveryThreeToTenSeconds) {
    struct Case {
        const char* name;
        int clips;
        std::set<std::string> played;
        int errors;
    };
    const Case cases[] = {
        {"six clips", 6, {"Clip0", "Clip1", "Clip2", "Clip3"}, 0},
        {"two clips", 2, {"Clip0", "Clip1"}, 1},
    };
    // At a tenth of a second per frame, waits of 3 to 10 seconds are 30 to 100 frames, and ten
    // minutes pass in 6000 frames.
    constexpr double kFrame = 0.1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::LogSink::Instance().Clear();
        runtime::AudioSystem audio;
        Open([&](const std::shared_ptr<GameObject>& root) {
            auto source = Attach<AudioSource>(root);
            source->playOnAwake = false;
            auto festival = Attach<MatsuriSoundController>(root);
            for (int i = 0; i < c.clips; ++i) {
                auto clip = std::make_shared<AudioClip>();
                clip->name = "Clip" + std::to_string(i);
                clip->length = 1.0f;
                festival->MatsuriSounds.push_back(clip);
            }
        });
        const int openedAt = Time::frameCount();
        Frames(6000, kFrame);  // ten minutes

        const auto& plays = audio.played();
        // Gaps of at most 10.1 s fit at least 59 times into 600 s, so 50 leaves room however long
        // the waits turn out.
        ASSERT_GT(plays.size(), 50u);
        EXPECT_EQ(plays.front().frame, openedAt + 1) << "the first clip plays as soon as time has passed";
        std::set<std::string> clips;
        for (size_t i = 0; i < plays.size(); ++i) {
            clips.insert(plays[i].clip);
            EXPECT_TRUE(plays[i].oneShot);
            if (i == 0) continue;
            const double gap = (plays[i].frame - plays[i - 1].frame) * kFrame;
            EXPECT_GE(gap, 3.0 - 1e-6);
            // A wait can run out between two frames, and the clip then starts on the following
            // one. The upper bound therefore allows one frame more than 10 s.
            EXPECT_LE(gap, 10.0 + kFrame + 1e-6);
        }
        // Comparing whole sets checks both directions: with six clips, Clip4 and Clip5 must not
        // turn up, and each of the first four must have been heard.
        EXPECT_EQ(clips, c.played);
        // The shortage is logged once in the ten minutes, not again with each clip played.
        EXPECT_EQ(LogLinesContaining("clips; it wants 4"), c.errors);
    }
}

TEST_F(FreeDriveCompanionsTest, LookFacesTheCarEveryFrame) {
    Ref<look> sign;
    Ref<GameObject> carObject;
    Open([&](const std::shared_ptr<GameObject>& root) {
        sign = Attach<look>(Child(root, "Sign"));
        carObject = Child(root, "Car")->self();
        sign->car = carObject->transform().SelfAs<Transform>();
    });
    for (const Vector3& at : {Vector3(10.0f, 0.0f, 10.0f), Vector3(-5.0f, 2.0f, 0.0f)}) {
        carObject->transform().set_position(at);
        Frames(1);
        // The sign stands at the origin, so the direction to the car is simply the car's position,
        // normalized. The second position lies on another side, so turning once at the start would
        // not pass.
        EXPECT_LT((sign->transform().forward() - at.normalized()).magnitude(), 1e-4f);
    }
}

TEST_F(FreeDriveCompanionsTest, ArrowPointsAtTheCurrentLevelsStation) {
    // The arrow stays at the origin, so each station lies along one axis and the expected facing
    // is that axis: level 1 picks (50, 0, 0) and faces (1, 0, 0).
    const Vector3 stations[] = {Vector3(0.0f, 0.0f, 50.0f), Vector3(50.0f, 0.0f, 0.0f), Vector3(-50.0f, 0.0f, 0.0f)};
    struct Case {
        int level;
        Vector3 facing;
        int errors;
    };
    // A level without a station keeps the target the scene gave the arrow.
    const Case cases[] = {{1, Vector3(1.0f, 0.0f, 0.0f), 0}, {2, Vector3(-1.0f, 0.0f, 0.0f), 0}, {7, Vector3(0.0f, 0.0f, 1.0f), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("LevelID " + std::to_string(c.level));
        runtime::LogSink::Instance().Clear();
        // Saved before the scene opens, because levelId is checked straight after the load, with
        // no frame in between.
        Prefs::SetInt(saved_record::kLevel, c.level);
        Ref<LookAt> arrow;
        Open([&](const std::shared_ptr<GameObject>& root) {
            arrow = Attach<LookAt>(Child(root, "Arrow"));
            for (int i = 0; i < 3; ++i) {
                auto station = Child(root, "Station" + std::to_string(i));
                station->transform().set_position(stations[i]);
                arrow->Station.push_back(station->self());
            }
            // Station 0 is the scene's own target and lies straight ahead on z. Level 7 is past
            // the three stations and must keep it, while levels 1 and 2 must turn away from it.
            arrow->target = arrow->Station[0]->transform().SelfAs<Transform>();
        });
        EXPECT_EQ(arrow->levelId, c.level);
        Frames(2);
        EXPECT_LT((arrow->transform().forward() - c.facing).magnitude(), 1e-4f);
        EXPECT_EQ(LogLinesContaining("LookAt has no Station for level"), c.errors);
    }
}

}  // namespace
}  // namespace flow_test
