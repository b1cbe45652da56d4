// Start-up of the scenes run by GameplayManager: sound on, and the manager's car let go
// 0.3 s after the scene opens.
#include <gtest/gtest.h>

#include "flow/current_car.h"
#include "flow/torvel2_wait.h"
#include "garage_fixture.h"
#include "platform/engine/physics.h"

namespace flow_test {
namespace {

// Stands in for GameplayManager: holds its car's body until FixCarSpeed() lets it go.
class HeldCar : public Behaviour, public HeldCarRelease {
public:
    // Must be set before FixCarSpeed runs, which uses it unchecked; the scene's factory links it.
    Ref<Rigidbody> RD;
    // Counts the calls, because a second release would leave isKinematic false and so not show on
    // the body.
    int releases = 0;
    void FixCarSpeed() override {
        RD->isKinematic = false;
        ++releases;
    }
    static void Describe(TypeBuilder<HeldCar>& t) { t.Op("FixCarSpeed", &HeldCar::FixCarSpeed); }
};

class Torvel2WaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFlowComponents(ComponentRegistry::Instance());
        ComponentRegistry::Instance().Add<HeldCar>("HeldCar");
        scenes->Add("Level", [this] {
            auto root = std::make_shared<GameObject>("Level");
            auto carObject = Child(root, "Car");
            body = Attach<Rigidbody>(carObject);
            body->isKinematic = true;
            manager = Attach<HeldCar>(root);
            manager->RD = body;
            sound = Attach<AudioSource>(Child(root, "Sound"));
            sound->playOnAwake = false;
            sound->mute = true;
            auto wait = Attach<Torvel2Wait>(root);
            // The flag is read while the scene is being built, so a test that wants no manager
            // must clear it before LoadSceneNow.
            if (linked) wait->gameplaymaanager = manager;
            return std::vector<std::shared_ptr<GameObject>>{root};
        });
        engine.SetSceneSource(scenes);
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
    }

    bool linked = true;
    runtime::Engine engine;
    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();
    Ref<Rigidbody> body;
    Ref<HeldCar> manager;
    Ref<AudioSource> sound;
};

TEST_F(Torvel2WaitTest, UnmutesAtOnceAndReleasesTheCarOnceAfterThreeTenths) {
    ASSERT_FALSE(engine.LoadSceneNow("Level"));
    // No frame has run since the load, so the unmuting has to happen during the load itself.
    EXPECT_FALSE(sound->mute);
    // 17 frames come to about 0.283 s, just short of the 0.3 s wait.
    Frame(17);
    EXPECT_TRUE(body->isKinematic);
    Frame();
    EXPECT_FALSE(body->isKinematic) << "0.3 s at 60 frames a second is the 18th frame";
    // One more second gives a repeating release the time to show up in the count.
    Frame(60);
    EXPECT_EQ(manager->releases, 1);
}

TEST_F(Torvel2WaitTest, WithoutAManagerItSaysTheCarStaysHeld) {
    linked = false;
    ASSERT_FALSE(engine.LoadSceneNow("Level"));
    // Half a second, well past the 0.3 s at which a linked manager would have let the car go.
    Frame(30);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(LogLinesContaining("Torvel2Wait has no gameplaymaanager; its car stays held"), 1);
}

}  // namespace
}  // namespace flow_test
