// Scenes from content through the engine: at once, in the background with held
// activation, and a broken scene that leaves the old one in place.
#include "tests/runtime/scene/content_test_support.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// A root with `children` children, each holding a Probe: 1 + children objects.
std::string Crowd(const std::string& name, int children) {
    std::string list;
    for (int i = 0; i < children; ++i) {
        // The separator goes before each item except the first, so two children give "Item0" and
        // "Item1" with one comma between them and none trailing, which JSON would reject.
        list += (i ? ", " : "") + std::string(R"({"name": "Item)") + std::to_string(i) +
                R"(", "components": [{"type": "Probe"}]})";
    }
    return R"({"objects": [{"id": "root", "name": ")" + name + R"(", "children": [)" + list + "]}]}";
}

class SceneLoading : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The order here fixes the build indexes: Splash is 0, City1 is 1, Garage is 2 and Broken
        // is 3. Garage has a root and 23 children, 24 objects in all, a number the step test
        // divides evenly. Broken is well-formed JSON and fails only because no object has the id
        // "gone".
        content_.Scenes({{"Splash", Crowd("SplashRoot", 1)},
                         {"City1", Crowd("CityRoot", 1)},
                         {"Garage", Crowd("GarageRoot", 23)},
                         {"Broken", R"({"objects": [{"components": [{"type": "Probe", "fields": {"target": "@gone"}}]}]})"}});
        library_ = content_.Open();
        engine_.SetSceneSource(library_);
    }
    runtime::Engine engine_;
    std::shared_ptr<runtime::ContentLibrary> library_;
};

TEST_F(SceneLoading, ScenesResolveByNameOrBuildIndex) {
    EXPECT_EQ(library_->SceneCount(), 4);
    EXPECT_EQ(library_->Resolve("Garage")->buildIndex, 2);
    EXPECT_EQ(library_->Resolve("2")->name, "Garage");
    // Names match by exact case, and an index must lie within the list: with four scenes the last
    // is "3", so "4" is one past the end.
    EXPECT_FALSE(library_->Resolve("garage"));
    EXPECT_FALSE(library_->Resolve("4"));
    EXPECT_FALSE(library_->Resolve("-1"));
}

TEST_F(SceneLoading, StepsBuildWithinTheirBudget) {
    auto build = library_->Begin(*library_->Resolve("Garage"));
    EXPECT_EQ(build->Total(), 24);
    EXPECT_EQ(build->Fraction(), 0.0f);
    // Six of 24 objects is 0.25, and twelve more make 18 of 24, or 0.75. Both are exact in a
    // float, so plain equality holds. The last step asks for 100 with only 6 left and must stop at
    // the total.
    build->Step(6);
    EXPECT_EQ(build->Fraction(), 0.25f);
    EXPECT_FALSE(build->Done());
    build->Step(12);
    EXPECT_EQ(build->Fraction(), 0.75f);
    build->Step(100);
    EXPECT_TRUE(build->Done());
    EXPECT_EQ(build->Fraction(), 1.0f);
    auto roots = build->Finish();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->children().size(), 23u);
}

TEST_F(SceneLoading, LoadNowActivatesAndWakesTheScene) {
    // The counter is static and keeps what earlier tests added, so only the difference counts. It
    // is 23 and not 24 because the root carries no Probe.
    const int awakesBefore = Probe::awakes;
    ASSERT_EQ(engine_.LoadSceneNow("Garage"), std::nullopt);
    EXPECT_EQ(engine_.activeScene().name, "Garage");
    EXPECT_EQ(engine_.activeScene().buildIndex, 2);
    EXPECT_TRUE(GameObject::Find("GarageRoot"));
    EXPECT_EQ(Probe::awakes, awakesBefore + 23);
}

TEST_F(SceneLoading, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    ASSERT_EQ(engine_.LoadSceneNow("Splash"), std::nullopt);
    auto operation = engine_.StartAsyncLoad("2");
    operation->allowSceneActivation = false;
    std::vector<float> seen;
    // The loop leaves as soon as progress reaches the hold point, and the frame limit keeps a
    // stalled load from hanging the test. The check after it wants exactly 0.9f, so a load that
    // ran past the hold would fail too.
    for (int frame = 0; frame < 30 && operation->progress < 0.9f; ++frame) {
        engine_.Frame(1.0 / 60.0);
        seen.push_back(operation->progress);
    }
    ASSERT_EQ(operation->progress, 0.9f) << "not read within 30 frames";
    EXPECT_GE(seen.size(), 3u) << "the load should be spread over frames";
    EXPECT_GT(seen.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    // Further frames must neither creep past the hold nor swap the scene while activation is
    // withheld.
    for (int frame = 0; frame < 10; ++frame) engine_.Frame(1.0 / 60.0);
    EXPECT_EQ(operation->progress, 0.9f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(engine_.activeScene().name, "Splash");

    operation->allowSceneActivation = true;
    // One frame is enough to activate, because the objects were already built during the hold.
    engine_.Frame(1.0 / 60.0);
    EXPECT_EQ(operation->progress, 1.0f);
    EXPECT_TRUE(operation->isDone);
    EXPECT_TRUE(operation->error.empty());
    EXPECT_EQ(engine_.activeScene().name, "Garage");
    EXPECT_TRUE(GameObject::Find("GarageRoot"));
    EXPECT_FALSE(GameObject::Find("SplashRoot"));
}

TEST_F(SceneLoading, BrokenSceneFailsAndTheOldSceneStays) {
    ASSERT_EQ(engine_.LoadSceneNow("City1"), std::nullopt);
    const std::string where = content_.File("scenes/Broken.json") + ": /objects/0/components/0/fields/target: no object with id \"gone\"";

    auto error = engine_.LoadSceneNow("Broken");
    ASSERT_TRUE(error);
    EXPECT_THAT(*error, HasSubstr(where));
    EXPECT_EQ(engine_.activeScene().name, "City1");
    EXPECT_TRUE(GameObject::Find("CityRoot"));

    // The background path throws nothing and returns no error here: the same message has to arrive
    // in the operation, which still counts as done.
    auto operation = engine_.StartAsyncLoad("Broken");
    ASSERT_TRUE(engine_.RunUntil([&] { return operation->isDone; }, 30, 1.0 / 60.0));
    EXPECT_THAT(operation->error, HasSubstr(where));
    EXPECT_EQ(engine_.activeScene().name, "City1");
    EXPECT_TRUE(GameObject::Find("CityRoot"));
}

}  // namespace
}  // namespace content_test
