// Callback order, enabling, activation and destruction, seen through a recording component.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"

namespace {

using ::testing::ElementsAre;

// Records each lifecycle callback as "label.Callback" in a journal and compares it with the
// expected order. Tests build objects with Make, hand them to ActivateScene, and then drive time
// with Frame, clearing the journal to look at one stage at a time. The fixture points this global
// at its own journal before each test, since recorders have no other link to the fixture. Other
// tests cover deferred destruction, exceptions thrown in callbacks and object searches.
std::vector<std::string>* g_journal = nullptr;

class Recorder : public Behaviour {
public:
    std::string label;
    bool startSequence = false;

    void Note(const std::string& what) {
        // A callback that arrives after TearDown finds null here and is dropped.
        if (g_journal != nullptr) g_journal->push_back(label + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (startSequence) StartCoroutine(Sequence());
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // The part before co_await runs inside StartCoroutine, so step0 is noted before Start returns.
    // The rest resumes in the next frame, after the Update calls and before LateUpdate.
    Routine Sequence() {
        Note("step0");
        co_await NextFrame();
        Note("step1");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_journal = &journal;
    }
    void TearDown() override { g_journal = nullptr; }

    // Active and enabled are written through EngineAccess before the object joins a scene, so it
    // enters in that state. Assigning enabled on a live object would run OnEnable or OnDisable at
    // once.
    std::shared_ptr<GameObject> Make(const std::string& label, bool active = true, bool enabled = true,
                                     bool sequence = false) {
        auto object = std::make_shared<GameObject>(label);
        auto recorder = std::make_shared<Recorder>();
        recorder->label = label;
        recorder->startSequence = sequence;
        runtime::EngineAccess::EnabledValue(recorder->enabled) = enabled;
        object->AttachComponent(recorder);
        runtime::EngineAccess::ActiveSelf(*object) = active;
        return object;
    }
    Recorder& RecorderOf(const std::shared_ptr<GameObject>& object) { return *object->GetComponent<Recorder>(); }

    std::vector<std::string> journal;
    runtime::Engine engine;
};

TEST_F(LifecycleTest, FirstFrameRunsPhasesInDocumentedOrder) {
    auto a = Make("a", true, true, true);
    auto b = Make("b");
    engine.ActivateScene(Scene{"T", 0}, {a, b});
    // Each object gets Awake and OnEnable together before the next object wakes, so a's OnEnable
    // cannot count on b being awake.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));

    journal.clear();
    engine.Frame(0.02);  // exactly one fixed step
    // Start comes before the first fixed step, and a's coroutine reaches its first wait before b
    // starts.
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.step0", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                     "b.Update", "a.LateUpdate", "b.LateUpdate"));

    journal.clear();
    engine.Frame(0.02);
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.step1",
                                     "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, ChildrenRunDepthFirstInSceneOrder) {
    auto parent = Make("p");
    auto child = Make("c");
    auto sibling = Make("s");
    runtime::EngineAccess::AddChild(*parent, child);
    engine.ActivateScene(Scene{"T", 0}, {parent, sibling});
    // This frame gets the Start calls out of the way. Together both frames last 0.011, less than
    // one fixed step of 0.02, so no FixedUpdate shows up below.
    engine.Frame(0.01);
    journal.clear();
    engine.Frame(0.001);
    // A parent is followed by its children before the next root, and Update finishes for the whole
    // scene before any LateUpdate.
    EXPECT_THAT(journal, ElementsAre("p.Update", "c.Update", "s.Update", "p.LateUpdate", "c.LateUpdate", "s.LateUpdate"));
}

TEST_F(LifecycleTest, StartWaitsUntilTheBehaviourIsEnabled) {
    auto a = Make("a", true, /*enabled=*/false);
    engine.ActivateScene(Scene{"T", 0}, {a});
    engine.Frame(0.001);
    engine.Frame(0.001);
    // Awake depends only on the object being active, so a disabled behaviour still gets it, while
    // OnEnable and Start wait.
    EXPECT_THAT(journal, ElementsAre("a.Awake"));

    journal.clear();
    // The assignment itself runs OnEnable, without waiting for a frame. Start follows in the next
    // frame, ahead of Update.
    RecorderOf(a).enabled = true;
    EXPECT_THAT(journal, ElementsAre("a.OnEnable"));
    engine.Frame(0.001);
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));

