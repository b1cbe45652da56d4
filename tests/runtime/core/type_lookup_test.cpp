// Lookups by type keep their answer between scene changes; every kind of change must show
// in the next lookup exactly as a fresh walk of the scene would see it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"

namespace {

class Probe : public Behaviour {};
class SpecialProbe : public Probe {};

// What a walk of the whole scene finds, in scene order: the answer a lookup must give.
std::vector<std::string> Walked(runtime::Engine& engine) {
    std::vector<std::string> names;
    engine.ForEachObject(false, [&](GameObject& object) {
        for (const auto& component : object.components()) {
            if (!component->destroyed() && dynamic_cast<Probe*>(component.get()) != nullptr) names.push_back(object.name);
        }
        return false;
    });
    return names;
}

std::vector<std::string> Looked() {
    std::vector<std::string> names;
    for (auto& probe : FindObjectsOfType<Probe>()) names.push_back(probe->gameObject().name);
    return names;
}

// parent (a, b) and an inactive root "hidden", each child and "hidden" with a Probe.
struct World {
    World() {
        parent = Make("parent");
        a = Make("a", parent);
        b = Make("b", parent);
        hidden = Make("hidden");
        runtime::EngineAccess::ActiveSelf(*hidden) = false;
        a->AttachComponent(std::make_shared<Probe>());
        b->AttachComponent(std::make_shared<Probe>());
        hidden->AttachComponent(std::make_shared<Probe>());
        engine.ActivateScene(Scene{"T", 0}, {parent, hidden});
    }

    static std::shared_ptr<GameObject> Make(const std::string& name, const std::shared_ptr<GameObject>& under = nullptr) {
        auto object = std::make_shared<GameObject>(name);
        if (under) runtime::EngineAccess::AddChild(*under, object);
        return object;
    }

    runtime::Engine engine;
    std::shared_ptr<GameObject> parent, a, b, hidden;
};

TEST(TypeLookup, EveryChangeToTheSceneShowsInTheNextLookup) {
    struct Case {
        const char* change;
        std::function<void(World&)> apply;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](World&) {}, {"a", "b"}},
        {"an object switched off", [](World& t) { t.b->SetActive(false); }, {"a"}},
        {"an inactive object switched on", [](World& t) { t.hidden->SetActive(true); }, {"a", "b", "hidden"}},
        {"a parent switched off", [](World& t) { t.parent->SetActive(false); }, {}},
        {"a component added", [](World& t) { t.parent->AddComponent<SpecialProbe>(); }, {"parent", "a", "b"}},
        {"a component destroyed",
         [](World& t) {
             Object::Destroy(Ref<Object>(t.a->GetComponent<Probe>()));
             t.engine.Frame(0.01);
         },
         {"b"}},
        {"an object destroyed",
         [](World& t) {
             Object::Destroy(Ref<GameObject>(t.b));
             t.engine.Frame(0.01);
         },
         {"a"}},
        {"an object moved under an inactive parent",
         [](World& t) { t.a->transform().SetParent(&t.hidden->transform()); }, {"b"}},
        {"an object moved to the root, after the others",
         [](World& t) { t.a->transform().SetParent(nullptr); }, {"b", "a"}},
        {"an object moved from one parent to another",
         [](World& t) { t.a->transform().SetParent(&t.b->transform()); }, {"b", "a"}},
        {"a new object in the scene",
         [](World& t) {
             auto extra = std::make_shared<GameObject>("extra");
             extra->AttachComponent(std::make_shared<Probe>());
             t.engine.AddRoot(extra);
         },
         {"a", "b", "extra"}},
        {"the scene replaced", [](World& t) { t.engine.ActivateScene(Scene{"U", 1}, {}); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        World world;
        ASSERT_EQ(Looked(), (std::vector<std::string>{"a", "b"})) << "the lookup is warm before the change";
        c.apply(world);
        EXPECT_EQ(Looked(), Walked(world.engine));
        EXPECT_EQ(Looked(), c.expected);
    }
}

TEST(TypeLookup, FirstOfTypeFollowsTheSameChanges) {
    World w;
    auto& a = w.a;
    auto& b = w.b;
    EXPECT_EQ(FindObjectOfType<Probe>()->gameObject().name, "a");
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>()->gameObject().name, "b");
    EXPECT_FALSE(FindObjectOfType<SpecialProbe>());
    b->AddComponent<SpecialProbe>();
    EXPECT_EQ(FindObjectOfType<SpecialProbe>()->gameObject().name, "b");
}

}  // namespace
