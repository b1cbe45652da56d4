// Scripts run in-process against a session over scenes built in code.
#include "app/script/runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/session.h"
#include "platform/engine/ui.h"
#include "support/code_scenes.h"
#include "tests/app/probe_scene.h"
#include "tests/app/torvel_process.h"
#include "runtime/vehicle/vehicle_input.h"

namespace {

// Widgets whose listeners log what they hear, under /Canvas.
std::vector<std::shared_ptr<GameObject>> BuildControls() {
    // Canvas is the only root returned; the six objects made below are its children, which gives
    // scripts paths such as /Canvas/Ok.
    auto canvas = std::make_shared<GameObject>("Canvas");
    // Returns the component with its concrete type, so that the caller can go on to its own event,
    // onClick or onValueChanged.
    auto add = [&](const char* name, auto component) {
        auto object = std::make_shared<GameObject>(name);
        object->AttachComponent(component);
        runtime::EngineAccess::AddChild(*canvas, object);
        return component;
    };
    add("Ok", std::make_shared<Button>())->onClick.AddListener([] { Debug::Log("clicked"); });
    // It has a listener although it must not react: a press that got through would show up as a
    // log line.
    auto locked = add("Locked", std::make_shared<Button>());
    locked->interactable = false;
    locked->onClick.AddListener([] { Debug::Log("locked clicked"); });
    add("Sound", std::make_shared<Toggle>())->onValueChanged.AddListener([](bool on) { Debug::Log(on ? "sound on" : "sound off"); });
    add("Volume", std::make_shared<Slider>())->onValueChanged.AddListener([](float v) { Debug::Log("volume " + std::to_string(v)); });
    add("Name", std::make_shared<InputField>())->onValueChanged.AddListener([](std::string s) { Debug::Log("name " + s); });
    auto label = std::make_shared<GameObject>("Label");
    auto text = std::make_shared<Text>();
    text->text = "hello";
    label->AttachComponent(text);
    runtime::EngineAccess::AddChild(*canvas, label);
    return {canvas};
}

// Each Run builds its own session over the two code scenes and hands back what the script printed,
// so a test can run several scripts and compare plain text.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // In these tests code 0 is a script that ran through, 1 a failed expectation and 2 a line that
    // could not be carried out. Failed expectations are reported in out, errors in err.
    struct Result {
        int code;
        std::string out;
        std::string err;
    };
    // The name "t.txt" is what messages put before the line number. The session is local and is
    // gone by the time the result is examined.
    Result Run(const std::string& script) {
        app_test::RegisterProbe();
        auto scenes = std::make_shared<testing_support::CodeScenes>();
        scenes->Add("Probe", app_test::BuildProbeScene);
        scenes->Add("Controls", BuildControls);
        app::SessionOptions options;
        options.deviceRoot = scratch.path() / "device";
        options.scenes = scenes;
        app::Session session(options);
        std::ostringstream out, err;
        int code = app::script::RunScript(session, script, {"t.txt", 1.0 / 60.0}, out, err);
        return {code, out.str(), err.str()};
    }
    // Shared by the Run calls of one test, which therefore use the same device folder; each test
    // gets a new fixture and a new folder.
    testing_support::TempFolder scratch;
};

TEST_F(ScriptRunnerTest, BracesAreReplacedByValuesWhenTheLineRuns) {
    auto result = Run(
        "load Probe\n"
        "set Probe.label \"n={Probe.count} at {Probe.target.Transform.position} {{raw}}\"\n"
        "print Probe.label\n"
        "set Probe.count 4\n"
        "print Probe.scores[{Probe.count}]\n");
    // Child's world position is Root's (10, 0, 0) plus its own (1, 2, 3). Doubled braces come out
    // as single ones.
    EXPECT_EQ(result.out, "Probe.label = n=3 at (11, 2, 3) {raw}\n");
    EXPECT_EQ(result.code, 2);
    // The index is 4, not the initial 3, which shows that braces are filled in when their line is
    // reached and not when the script is read.
    EXPECT_EQ(result.err, "t.txt:5: Probe.scores[4] is out of range (length 3)\n");
}

