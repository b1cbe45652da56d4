// References between objects of a scene resolve once every object exists; unresolved or
// ill-fitting ones fail with the file and the JSON path of the reference.
#include "tests/runtime/scene/content_test_support.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// "menu" holds the references; "other" and "car" are their targets.
std::string SceneWith(const std::string& fields, const std::string& extra = "") {
    // The menu is /objects/0, the other two are 1 and 2, and whatever `extra` adds starts at 3;
    // the expected paths below rely on this. "Other" has its Marker before its Probe, so a lookup
    // that simply takes the first component would pick the wrong one. Body and Light have no id
    // and can be reached only by a path from "@car".
    return R"({"objects": [
      {"id": "menu", "name": "Menu", "components": [{"type": "Probe", "fields": )" + fields + R"(}]},
      {"id": "other", "name": "Other", "components": [{"type": "Marker"}, {"type": "Probe", "fields": {"label": "other"}}]},
      {"id": "car", "name": "Car", "children": [{"name": "Body", "children": [{"name": "Light"}]}]})" + extra + "]}";
}

// It adds nothing to the base fixture; the name only groups these tests.
class SceneReferences : public ContentTest {};

TEST_F(SceneReferences, ObjectsDescendantsAndComponentsResolve) {
    // The menu refers forward to objects built after it.
    content_.Scenes({{"s", SceneWith(R"({
        "target": "@car/Body", "peer": "@other", "marker": "@other#Marker", "pivot": "@car/Body/Light#Transform",
        "cars": ["@car", "@other", null], "tuning": {"anchor": "@car/Body/Light"},
        "onClick": {"calls": [{"target": "@menu#Probe", "method": "Buy", "argument": 3}]}})")}});
    runtime::Engine engine;
    auto roots = Build(*content_.Open(), "s");
    GameObject* car = Find(roots, "Car");
    GameObject* body = Find(roots, "Car/Body");
    GameObject* light = Find(roots, "Car/Body/Light");
    GameObject* other = Find(roots, "Other");
    // Roots come back in document order, so the first one is the menu.
    auto probe = roots[0]->GetComponent<Probe>();

    EXPECT_EQ(probe->target.get(), body);
    // A plain "@id" on a component field takes the first component that fits it.
    EXPECT_EQ(probe->peer.get(), other->GetComponent<Probe>().get());
    EXPECT_EQ(probe->peer->label, "other");
    EXPECT_EQ(probe->marker.get(), other->GetComponent<Marker>().get());
    // A Transform is never listed under "components", yet it can be named after "#" like the
    // others.
    EXPECT_EQ(probe->pivot.get(), &light->transform());
    ASSERT_EQ(probe->cars.size(), 3u);
    EXPECT_EQ(probe->cars[0].get(), car);
    EXPECT_EQ(probe->cars[1].get(), other);
    // A null in a list keeps its place as an empty reference, so the list still has three entries.
    EXPECT_FALSE(probe->cars[2]);
    EXPECT_EQ(probe->tuning.anchor.get(), light);

    ASSERT_EQ(probe->onClick.calls.size(), 1u);
    // The call's target is the component itself, here the very Probe that owns the event, and not
    // the object holding it.
    EXPECT_EQ(probe->onClick.calls[0].target.get(), probe.get());
    probe->onClick.Invoke();
    // The field starts at -1, so 3 shows both that the call ran and that the argument from the
    // JSON reached Buy.
    EXPECT_EQ(probe->bought, 3);
}

TEST_F(SceneReferences, BrokenReferencesNameTheFileAndJsonPath) {
    struct Case {
        const char* fields;
        const char* where;
    };
    // Each path runs down to the faulty value itself: in the first case "@car" resolves and
    // "@car9" does not, so it ends in cars/1. The cases cover a missing id, a missing descendant,
    // wrong syntax, a wrong JSON type, a component that is absent or does not fit, and an event
    // call whose method or argument is refused.
    const Case cases[] = {
        {R"({"cars": ["@car", "@car9"]})", "/objects/0/components/0/fields/cars/1: no object with id \"car9\""},
        {R"({"target": "@car/Wheel"})", "/objects/0/components/0/fields/target: \"@car\" has no descendant \"Wheel\""},
        {R"({"target": "car"})", "/objects/0/components/0/fields/target: expected a reference \"@id\""},
        {R"({"target": "@other#Probe"})", "/objects/0/components/0/fields/target: a GameObject field takes \"@id\""},
        {R"({"target": 4})", "/objects/0/components/0/fields/target: expected a reference \"@id\" or null, got an integer"},
        {R"({"peer": "@car"})", "/objects/0/components/0/fields/peer: \"@car\" has no component that fits this field (a Probe)"},
        {R"({"peer": "@car/Body#Marker"})", "/objects/0/components/0/fields/peer: \"@car/Body\" has no Marker component"},
        {R"({"peer": "@other#Marker"})", "/objects/0/components/0/fields/peer: a Marker does not fit this field (a Probe)"},
        {R"({"peer": "@other#Wheel"})", "/objects/0/components/0/fields/peer: unknown component type \"Wheel\""},
        {R"({"tuning": {"anchor": "@nobody"}})", "/objects/0/components/0/fields/tuning/anchor: no object with id \"nobody\""},
        {R"({"onClick": {"calls": [{"target": "@other#Probe", "method": "Sell"}]}})",
         "/objects/0/components/0/fields/onClick/calls/0/method: Probe has no operation \"Sell\""},
        {R"({"onClick": {"calls": [{"target": "@other#Probe", "method": "Buy", "argument": "three"}]}})",
         "/objects/0/components/0/fields/onClick/calls/0/argument: Probe.Buy cannot take this argument"},
    };
    for (const auto& c : cases) {
        // The scene is rewritten and a new library opened for each case, so nothing read for one
        // case is carried into the next.
        content_.Scenes({{"s", SceneWith(c.fields)}});
        auto library = content_.Open();
        const std::string error = ContentErrorOf([&] { Build(*library, "s"); });
        // Only the beginning of the message after the file name is fixed, so it may go on with
        // more detail.
        EXPECT_THAT(error, HasSubstr(content_.File("scenes/s.json") + ": " + c.where)) << c.fields;
    }
}

TEST_F(SceneReferences, DuplicateIdIsRefusedWithBothPlaces) {
    // The added object becomes /objects/3, while the id "car" was first used at /objects/2.
    content_.Scenes({{"s", SceneWith("{}", R"(, {"id": "car"})")}});
    auto library = content_.Open();
    const std::string file = content_.File("scenes/s.json");
    // Only Begin is called here, without a single Step: a repeated id has to be refused before any
    // object is built.
    EXPECT_THAT(ContentErrorOf([&] { library->Begin(*library->Resolve("s")); }),
                HasSubstr(file + ": /objects/3/id: duplicate id \"car\" (first at " + file + ": /objects/2/id)"));
}

}  // namespace
}  // namespace content_test
