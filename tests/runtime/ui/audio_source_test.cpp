// Audio sources keep time headless: clips end, loop, pause; what started is recorded.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "runtime/ui/frame_services.h"
#include "runtime/ui/ui_components.h"

namespace {

// Steps an AudioSource through quarter-second engine frames and checks its playing time, its
// voices and the record of what was started. Clips carry only a name, a length and a load state,
// so no sound data is needed. The fixture puts one source on an object in an active scene; a test
// gives it a clip, starts it and runs frames, and the expected times are sums of 0.25 s.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds,
                                AudioClip::LoadState state = AudioClip::LoadState::Loaded) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = seconds;
    clip->loadState = state;
    return clip;
}

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::RegisterUiComponents(ComponentRegistry::Instance());
        runtime::AttachUiServices(engine, input, audio);
        speaker = std::make_shared<GameObject>("Speaker");
        auto component = std::make_shared<AudioSource>();
        // Off before the scene starts, so the source is silent until a test calls Play; the last
        // test turns it back on.
        component->playOnAwake = false;
        speaker->AttachComponent(component);
        source = component;
        engine.ActivateScene(Scene{"T", 0}, {speaker});
    }
    // Quarter-second frames keep the sums exact.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.25);
    }

    runtime::Engine engine;
    runtime::InputState input;
    runtime::AudioSystem audio;
    std::shared_ptr<GameObject> speaker;
    Ref<AudioSource> source;
};

TEST_F(Audio, ClipStopsAfterItsLengthUnlessLooping) {
    source->clip = Clip("horn", 1.0f);
    source->Play();
    // Three frames reach 0.75 s of the 1 s clip; the fourth reaches its end, which stops the
    // source and sets its time back to 0.
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->loop = true;
    source->Play();
    // Five frames are 1.25 s, so the looping clip has wrapped once and stands at 0.25 s.
    Frames(5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(Audio, PauseFreezesTimeAndUnPauseGoesOn) {
    source->clip = Clip("engine", 2.0f);
    source->Play();
    Frames(2);
    source->Pause();
    // Eight frames are 2 s, the clip's whole length, so a pause that went on counting could not
    // still read 0.5 s.
    Frames(8);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->UnPause();
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    // Sound is real time: a stopped game clock does not hold it.
    Time::set_timeScale(0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
}

TEST_F(Audio, ClipThatIsNotLoadedDoesNotPlay) {
    for (auto state : {AudioClip::LoadState::Unloaded, AudioClip::LoadState::Loading, AudioClip::LoadState::Failed}) {
        source->clip = Clip("song", 3.0f, state);
        source->Play();
        source->PlayOneShot(Clip("beep", 1.0f, state));
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(source->voices().empty());
    }
    EXPECT_TRUE(audio.played().empty());
}

TEST_F(Audio, OneShotIsRecordedAndLeavesTheClipAlone) {
    auto music = Clip("music", 10.0f);
    source->clip = music;
    source->set_volume(1.5f);  // clamps to 1
    Frames(1);
    source->PlayOneShot(Clip("coin", 0.5f), 0.5f);
    EXPECT_EQ(source->clip, music);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].clip, "coin");
    EXPECT_EQ(audio.played()[0].object, "Speaker");
    EXPECT_EQ(audio.played()[0].frame, 1);
    EXPECT_TRUE(audio.played()[0].oneShot);
    // The source's volume, clamped to 1, times the one-shot's 0.5; without the clamp it would be
    // 0.75.
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.5f);
    // The 0.5 s one-shot lasts two frames: its voice is still there after the first and gone after
    // the second.
    Frames(1);
    EXPECT_EQ(source->voices().size(), 1u);
    Frames(1);
    EXPECT_TRUE(source->voices().empty());
}

TEST_F(Audio, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    source->clip = Clip("radio", 5.0f);
    source->playOnAwake = true;
    // The scene already started with playOnAwake off, so the object is switched off and on to
    // enable the source afresh.
    speaker->SetActive(false);
    speaker->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    source->enabled = false;
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

}  // namespace
