#pragma once
// A small scene for the script tests: /Root (with a Probe) holding /Root/Child (moved off
// the origin under a parent that is moved too), and an inactive /Root/Hidden with a
// second Probe that `Probe` alone must not see.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "runtime/core/engine.h"

namespace app_test {

struct Inner {
    float a = 1.5f;
    Vector3 v{1, 2, 3};
    static void Describe(TypeBuilder<Inner>& t) {
        t.Field("a", &Inner::a);
        t.Field("v", &Inner::v);
    }
};

enum class Gear { Park = 0, Drive = 3 };

class Probe : public Behaviour {
public:
    int count = 3;
    float speed = 0.25f;
    std::string label = "probe";
    Gear gear = Gear::Drive;
    std::vector<int> scores{10, 20, 30};
    Inner inner;
    Ref<GameObject> target;
    Ref<Probe> other;
    int setterCalls = 0;

    void Shout(int n) { Debug::Log("shout " + std::to_string(n)); }
    void Nothing() {}

    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("count", &Probe::count);
        t.Field("speed", &Probe::speed);
        t.Field("label", &Probe::label);
        t.Field("gear", &Probe::gear);
        t.Field("scores", &Probe::scores);
        t.Field("inner", &Probe::inner);
        t.Field("target", &Probe::target);
        t.Field("other", &Probe::other);
        // A computed struct: writing part of it must go back through the setter.
        t.Property<Inner>("shape", [](Probe& p) { return p.inner; },
                          [](Probe& p, const Inner& value) {
                              p.inner = value;
                              ++p.setterCalls;
                          });
        t.Property<int>("doubled", [](Probe& p) { return p.count * 2; }, nullptr);
        t.Op("Shout", &Probe::Shout);
        t.Op("Nothing", &Probe::Nothing);
    }
};

inline void RegisterProbe() {
    ComponentRegistry::Instance().Add<Transform>("Transform");
    ComponentRegistry::Instance().Add<Probe>("Probe");
}

inline std::vector<std::shared_ptr<GameObject>> BuildProbeScene() {
    auto root = std::make_shared<GameObject>("Root");
    auto child = std::make_shared<GameObject>("Child");
    auto hidden = std::make_shared<GameObject>("Hidden");
    child->tag = "Marker";
    runtime::EngineAccess::AddChild(*root, child);
    runtime::EngineAccess::AddChild(*root, hidden);
    runtime::EngineAccess::ActiveSelf(*hidden) = false;
    root->transform().set_localPosition(Vector3(10, 0, 0));
    child->transform().set_localPosition(Vector3(1, 2, 3));
    auto probe = std::make_shared<Probe>();
    probe->target = Ref<GameObject>(child);
    root->AttachComponent(probe);
    hidden->AttachComponent(std::make_shared<Probe>());
    return {root};
}

}  // namespace app_test
