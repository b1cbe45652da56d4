// Prefab instances: each gets its own objects, references inside a prefab stay inside
// its instance, and overrides change one instance only.
#include "tests/runtime/scene/content_test_support.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// A car whose root refers to its body and the body back to the root.
const char* kCarPrefab = R"({"id": "car", "name": "Car", "tag": "Car",
  "components": [{"type": "Probe", "fields": {"target": "@body", "label": "stock", "count": 1, "prices": [5, 6]}}],
  "children": [{"id": "body", "name": "Body", "components": [{"type": "Probe", "fields": {"target": "@car", "peer": "@car"}}]}]})";

// Every test finds the car prefab already written, and adds its own scenes or further prefabs
// before opening the library.
class Prefabs : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        content_.Write("prefabs/car.json", kCarPrefab);
    }
};

TEST_F(Prefabs, InstancesAreDistinctAndReferToTheirOwnObjects) {
    // The garage comes first and refers forward to both cars. An id inside an instance is written
    // as the instance id, a dot and the prefab's own id, so "@car2.body" is the body of the second
    // car. In overrides, "car#Probe" addresses a component's fields and plain "body" addresses the
    // object itself.
    content_.Scenes({{"s", R"({"objects": [
      {"id": "garage", "name": "Garage", "components": [{"type": "Probe", "fields": {"cars": ["@car1", "@car2.body"]}}]},
      {"prefab": "car", "id": "car1", "name": "Car1", "transform": {"position": [1, 0, 0]}},
      {"prefab": "car", "id": "car2", "name": "Car2", "active": false, "overrides": {
        "car#Probe": {"label": "tuned", "prices": [7], "target": "@garage"},
        "body": {"name": "Shell", "tag": "Tuned", "transform": {"position": [0, 2, 0]}}}}
    ]})"}});
    // The library is a temporary that is gone after this statement, so the finished objects must
    // stand without it.
    auto roots = Build(*content_.Open(), "s");
    ASSERT_EQ(roots.size(), 3u);
    GameObject* garage = Find(roots, "Garage");
    GameObject* car1 = Find(roots, "Car1");
    GameObject* car2 = Find(roots, "Car2");
    GameObject* body1 = Find(roots, "Car1/Body");
    GameObject* shell2 = Find(roots, "Car2/Shell");
    ASSERT_TRUE(car1 && car2 && body1 && shell2);

    auto root1 = car1->GetComponent<Probe>();
    auto root2 = car2->GetComponent<Probe>();
    EXPECT_EQ(car1->tag, "Car");
    EXPECT_EQ(car1->transform().localPosition(), Vector3(1, 0, 0));
    // Both instances share the text "@body" and "@car", so these checks fail if a reference leaks
    // into the other car or keeps pointing at the prefab's first copy.
    EXPECT_EQ(root1->target.get(), body1);
    EXPECT_EQ(root1->label, "stock");
    EXPECT_EQ(body1->GetComponent<Probe>()->target.get(), car1);
    EXPECT_EQ(body1->GetComponent<Probe>()->peer.get(), root1.get());

    // Overrides replace whole fields of one instance and leave the rest as the prefab has them.
    EXPECT_FALSE(car2->activeSelf());
    EXPECT_EQ(root2->label, "tuned");
    EXPECT_EQ(root2->count, 1);
    // The prefab's list [5, 6] is replaced as a whole: the result is [7], neither [7, 6] nor [5,
    // 6, 7].
    EXPECT_EQ(root2->prices, std::vector<int>{7});
    // A reference written in an override is looked up among the scene's ids, which is how a car
    // can point at the garage outside it.
    EXPECT_EQ(root2->target.get(), garage);
    EXPECT_EQ(shell2->tag, "Tuned");
    EXPECT_EQ(shell2->transform().localPosition(), Vector3(0, 2, 0));
    // The body is now named Shell, yet references to and from it still work, because they go by id
    // and not by name.
    EXPECT_EQ(shell2->GetComponent<Probe>()->target.get(), car2);

    // The scene reaches into instances by scoped id.
    auto garageProbe = garage->GetComponent<Probe>();
    EXPECT_EQ(garageProbe->cars[0].get(), car1);
    EXPECT_EQ(garageProbe->cars[1].get(), shell2);
}

TEST_F(Prefabs, NestedInstancesAndStandaloneInstantiation) {
    // The override on the second car is written in the convoy, so "@first.body" is looked up among
    // the convoy's ids and links one nested instance to the inside of its sibling.
    content_.Write("prefabs/convoy.json", R"({"id": "lead", "name": "Convoy", "children": [
      {"prefab": "car", "id": "first", "name": "First"},
      {"prefab": "car", "id": "second", "name": "Second", "overrides": {"car#Probe": {"target": "@first.body"}}}]})");
    // This writes a build.json with an empty scene list, since prefabs can be instantiated without
    // any scene.
    content_.Scenes({});
    auto library = content_.Open();
    auto a = library->InstantiatePrefab("convoy", "a");
    auto b = library->InstantiatePrefab("convoy", "b");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    GameObject* firstBody = &a->transform().Find("First/Body")->gameObject();
    GameObject* second = &a->transform().Find("Second")->gameObject();
    EXPECT_EQ(second->GetComponent<Probe>()->target.get(), firstBody);
    // The second convoy must have its own nested objects as well, not only a root of its own.
    EXPECT_NE(&b->transform().Find("First/Body")->gameObject(), firstBody);
    EXPECT_THAT(ContentErrorOf([&] { library->InstantiatePrefab("trailer", "t"); }), HasSubstr("no prefab named \"trailer\""));
}

