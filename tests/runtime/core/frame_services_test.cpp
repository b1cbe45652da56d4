// Services beside the engine: each runs at its phase's place in the frame, in the order
// the services joined, and may come and go while its phase runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/core/engine.h"

namespace {

using ::testing::ElementsAre;

// Verifies where services run within an engine frame by letting services and a component append
// labels to one list. The component reaches that list through this pointer, which a test must set
// before running a frame with a Mover, while service callbacks capture their list directly. The
// first test fixes the order across phases and within one, and the second changes a phase's
// membership from inside a running callback.
std::vector<std::string>* g_trace = nullptr;

class Mover : public Behaviour {
public:
    void FixedUpdate() override { g_trace->push_back("FixedUpdate"); }
    void Update() override { g_trace->push_back("Update"); }
    void LateUpdate() override { g_trace->push_back("LateUpdate"); }
};

TEST(FrameServices, RunAtTheirPhaseInTheOrderTheyJoined) {
    std::vector<std::string> trace;
    g_trace = &trace;
    runtime::Engine engine;
    auto object = std::make_shared<GameObject>("mover");
    object->AttachComponent(std::make_shared<Mover>());
    engine.ActivateScene(Scene{}, {object});

    auto& services = engine.services();
    // The label is captured by value because the parameter is gone once note returns, while the
    // trace is shared by reference.
    auto note = [&](std::string label) { return [&trace, label] { trace.push_back(label); }; };
    // The phases are filled in reverse of the order they run in, so the expected trace can only
    // come from the frame's own phase order. Within one phase the join order decides, as with
    // record before mail.
    services.endOfFrame.Join("record", note("record"));
    services.endOfFrame.Join("mail", note("mail"));
    services.render.Join("window", note("render"));
    services.input.Join("input events", note("input"));
    services.input.Join("audio sources", note("audio"));
    services.contacts.Join("contact callbacks", note("contacts"));
    // A physics step callback receives a float, so the argumentless note does not fit here.
    services.physicsStep.Join("physics world", [&](float) { trace.push_back("physics"); });
    services.beginFrame.Join("loads", note("loads"));

    engine.Frame(0.02);
    EXPECT_THAT(trace, ElementsAre("loads", "FixedUpdate", "physics", "contacts", "input", "audio", "Update",
                                   "LateUpdate", "render", "record", "mail"));
    // The description lists the names given to Join, not the trace labels, and a phase without
    // services still gets its line.
    EXPECT_EQ(engine.DescribeFrame(),
              "begin frame: loads\n"
              "physics step: physics world\n"
              "contacts: contact callbacks\n"
              "input: input events audio sources\n"
              "render: window\n"
              "end of frame: record mail\n"
              "scene changed:\n");
    // The trace is a local, so the pointer must not outlive this test.
    g_trace = nullptr;
}

TEST(FrameServices, MayLeaveAndJoinWhileTheirPhaseRuns) {
    runtime::Engine engine;
    auto& render = engine.services().render;
    std::vector<std::string> trace;
    // The callback needs its own id in order to leave, but Join returns it only afterwards.
    // Capturing the variable by reference lets the callback read the final value when it runs.
    int window = 0;
    window = render.Join("window", [&] {
        trace.push_back("window");
        render.Leave(window);  // the window closed while drawing
        // The callback still uses its captures after leaving, so the phase has to keep it alive
        // until it returns.
        render.Join("offscreen", [&] { trace.push_back("offscreen"); });
    });
    render.Join("overlay", [&] { trace.push_back("overlay"); });

    engine.Frame(0.02);
    // Overlay is not skipped although the entry before it has left, and offscreen waits for the
    // next frame. Joining in mid-phase thus cannot extend the running pass.
    EXPECT_THAT(trace, ElementsAre("window", "overlay"));
    trace.clear();
    engine.Frame(0.02);
    EXPECT_THAT(trace, ElementsAre("overlay", "offscreen"));
    EXPECT_THAT(render.names(), ElementsAre("overlay", "offscreen"));
}

}  // namespace
