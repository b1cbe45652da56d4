// Timed sequences: waits in scaled and real time, stopping, and failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"

namespace {

// Records which step of a sequence ran in which frame, so that the tests can check waiting,
// stopping and failing by frame number. A test starts one of Timer's routines, steps the engine in
// frames of 1/60 s and looks the labels up with FrameOf. The fixture has already run one frame, so
// a sequence started at the top of a test begins at frame 1, and a wait of n frames ends at frame
// n + 1. Two further tests cover the clock's fixed steps and the random number ranges.
class Timer : public Behaviour {
public:
    std::vector<std::pair<std::string, int>> marks;  // label, frame

    void Mark(const std::string& label) { marks.emplace_back(label, Time::frameCount()); }

    Routine Scaled(float seconds) {
        Mark("scaled-begin");
        co_await Wait(seconds);
        Mark("scaled-end");
    }
    Routine Real(float seconds) {
        co_await WaitRealtime(seconds);
        Mark("real-end");
    }
    // The label is taken by value because the sequence lives on after the call that made it. A
    // reference to the caller's temporary string would dangle at the first resume.
    Routine Forever(std::string label) {
        for (;;) {
            Mark(label);
            co_await NextFrame();
        }
    }
    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine Outer() {
        Mark("outer-begin");
        // Outer stays suspended until Inner has finished, so the two end marks always come in the
        // order inner, outer.
        co_await Inner();
        Mark("outer-end");
    }
    Routine Inner() {
        co_await Wait(0.05f);
        Mark("inner-end");
    }
    // The sequence keeps only the pointer and reads through it on later frames, so the flag must
    // live until the wait ends.
    Routine UntilFlag(const bool* flag) {
        co_await Until([flag] { return *flag; });
        Mark("until-end");
    }
    Routine StopsItself() {
        Mark("self-stop");
        // The call is made from inside the sequence it stops. The code runs on to the next
        // co_await, and the suspended sequence is never resumed from there.
        StopAllCoroutines();
        co_await NextFrame();
        Mark("never");
    }