TEST_F(Prefabs, MistakesNameTheFileTheyAreIn) {
    // The prefab holds an instance of itself, so expanding it without a check would never end.
    content_.Write("prefabs/loop.json", R"({"prefab": "loop", "id": "again"})");
    content_.Write("prefabs/broken.json", R"({"id": "b", "components": [{"type": "Probe", "fields": {"target": "@nobody"}}]})");
    struct Case {
        const char* instance;
        std::string where;
    };
    // Mistakes in the instance's own text are reported at this place in the scene, while mistakes
    // in a prefab's text are reported in the prefab's file, with paths that start from its own
    // root.
    const std::string scene = content_.File("scenes/s.json") + ": /objects/0";
    // The third case shows the limits of an override's scope: "@body" exists inside the car, but
    // the override is written in the scene, where the id would have to be "c.body". The last case
    // names the instance besides the prefab file, because one prefab can stand in many places.
    const Case cases[] = {
        {R"({"prefab": "car", "id": "c", "overrides": {"wheel": {"name": "W"}}})",
         scene + "/overrides/wheel: prefab \"car\" has no object with id \"wheel\""},
        {R"({"prefab": "car", "id": "c", "overrides": {"body#Marker": {}}})",
         scene + "/overrides/body#Marker: object \"body\" of prefab \"car\" has no Marker component"},
        {R"({"prefab": "car", "id": "c", "overrides": {"car#Probe": {"peer": "@body"}}})",
         scene + "/overrides/car#Probe/peer: no object with id \"body\""},
        {R"({"prefab": "car", "id": "c", "overrides": {"body": {"components": []}}})",
         scene + "/overrides/body/components: unknown key \"components\""},
        {R"({"prefab": "car"})", scene + ": a prefab instance needs an \"id\""},
        {R"({"prefab": "van", "id": "v"})", scene + "/prefab: no prefab named \"van\""},
        {R"({"prefab": "loop", "id": "l"})", content_.File("prefabs/loop.json") + ": /prefab: prefab \"loop\" contains itself"},
        {R"({"prefab": "broken", "id": "b1"})", content_.File("prefabs/broken.json") +
                                                    ": /components/0/fields/target: no object with id \"nobody\" in prefab instance \"b1\""},
    };
    for (const auto& c : cases) {
        content_.Scenes({{"s", std::string(R"({"objects": [)") + c.instance + "]}"}});
        auto library = content_.Open();
        EXPECT_THAT(ContentErrorOf([&] { Build(*library, "s"); }), HasSubstr(c.where)) << c.instance;
    }
}

// Later instances of a prefab are copied from its first plan; what is wrong must still be
// said of each instance, as planning each afresh says it.
TEST_F(Prefabs, EveryInstanceReportsItsOwnMistakes) {
    // The unknown key sits in the prefab and not in the scene, so two instances must give the same
    // message twice.
    content_.Write("prefabs/odd.json", R"({"id": "o", "bogus": 1})");
    const std::string scene = content_.File("scenes/s.json");
    const std::string car = content_.File("prefabs/car.json");
    struct Case {
        const char* objects;
        std::vector<std::string> errors;
    };
    // In the second case both instances are called "c", so their inner ids collide as "c.car" and
    // "c.body" as well as "c" itself. The inner collisions name the same place twice, since both
    // instances come from one text; the one for "c" names two places in the scene. The inner ids
    // are reported before the instance's own.
    const Case cases[] = {
        {R"({"prefab": "odd", "id": "a"}, {"prefab": "odd", "id": "b"})",
         {content_.File("prefabs/odd.json") + ": /bogus: unknown key \"bogus\"",
          content_.File("prefabs/odd.json") + ": /bogus: unknown key \"bogus\""}},
        {R"({"prefab": "car", "id": "c"}, {"prefab": "car", "id": "c"})",
         {car + ": /id: duplicate id \"c.car\" (first at " + car + ": /id)",
          car + ": /children/0/id: duplicate id \"c.body\" (first at " + car + ": /children/0/id)",
          scene + ": /objects/1/id: duplicate id \"c\" (first at " + scene + ": /objects/0/id)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        content_.Scenes({{"s", std::string(R"({"objects": [)") + c.objects + "]}"}});
        auto library = content_.Open();
        std::vector<std::string> errors;
        // Collecting puts mistakes into the list and carries on, where Begin throws at a mistake.
        // The list is declared before the build, so it outlives it.
        auto build = library->BeginCollecting(*library->Resolve("s"), errors);
        while (!build->Done()) build->Step(1000);
        build->Finish();
        // Whole lists are compared after Finish, so a missing, repeated or reordered message fails
        // just as a wrong text does.
        EXPECT_EQ(errors, c.errors);
    }
}

}  // namespace
}  // namespace content_test