    journal.clear();
    RecorderOf(a).enabled = false;
    RecorderOf(a).enabled = true;
    engine.Frame(0.001);
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate")) << "Start runs once";
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto parent = Make("p", /*active=*/false);
    auto child = Make("c");
    runtime::EngineAccess::AddChild(*parent, child);
    engine.ActivateScene(Scene{"T", 0}, {parent});
    engine.Frame(0.001);
    EXPECT_TRUE(journal.empty());
    // The child's own flag is on, but an inactive parent switches off everything below it.
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));
    journal.clear();
    // No frame runs between switching on and off, so Start is still pending here, and the next
    // frame must not deliver it.
    parent->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable"));
    journal.clear();
    engine.Frame(0.001);
    EXPECT_TRUE(journal.empty()) << "an inactive object gets no Start or Update";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadMissing) {
    auto a = Make("a");
    engine.ActivateScene(Scene{"T", 0}, {a});
    engine.Frame(0.001);
    Ref<GameObject> handle(a);
    Ref<Recorder> recorder = a->GetComponent<Recorder>();
    std::weak_ptr<GameObject> weak = a;
    // Dropping the local pointer leaves the scene as owner, since a Ref does not keep its object
    // alive. Otherwise the weak pointer below could never expire.
    a.reset();

    Object::Destroy(handle);
    EXPECT_TRUE(handle) << "still there until the frame ends";
    journal.clear();
    engine.Frame(0.001);
    // The object still takes part in the frame after Destroy was called, and OnDisable and
    // OnDestroy come last.
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(handle);
    // A handle to the component goes missing along with its object, and using it throws instead of
    // touching freed memory.
    EXPECT_FALSE(recorder);
    EXPECT_TRUE(weak.expired()) << "nothing keeps a destroyed object alive";
    EXPECT_THROW(recorder->Note("x"), MissingReferenceError);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    auto a = Make("a");
    engine.ActivateScene(Scene{"T", 0}, {a});
    Object::Destroy(Ref<GameObject>(a), 0.5f);
    // After 29 frames 29 / 60 = 0.483 seconds have passed, short of 0.5, and the 30th frame
    // reaches it. The test keeps its own pointer so that destroyed() can still be read afterwards.
    for (int i = 0; i < 29; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(a->destroyed());
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(a->destroyed());
}

// The target stays unset, so the call through it throws. The counter then stands at 1 after one
// Update, where a completed one would leave 2.
class Thrower : public Behaviour {
public:
    Ref<GameObject> target;
    int updates = 0;
    void Update() override {
        ++updates;
        target->SetActive(false);  // a missing reference: the rest of Update is skipped
        ++updates;
    }
};

TEST_F(LifecycleTest, ExceptionsAreLoggedWithComponentAndOperationAndTheFrameGoesOn) {
    auto broken = std::make_shared<GameObject>("Broken");
    auto thrower = std::make_shared<Thrower>();
    broken->AttachComponent(thrower);
    auto after = Make("after");
    engine.ActivateScene(Scene{"T", 0}, {broken, after});
    engine.Frame(0.001);

    EXPECT_EQ(thrower->updates, 1);
    // The exception ends only the Update that threw, and the next object still gets its own.
    EXPECT_THAT(journal, ::testing::Contains("after.Update"));
    // This is an ASSERT because the next line reads the first entry.
    ASSERT_EQ(runtime::LogSink::Instance().Lines().size(), 1u);
    const auto& line = runtime::LogSink::Instance().Lines()[0].text;
    EXPECT_THAT(line, ::testing::HasSubstr("MissingReferenceException"));
    EXPECT_THAT(line, ::testing::HasSubstr(".Update on \"Broken\""));
}

// Searches go by whether the object is active in the scene, not by whether the behaviour is
// enabled. Hence a is found although its recorder is disabled, and hidden is not.
TEST_F(LifecycleTest, FindsSkipInactiveObjectsButTypeFindsDisabledBehaviours) {
    auto a = Make("a", true, /*enabled=*/false);
    a->tag = "Manager";
    auto hidden = Make("hidden", /*active=*/false);
    hidden->tag = "Manager";
    engine.ActivateScene(Scene{"T", 0}, {a, hidden});

    EXPECT_TRUE(FindObjectOfType<Recorder>());
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Manager").size(), 1u);
    EXPECT_FALSE(GameObject::Find("hidden"));
    EXPECT_TRUE(GameObject::Find("a"));
    // Passing true includes inactive objects, and without it the same search finds nothing.
    EXPECT_TRUE(hidden->GetComponentInChildren<Recorder>(true));
    EXPECT_FALSE(hidden->GetComponentInChildren<Recorder>());
}

}  // namespace
