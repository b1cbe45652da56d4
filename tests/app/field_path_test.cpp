// Target expressions: what they reach, how they print, what they write back.
#include "app/script/field_path.h"

#include <gtest/gtest.h>

#include "app/script/script_error.h"
#include "tests/app/probe_scene.h"

namespace {

using app::script::FieldRef;
using app::script::ResolvePath;
using app::script::ScriptError;
using app_test::Probe;

// Gives each test a fresh engine running the probe scene. Read and Write go through ResolvePath,
// as a script's expressions do, while probe() and child() reach the same objects directly. A test
// can thus write through a path and check the member itself, without relying on the path code for
// both halves.
class FieldPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::RegisterProbe();
        roots = app_test::BuildProbeScene();
        engine.ActivateScene(Scene{"Probe", 0}, roots);
    }
    std::string Read(const std::string& expression) { return app::script::FormatReading(ResolvePath(engine, expression).Read()); }
    void Write(const std::string& expression, const std::string& value) { ResolvePath(engine, expression).Write(value, false); }
    // Relies on the scene's first root carrying a Probe, since the pointer is dereferenced
    // straight away.
    Probe& probe() { return *roots[0]->GetComponent<Probe>(); }
    GameObject& child() { return *roots[0]->children()[0]; }

    runtime::Engine engine;
    // Shares ownership of the objects given to the engine, so the references from probe() and
    // child() stay good for the whole test.
    std::vector<std::shared_ptr<GameObject>> roots;
};

