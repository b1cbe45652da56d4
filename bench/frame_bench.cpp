// Cost of one engine frame over a populated scene.
#include <benchmark/benchmark.h>

#include "runtime/core/engine.h"

namespace {

// Does a little real work per hook so the bench measures dispatch plus a typical body.
class Spinner : public Behaviour {
public:
    float angle = 0.0f;
    void Update() override { angle += 90.0f * Time::deltaTime(); }
    void FixedUpdate() override { angle = Mathf::Repeat(angle, 360.0f); }
    void LateUpdate() override { transform().set_localEulerAngles(Vector3(0.0f, angle, 0.0f)); }
};

void BM_FrameWith1000ObjectsOf3Components(benchmark::State& state) {
    runtime::Engine engine;
    std::vector<std::shared_ptr<GameObject>> roots;
    for (int i = 0; i < 1000; ++i) {
        auto object = std::make_shared<GameObject>("Object" + std::to_string(i));
        // Transform plus two behaviours: three components each.
        object->AddComponent<Spinner>();
        object->AddComponent<Spinner>();
        roots.push_back(object);
    }
    engine.ActivateScene(Scene{"Bench", 0}, std::move(roots));
    engine.Frame(1.0 / 60.0);  // Start everything before measuring
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWith1000ObjectsOf3Components)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The engine's own share: hooks that only count, so the figure is dispatch and bookkeeping.
class Counter : public Behaviour {
public:
    int calls = 0;
    void Update() override { ++calls; }
    void FixedUpdate() override { ++calls; }
    void LateUpdate() override { ++calls; }
};

void BM_FrameDispatchOnly1000ObjectsOf3Components(benchmark::State& state) {
    runtime::Engine engine;
    std::vector<std::shared_ptr<GameObject>> roots;
    for (int i = 0; i < 1000; ++i) {
        auto object = std::make_shared<GameObject>("Object" + std::to_string(i));
        object->AddComponent<Counter>();
        object->AddComponent<Counter>();
        roots.push_back(object);
    }
    engine.ActivateScene(Scene{"Bench", 0}, std::move(roots));
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameDispatchOnly1000ObjectsOf3Components)->Unit(benchmark::kMicrosecond);

}  // namespace
