// Scene changes: survivors, reloads, background loads and loads requested mid-frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/base/log_sink.h"
#include "support/code_scenes.h"

namespace {

// Drives an engine over two scenes built in code and checks what survives when one replaces the
// other. The tests start in Garage and then ask for another scene directly, from an Update, or as
// a background operation, stepping frames by hand so the moment of the switch is known. Objects
// from MakeObject carry a Counter, whose updates and value show whether an object is still the
// same one. Awakes are counted in this global because the count must outlast unloaded objects.
// LoadSceneNow returns an error on refusal, so ASSERT_FALSE means the load went through.
int g_awakes = 0;

class Counter : public Behaviour {
public:
    int updates = 0;
    int value = 0;
    Ref<GameObject> other;
    void Awake() override { ++g_awakes; }
    void Update() override { ++updates; }
};

class Loader : public Behaviour {
public:
    std::string target;
    void Update() override {
        // The exchange empties target while handing its text over, so setting it once makes one
        // request. Without that, a Loader that was still alive in the next frame would ask again.
        if (!target.empty()) SceneManager::LoadScene(std::exchange(target, {}));
    }
};

std::shared_ptr<GameObject> MakeObject(const std::string& name, const std::string& tag = "Untagged") {
    auto object = std::make_shared<GameObject>(name);
    object->tag = tag;
    object->AttachComponent(std::make_shared<Counter>());
    return object;
}

class SceneSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is global and would otherwise carry over from a test run earlier in the same
        // process.
        g_awakes = 0;
        scenes->Add("Garage", [] {
            auto carrier = MakeObject("Carrier", "All_Cars");
            auto car = MakeObject("Car");
            runtime::EngineAccess::AddChild(*carrier, car);
            auto menu = MakeObject("Menu", "Manager");
            menu->AttachComponent(std::make_shared<Loader>());
            // Only roots are listed. The car is reached through its carrier, so this scene wakes
            // three Counters: carrier, car and menu.
            return std::vector{carrier, menu};
        });
        scenes->Add("City1", [] { return std::vector{MakeObject("Road")}; });
        engine.SetSceneSource(scenes);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
    }

    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();
    runtime::Engine engine;
};

TEST_F(SceneSwitchTest, SurvivorOutlivesASceneChangeAndAReload) {
    ASSERT_FALSE(engine.LoadSceneNow("Garage"));
    auto carrier = GameObject::FindWithTag("All_Cars");
    auto counter = carrier->GetComponent<Counter>();
    counter->value = 42;
    counter->other = GameObject::Find("Menu");
    Object::DontDestroyOnLoad(carrier);
    Frames(2);
    const int awakesBefore = g_awakes;
    const int updatesBefore = counter->updates;

    // A string of digits picks the scene by build index. Scenes are numbered in the order they
    // were added, so Garage is 0 and City1 is 1.
    ASSERT_FALSE(engine.LoadSceneNow("1"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "City1");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->value, 42) << "keeps its state";
    EXPECT_FALSE(counter->other) << "its reference into the unloaded scene reads missing";
    // Three objects woke in Garage, so the total goes from 3 to 4. Waking the carrier and its car
    // again would make it 6.
    EXPECT_EQ(g_awakes, awakesBefore + 1) << "only the new scene's object woke";
    EXPECT_TRUE(GameObject::FindWithTag("All_Cars"));
    EXPECT_TRUE(GameObject::Find("Car"));
    // The three are the carrier, its child car, which survives along with it, and the new Road.
    // The menu went with Garage.
    EXPECT_EQ(FindObjectsOfType<Counter>().size(), 3u);
    Frames(1);
    EXPECT_EQ(counter->updates, updatesBefore + 1) << "no second Start, keeps updating";

    ASSERT_FALSE(engine.LoadSceneNow("City1"));  // reload
    EXPECT_TRUE(counter);
    // Still three: the reload drops the old Road and builds another, while the survivors are
    // neither lost nor doubled.
    EXPECT_EQ(FindObjectsOfType<Counter>().size(), 3u);
}