TEST_F(ScriptRunnerTest, LogLinesPrintWithTheirFrameAndExpectLogSearchesThem) {
    auto result = Run(
        "load Probe\n"
        "call Probe.Shout 5\n"
        "frames 2\n"
        "call /Root.Shout 6\n"
        "expect log \"shout 5\"\n"
        "expect log \"hout 6\"\n"
        "expect log \"shout 7\"\n");
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out,
              "[frame 0] shout 5\n[frame 2] shout 6\n"
              "t.txt:7: expectation failed: log \"shout 7\" (actual: 2 log lines, none containing it)\n");
}

// Each case gets its own session, because the first bad line ends a script.
TEST_F(ScriptRunnerTest, CallChecksTheOperationAndItsArgument) {
    const std::pair<const char*, const char*> cases[] = {
        {"call Probe.Shout loud", "Probe.Shout cannot take that argument"},
        {"call Probe.Nothing 3", "Probe.Nothing takes no argument"},
        {"call Probe.Vanish", "Probe has no operation Vanish"},
        {"call Probe", "call needs TARGET.Method"},
    };
    for (const auto& [line, message] : cases) {
        auto result = Run(std::string("load Probe\n") + line + "\n");
        EXPECT_EQ(result.code, 2) << line;
        EXPECT_NE(result.err.find(message), std::string::npos) << line << ": " << result.err;
    }
}

// The count of 7 is Canvas and its six children. The expected output has no "sound off": writing
// isOn with set is not heard by the listener, whereas toggle is.
TEST_F(ScriptRunnerTest, ControlsChangeThroughTheirListeners) {
    auto result = Run(
        "load Controls\n"
        "press /Canvas/Ok\n"
        "toggle /Canvas/Sound on\n"
        "slide /Canvas/Volume 0.5\n"
        "type /Canvas/Name \"Ali Reza\"\n"
        "expect /Canvas/Sound#Toggle.isOn == true\n"
        "expect text /Canvas/Label \"hello\"\n"
        "expect text /Canvas \"Ali Reza\"\n"
        "expect count tag Untagged == 7\n"
        "set /Canvas/Ok#Button.enabled false\n"
        "set /Canvas/Sound#Toggle.isOn false\n"
        "press /Canvas/Ok\n");
    EXPECT_EQ(result.out, "[frame 0] clicked\n[frame 0] sound on\n[frame 0] volume 0.500000\n[frame 0] name Ali Reza\n");
    EXPECT_EQ(result.err, "t.txt:12: press /Canvas/Ok: the Button is disabled\n");

    result = Run("load Controls\npress /Canvas/Locked\n");
    EXPECT_EQ(result.err, "t.txt:2: press /Canvas/Locked: the Button is not interactable\n");
}

TEST_F(ScriptRunnerTest, DriveValuesHoldUntilChangedAndOmittedOnesKeepTheirs) {
    auto result = Run("drive throttle=1 steer=-0.5\ndrive handbrake=1 steer=3\n");
    ASSERT_EQ(result.code, 0) << result.err;
    // Read after Run has destroyed its session, so the drive input lives outside the session.
    // Throttle is still 1 because the second line left it out.
    const runtime::VehicleInput input = runtime::CurrentDriveInput();
    EXPECT_EQ(input.throttle, 1.0f);
    EXPECT_EQ(input.steer, 1.0f) << "clamped to full right";
    EXPECT_TRUE(input.handbrake);
    EXPECT_EQ(input.brake, 0.0f);

    // In order: a name without a value, an unknown name, a handbrake other than 0 or 1, and a
    // value that is no number.
    for (const char* line : {"drive throttle\n", "drive speed=3\n", "drive handbrake=2\n", "drive brake=much\n"}) {
        EXPECT_EQ(Run(line).code, 2) << line;
    }
    Run("frames 1\n");
    EXPECT_EQ(runtime::CurrentDriveInput().throttle, 0.0f) << "a new session starts with no driving input";
}

}  // namespace
