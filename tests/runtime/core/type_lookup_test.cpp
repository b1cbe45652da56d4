// Lookups by type keep their answer between scene changes; every kind of change must show
// in the next lookup exactly as a fresh walk of the scene would see it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"

namespace {

// Checks that finding components by type gives the same answer as walking the scene and casting
// each component. The first half warms a lookup, makes one change to a small World and asks again,
// comparing with both a walk and a written list. The second half compares the lookups on single
// objects with plain dynamic_casts, address by address, across classes with different bases. Scene
// order matters throughout: an object comes before its children, and a root's whole tree before
// the next root.
class Probe : public Behaviour {};
class SpecialProbe : public Probe {};

// What a walk of the whole scene finds, in scene order: the answer a lookup must give.
std::vector<std::string> Walked(runtime::Engine& engine) {
    std::vector<std::string> names;
    engine.ForEachObject(false, [&](GameObject& object) {
        for (const auto& component : object.components()) {
            // The cast also accepts classes derived from Probe, and whether a component is enabled
            // plays no part. An object with two Probes would be listed twice.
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
        // Set directly before the scene is activated, so "hidden" enters the scene already
        // inactive, with no switching off for a lookup to notice.
        runtime::EngineAccess::ActiveSelf(*hidden) = false;
        a->AttachComponent(std::make_shared<Probe>());
        b->AttachComponent(std::make_shared<Probe>());
        hidden->AttachComponent(std::make_shared<Probe>());
        // Only the two roots are handed over. a and b come in through their parent.
        engine.ActivateScene(Scene{"T", 0}, {parent, hidden});
    }

    static std::shared_ptr<GameObject> Make(const std::string& name, const std::shared_ptr<GameObject>& under = nullptr) {
        auto object = std::make_shared<GameObject>(name);
        if (under) runtime::EngineAccess::AddChild(*under, object);
        return object;
    }

    // Declared before the object pointers, so the pointers are released first and the engine is
    // destroyed last.
    runtime::Engine engine;
    std::shared_ptr<GameObject> parent, a, b, hidden;
};

TEST(TypeLookup, EveryChangeToTheSceneShowsInTheNextLookup) {
    struct Case {
        const char* change;
        std::function<void(World&)> apply;
        std::vector<std::string> expected;
    };
    // The lists also fix the order. Moved to the root, a comes after parent and hidden, giving b,
    // a. Moved under b it again follows b. A SpecialProbe on the parent comes first, because the
    // parent is visited before its children.
    const std::vector<Case> cases = {
        {"nothing", [](World&) {}, {"a", "b"}},
        {"an object switched off", [](World& t) { t.b->SetActive(false); }, {"a"}},
        {"an inactive object switched on", [](World& t) { t.hidden->SetActive(true); }, {"a", "b", "hidden"}},
        {"a parent switched off", [](World& t) { t.parent->SetActive(false); }, {}},
        {"a component added", [](World& t) { t.parent->AddComponent<SpecialProbe>(); }, {"parent", "a", "b"}},
        {"a component destroyed",
         [](World& t) {
             // Destroys the Probe alone. The object a stays in the scene and only drops out of the
             // answer.
             Object::Destroy(Ref<Object>(t.a->GetComponent<Probe>()));
             // A frame runs after Destroy, so that the lookup is tested once the destruction has
             // gone through.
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
             // Attached before the object joins the scene, so it is the arrival of a root that the
             // lookup has to notice, not a component added to an object already there.
             extra->AttachComponent(std::make_shared<Probe>());
             t.engine.AddRoot(extra);
         },
         {"a", "b", "extra"}},
        {"the scene replaced", [](World& t) { t.engine.ActivateScene(Scene{"U", 1}, {}); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        World world;
        // Without this first lookup there would be no earlier answer to go stale, and the case
        // would prove nothing.
        ASSERT_EQ(Looked(), (std::vector<std::string>{"a", "b"})) << "the lookup is warm before the change";
        c.apply(world);
        EXPECT_EQ(Looked(), Walked(world.engine));
        // The written list guards against the walk and the lookup being wrong in the same way.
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
    // Asked while there is none, so an empty answer is already known and must give way when b gets
    // its SpecialProbe on the next line.
    EXPECT_FALSE(FindObjectOfType<SpecialProbe>());
    b->AddComponent<SpecialProbe>();
    EXPECT_EQ(FindObjectOfType<SpecialProbe>()->gameObject().name, "b");
}

// A class whose Component part does not start the object: a lookup must hand back the
// same address a cast gives.
struct Steerable {
    virtual ~Steerable() = default;
    virtual int Lock() const { return 35; }
};
// Steerable comes first and has virtual functions, so the Component part lies further into the
// object and its address differs from that of the Wheel.
class Wheel : public Steerable, public Behaviour {};
// Derives from Component directly, so a lookup for Behaviour must pass it over.
class Badge : public Component {};

template <class T>
std::vector<const void*> CastsOf(const GameObject& object) {
    std::vector<const void*> found;
    for (const auto& component : object.components()) {
        // The typed pointer is stored, not the Component pointer, so the list holds the address at
        // which the T part begins.
        if (auto* typed = dynamic_cast<const T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
std::vector<const void*> CastsBelow(const GameObject& object, bool includeInactive) {
    std::vector<const void*> found = CastsOf<T>(object);
    for (const auto& child : object.children()) {
        // An inactive child hides its whole subtree. The state of the starting object is not
        // looked at here and is left to the caller.
        if (!includeInactive && !child->activeSelf()) continue;
        for (const void* typed : CastsBelow<T>(*child, includeInactive)) found.push_back(typed);
    }
    return found;
}

template <class T>
std::vector<const void*> Addresses(const std::vector<Ref<T>>& refs) {
    std::vector<const void*> found;
    for (const auto& ref : refs) found.push_back(ref.get());
    return found;
}

template <class T>
void ExpectLookupsMatchCasts(const GameObject& object) {
    SCOPED_TRACE(typeid(T).name());
    EXPECT_EQ(Addresses(object.GetComponents<T>()), CastsOf<T>(object));
    const auto own = CastsOf<T>(object);
    EXPECT_EQ(object.GetComponent<T>().get(), own.empty() ? nullptr : own.front());
    for (bool includeInactive : {false, true}) {
        // Without includeInactive, an object that is inactive itself or through an ancestor gives
        // nothing, not even its own components.
        const bool shown = includeInactive || object.activeInHierarchy();
        EXPECT_EQ(Addresses(object.GetComponentsInChildren<T>(includeInactive)),
                  shown ? CastsBelow<T>(object, includeInactive) : std::vector<const void*>{});
    }
    const void* inParent = nullptr;
    // The search upward starts at the object itself and takes no notice of inactive objects.
    for (auto* at = &object; at != nullptr && inParent == nullptr; at = at->parent().get()) {
        if (auto first = CastsOf<T>(*at); !first.empty()) inParent = first.front();
    }
    EXPECT_EQ(object.GetComponentInParent<T>().get(), inParent);
}

TEST(TypeLookup, ComponentLookupsGiveWhatACastGivesForEveryKindOfClass) {
    runtime::Engine engine;
    auto car = World::Make("car");
    auto body = World::Make("body", car);
    auto spare = World::Make("spare", car);
    auto rim = World::Make("rim", body);
    car->AttachComponent(std::make_shared<Badge>());
    car->AttachComponent(std::make_shared<Wheel>());
    body->AttachComponent(std::make_shared<SpecialProbe>());
    auto off = std::make_shared<Probe>();
    body->AttachComponent(off);
    // A disabled component must still be found. Only inactive objects are left out.
    off->enabled = false;
    spare->AttachComponent(std::make_shared<Probe>());
    spare->AttachComponent(std::make_shared<Wheel>());
    // This leaves spare's Probe and Wheel reachable by direct lookups but not by those that skip
    // inactive objects.
    runtime::EngineAccess::ActiveSelf(*spare) = false;
    rim->AttachComponent(std::make_shared<Wheel>());
    rim->AttachComponent(std::make_shared<Badge>());
    engine.ActivateScene(Scene{"T", 0}, {car});
    // Each class is asked about several types, in an order that changes between rounds, so
    // one type's answer for a class must never stand in for another's.
    for (int round = 0; round < 2; ++round) {
        for (const auto& object : {car, body, spare, rim}) {
            SCOPED_TRACE(object->name);
            if (round == 0) {
                ExpectLookupsMatchCasts<SpecialProbe>(*object);
                ExpectLookupsMatchCasts<Probe>(*object);
            } else {
                ExpectLookupsMatchCasts<Probe>(*object);
                ExpectLookupsMatchCasts<SpecialProbe>(*object);
            }
            ExpectLookupsMatchCasts<Wheel>(*object);
            ExpectLookupsMatchCasts<Behaviour>(*object);
            ExpectLookupsMatchCasts<Badge>(*object);
            ExpectLookupsMatchCasts<Component>(*object);
        }
    }
    // Calling a virtual function through the result shows that the pointer is usable as a Wheel,
    // besides being the expected address.
    EXPECT_EQ(rim->GetComponentInParent<Wheel>()->Lock(), 35);
    EXPECT_EQ(FindObjectOfType<Wheel>().get(), CastsOf<Wheel>(*car).front());
    // Two of the three Wheels are expected, since spare is inactive. The car comes before rim,
    // which lies below it.
    EXPECT_EQ(Addresses(FindObjectsOfType<Wheel>()),
              (std::vector<const void*>{CastsOf<Wheel>(*car).front(), CastsOf<Wheel>(*rim).front()}));
}

}  // namespace