TEST_F(SceneSwitchTest, OnlyRootObjectsCanSurvive) {
    ASSERT_FALSE(engine.LoadSceneNow("Garage"));
    Object::DontDestroyOnLoad(GameObject::Find("Car"));
    EXPECT_TRUE(runtime::LogSink::Instance().Contains("only works for root"));
    ASSERT_FALSE(engine.LoadSceneNow("City1"));
    // The refused call leaves the car an ordinary child, so it goes when its carrier is unloaded.
    EXPECT_FALSE(GameObject::Find("Car"));
}

TEST_F(SceneSwitchTest, UnknownSceneIsRefusedAndTheOldSceneStays) {
    ASSERT_FALSE(engine.LoadSceneNow("Garage"));
    auto error = engine.LoadSceneNow("Nowhere");
    ASSERT_TRUE(error);
    EXPECT_THAT(*error, ::testing::HasSubstr("Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
}

TEST_F(SceneSwitchTest, LoadRequestedDuringAFrameTakesEffectAtItsEnd) {
    ASSERT_FALSE(engine.LoadSceneNow("Garage"));
    Frames(1);
    auto menu = GameObject::Find("Menu");
    menu->GetComponent<Loader>()->target = "City1";
    // Kept from before the switch, so that it can show afterwards that the menu was really
    // unloaded.
    auto counter = menu->GetComponent<Counter>();
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "City1");
    EXPECT_FALSE(counter);
}

TEST_F(SceneSwitchTest, LoadKeepsTheTimeScale) {
    ASSERT_FALSE(engine.LoadSceneNow("Garage"));
    Time::set_timeScale(0.0f);
    ASSERT_FALSE(engine.LoadSceneNow("City1"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(SceneSwitchTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_FALSE(engine.LoadSceneNow("Garage"));
    auto operation = SceneManager::LoadSceneAsync(1);
    operation->allowSceneActivation = false;
    std::vector<float> progress;
    int frames = 0;
    // An exact comparison works because progress stops at 0.9f itself. The limit of 30 frames ends
    // the loop if that value never comes, and the assertion after it then fails.
    while (operation->progress != 0.9f && frames < 30) {
        Frames(1);
        ++frames;
        progress.push_back(operation->progress);
    }
    ASSERT_EQ(operation->progress, 0.9f) << "reached within 30 frames";
    EXPECT_GT(progress.size(), 2u) << "progress is spread over frames";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The first frame must already show some progress.
    EXPECT_GT(progress.front(), 0.0f);

    Frames(10);
    EXPECT_EQ(operation->progress, 0.9f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");

    operation->allowSceneActivation = true;
    // A single frame is enough to activate, since the loading was finished while the operation was
    // held.
    Frames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(operation->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "City1");
}

class AwaitsLoad : public Behaviour {
public:
    bool resumed = false;
    float seenProgress = 0.0f;
    Routine Go() {
        auto operation = SceneManager::LoadSceneAsync("City1");
        co_await operation;
        resumed = true;
        // Read after the await, so it shows that the sequence resumes with the operation complete
        // and not while it is held at 0.9.
        seenProgress = operation->progress;
    }
};

TEST_F(SceneSwitchTest, SequenceOnASurvivorAwaitsABackgroundLoad) {
    ASSERT_FALSE(engine.LoadSceneNow("Garage"));
    auto holder = GameObject::Create("Holder");
    auto waiter = holder->AddComponent<AwaitsLoad>();
    // The holder has to outlive Garage: a sequence ends with its owner, so without this the switch
    // would end the wait before resumed is set.
    Object::DontDestroyOnLoad(holder);
    waiter->StartCoroutine(waiter->Go());
    Frames(30);
    EXPECT_TRUE(waiter->resumed);
    EXPECT_EQ(waiter->seenProgress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "City1");
}

}  // namespace