    // Gives the frame of the first mark with this label, even if it was marked repeatedly, or -1
    // if that point was never reached.
    int FrameOf(const std::string& label) const {
        for (const auto& [name, frame] : marks) {
            if (name == label) return frame;
        }
        return -1;
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = std::make_shared<GameObject>("Timer");
        timer = std::make_shared<Timer>();
        object->AttachComponent(timer);
        engine.ActivateScene(Scene{"T", 0}, {object});
        // Brings the frame count to 1 and the time to 1/60 s, the starting point of the frame
        // numbers expected below.
        engine.Frame(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    static constexpr double kFrame = 1.0 / 60.0;
    runtime::Engine engine;
    std::shared_ptr<GameObject> object;
    std::shared_ptr<Timer> timer;
};

TEST_F(SequenceTest, StartingRunsTheFirstStepAtOnce) {
    timer->StartCoroutine(timer->Scaled(0.4f));
    ASSERT_EQ(timer->marks.size(), 1u);
    EXPECT_EQ(timer->marks[0].second, 1) << "ran inside the call, before any frame";
}

TEST_F(SequenceTest, ScaledWaitEndsInTheFirstFrameAtOrPastItsDeadline) {
    timer->StartCoroutine(timer->Scaled(0.4f));  // at frame 1, t = 1/60
    // 0.4 s is 24 frames, so the deadline is frame 25. These 23 frames stop at frame 24, one short
    // of it.
    Frames(23);
    EXPECT_EQ(timer->FrameOf("scaled-end"), -1);
    Frames(1);
    EXPECT_EQ(timer->FrameOf("scaled-end"), 25) << "24 frames of 1/60 s after the start";
}

TEST_F(SequenceTest, TimeScaleZeroFreezesScaledWaitsButNotRealTimeWaits) {
    timer->StartCoroutine(timer->Scaled(0.1f));
    timer->StartCoroutine(timer->Real(0.1f));
    Time::set_timeScale(0.0f);
    // Both waits began at frame 1. The real one needs 0.1 s, or 6 frames, and ends at frame 7,
    // while the scaled one gets no time at all up to frame 121.
    Frames(120);
    EXPECT_EQ(timer->FrameOf("scaled-end"), -1);
    EXPECT_EQ(timer->FrameOf("real-end"), 7) << "6 frames of real time";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);

    Time::set_timeScale(1.0f);
    Frames(6);
    // The whole 0.1 s was still to be waited: 121 + 6 = 127.
    EXPECT_EQ(timer->FrameOf("scaled-end"), 127);
}

TEST_F(SequenceTest, StopAllAndDeactivationEndSequences) {
    timer->StartCoroutine(timer->Forever("a"));
    Frames(2);
    timer->StopAllCoroutines();
    const size_t afterStop = timer->marks.size();
    Frames(3);
    EXPECT_EQ(timer->marks.size(), afterStop);

    timer->StartCoroutine(timer->Forever("b"));
    // The sequence marked "b" once when it started. Switching the object off and straight on
    // again, with no frame between, still ends it, and activation does not bring it back.
    object->SetActive(false);
    object->SetActive(true);
    const size_t afterDeactivate = timer->marks.size();
    Frames(3);
    EXPECT_EQ(timer->marks.size(), afterDeactivate) << "deactivation ended it";
    EXPECT_EQ(engine.scheduler().running(), 0u);
}

TEST_F(SequenceTest, DisablingTheBehaviourLetsSequencesRun) {
    timer->StartCoroutine(timer->Forever("a"));
    timer->enabled = false;
    Frames(2);
    // One mark from the start at frame 1 and one each from frames 2 and 3: disabling the behaviour
    // does not stop its sequences, as deactivating the object does.
    EXPECT_EQ(timer->marks.size(), 3u);
}

TEST_F(SequenceTest, InactiveObjectCannotStartASequence) {
    object->SetActive(false);
    timer->StartCoroutine(timer->Forever("a"));
    // Calling Forever only creates the sequence. Its body first runs inside StartCoroutine, so a
    // refused start leaves no mark.
    EXPECT_TRUE(timer->marks.empty());
    EXPECT_TRUE(runtime::LogSink::Instance().Contains("inactive"));
}

TEST_F(SequenceTest, StopCoroutineEndsOnlyThatOne) {
    auto first = timer->StartCoroutine(timer->Forever("a"));
    timer->StartCoroutine(timer->Forever("b"));
    timer->StopCoroutine(first);
    Frames(1);
    // "a" was marked once at its start and then stopped. "b" was marked at its start and again in
    // the one frame that followed.
    EXPECT_EQ(std::count_if(timer->marks.begin(), timer->marks.end(), [](auto& m) { return m.first == "a"; }), 1);
    EXPECT_EQ(std::count_if(timer->marks.begin(), timer->marks.end(), [](auto& m) { return m.first == "b"; }), 2);
}

TEST_F(SequenceTest, SequenceThatStopsItselfEndsCleanly) {
    timer->StartCoroutine(timer->StopsItself());
    Frames(2);
    EXPECT_EQ(timer->FrameOf("never"), -1);
    EXPECT_EQ(engine.scheduler().running(), 0u);
}

TEST_F(SequenceTest, ThrowingSequenceIsEndedAndLogged) {
    timer->StartCoroutine(timer->Failing());
    timer->StartCoroutine(timer->Forever("alive"));
    Frames(3);
    EXPECT_TRUE(runtime::LogSink::Instance().Contains("boom"));
    EXPECT_TRUE(runtime::LogSink::Instance().Contains("Timer"));
    // Only "alive" is left: the exception ended its own sequence and did not reach the other one
    // or the frame loop.
    EXPECT_EQ(engine.scheduler().running(), 1u);
}

TEST_F(SequenceTest, AwaitingASequenceResumesWhenItEnds) {
    timer->StartCoroutine(timer->Outer());
    Frames(3);
    // 0.05 s is 3 frames, so Inner ends at frame 4, and Outer goes on in that same frame without
    // losing one.
    EXPECT_EQ(timer->FrameOf("inner-end"), 4);
    EXPECT_EQ(timer->FrameOf("outer-end"), 4);
}

TEST_F(SequenceTest, UntilChecksOncePerFrame) {
    bool flag = false;
    timer->StartCoroutine(timer->UntilFlag(&flag));
    Frames(2);
    EXPECT_EQ(timer->FrameOf("until-end"), -1);
    flag = true;
    Frames(1);
    EXPECT_EQ(timer->FrameOf("until-end"), 4);
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    timer->StartCoroutine(timer->Forever("a"));
    Object::Destroy(Ref<GameObject>(object));
    Frames(2);
    EXPECT_EQ(engine.scheduler().running(), 0u);
}

TEST(Clock, FixedStepsFollowScaledTimeAndFramesAreClamped) {
    runtime::Engine engine;
    int steps = 0;
    engine.services().physicsStep.Join("counter", [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        ++steps;
    });
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
    // 60 frames of 1/60 s make 1 s, which holds 50 steps of 0.02 s. Some frames therefore run no
    // step.
    EXPECT_EQ(steps, 50);

    Time::set_timeScale(0.0f);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(steps, 50);
    // Put back to 1 before the stall, or the scaled time checked below would not move.
    Time::set_timeScale(1.0f);

    const float before = Time::time();
    engine.Frame(5.0);  // a stall
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::time() - before, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    // 60 frames, one with time frozen and one stall: a frame counts even when no scaled time
    // passes.
    EXPECT_EQ(Time::frameCount(), 62);
}

TEST(RandomNumbers, RangesAndSeeds) {
    runtime::Engine engine;
    Random::InitState(7);
    std::vector<int> first;
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int value = Random::Range(2, 5);
        ASSERT_GE(value, 2);
        ASSERT_LT(value, 5) << "the maximum is excluded";
        sawMin |= value == 2;
        if (i < 10) first.push_back(value);
        const float real = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(real, -1.0f);
        ASSERT_LE(real, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives its minimum instead of failing.
    EXPECT_EQ(Random::Range(3, 3), 3);
    Random::InitState(7);
    for (int expected : first) {
        EXPECT_EQ(Random::Range(2, 5), expected);
        // The loop above drew an integer and a real in turn. The real is drawn here too, so that
        // the generator is used in the same order and the integers can match.
        Random::Range(-1.0f, 1.0f);
    }
}

}  // namespace