TEST_F(FieldPathTest, ReadsReachFieldsListsStructsReferencesAndHops) {
    // The root sits at x 10 and its child at world x 11, so Transform.position gives the world
    // place. A null reference passes through a read: other is null, and so other.count reads null
    // instead of failing. A full path also reaches an inactive object such as Hidden.
    const std::pair<const char*, const char*> cases[] = {
        {"Probe.count", "3"},
        {"Probe.speed", "0.25"},
        {"Probe.gear", "3"},  // enums read as their integer
        {"Probe.scores.length", "3"},
        {"Probe.scores[2]", "30"},
        {"Probe.inner.v", "(1, 2, 3)"},
        {"Probe.inner.v.y", "2"},
        {"Probe.shape.a", "1.5"},
        {"Probe.doubled", "6"},
        {"Probe.target", "/Root/Child"},
        {"Probe.target.tag", "Marker"},
        {"Probe.target.Transform.position", "(11, 2, 3)"},
        {"Probe.Transform.localPosition.x", "10"},
        {"Probe.gameObject.name", "Root"},
        {"Probe", "/Root#Probe"},
        {"/Root/Child.activeInHierarchy", "true"},
        {"/Root/Hidden.activeSelf", "false"},
        {"/Root/Hidden#Probe.count", "3"},
        {"/Root#Probe.enabled", "true"},
        {"Probe.other", "null"},
        {"Probe.other.count", "null"},
        {"Scene.name", "Probe"},
        {"Time.frameCount", "0"},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(Read(expression), expected) << expression;
}

TEST_F(FieldPathTest, BadPathsAreErrorsNamingTheProblem) {
    // Indexes run from 0, so with three scores [3] is the first one out of range. A list has no
    // text of its own: reading scores whole is an error, though scores.length and scores[2] work.
    const std::pair<const char*, const char*> cases[] = {
        {"Probe.scores[3]", "Probe.scores[3] is out of range (length 3)"},
        {"Probe.nope", "Probe has no field nope"},
        {"Probe.count.x", "Probe.count is an integer; it has no fields"},
        {"Probe.scores", "is a list of 3"},
        {"Nope.count", "\"Nope\" is not a component class"},
        {"/Root/Nowhere", "no object at /Root/Nowhere"},
        {"/Root/Child#Probe", "has no Probe component"},
        {"Probe.scores[x]", "the index must be a whole number"},
        {"Time.week", "Time has timeScale"},
    };
    for (const auto& [expression, message] : cases) {
        try {
            Read(expression);
            ADD_FAILURE() << expression << " resolved";
        } catch (const ScriptError& error) {
            // Looks for a part of the message, so a row may give only the words that matter.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << expression << ": " << error.what();
        }
    }
}

TEST_F(FieldPathTest, TypeAloneMustMatchExactlyOneActiveComponent) {
    // The scene already holds a second Probe on Hidden, but an inactive one does not count. This
    // active one makes the bare type name ambiguous, while the full path still picks a single
    // component.
    auto second = std::make_shared<GameObject>("Second");
    second->AttachComponent(std::make_shared<Probe>());
    engine.AddRoot(second);
    engine.WakeTree(*second);
    EXPECT_THROW(Read("Probe.count"), ScriptError);
    EXPECT_EQ(Read("/Second#Probe.count"), "3");
}

TEST_F(FieldPathTest, WritesReachTheGameThroughFieldsAndSetters) {
    Write("Probe.scores[1]", "7");
    Write("Probe.inner.v", "4,5,6");
    Write("Probe.gear", "0");
    Write("Probe.label", "hello world");
    EXPECT_EQ(probe().scores[1], 7);
    EXPECT_EQ(probe().inner.v, Vector3(4, 5, 6));
    EXPECT_EQ(probe().gear, app_test::Gear::Park);
    EXPECT_EQ(probe().label, "hello world");

    // Part of a computed struct: the setter gets the whole struct, the rest unchanged.
    Write("Probe.shape.v.z", "9");
    // One call shows that z was changed in a copy of the struct and set once, and that the earlier
    // write to inner.v did not pass through this setter. With (4, 5, 6) before, only z moves, to
    // 9.
    EXPECT_EQ(probe().setterCalls, 1);
    EXPECT_EQ(probe().inner.v, Vector3(4, 5, 9));

    // World position of a child: written back through the transform's setter.
    Write("/Root/Child.Transform.position.x", "12");
    // World x 12 under a root at x 10 leaves a local x of 2; y and z keep their 2 and 3.
    EXPECT_EQ(child().transform().localPosition(), Vector3(2, 2, 3));

    // Writing the length resizes the list, here from 3 to 5.
    Write("Probe.scores.length", "5");
    EXPECT_EQ(probe().scores.size(), 5u);
    Write("/Root/Child.activeSelf", "false");
    EXPECT_FALSE(child().activeSelf());
}

TEST_F(FieldPathTest, ReferenceFieldsTakePathsOrNull) {
    Write("Probe.target", "/Root");
    EXPECT_EQ(Read("Probe.target"), "/Root");
    // The field holds a component but the text names an object, so the write looks up the Probe on
    // it; the read then prints the component's own path.
    Write("Probe.other", "/Root/Hidden");  // the object's matching component
    EXPECT_EQ(Read("Probe.other"), "/Root/Hidden#Probe");
    Write("Probe.target", "null");
    EXPECT_EQ(Read("Probe.target.name"), "null");
}

TEST_F(FieldPathTest, WritesThatCannotHoldAreErrorsAndChangeNothing) {
    // Each row fails for its own reason: text, a fraction or too large a number for an integer, a
    // missing component of a vector, a computed value that takes no write, a null on the way, or
    // an object without a Probe. Reading through a null gives null, but writing through it is an
    // error.
    const std::pair<const char*, const char*> cases[] = {
        {"Probe.count", "abc"}, {"Probe.count", "1.5"}, {"Probe.count", "99999999999"},
        {"Probe.inner.v", "1,2"}, {"Probe.doubled", "4"}, {"Probe.other.count", "1"},
        {"Probe.other", "/Root/Child"}, {"/Root/Child.activeInHierarchy", "false"},
    };
    // The rows share one scene with no reset between them, so the checks after the loop catch a
    // change left behind by any of the refused writes to count or inner.v.
    for (const auto& [expression, value] : cases) EXPECT_THROW(Write(expression, value), ScriptError) << expression << " " << value;
    EXPECT_EQ(probe().count, 3);
    EXPECT_EQ(probe().inner.v, Vector3(1, 2, 3));
}

}  // namespace
