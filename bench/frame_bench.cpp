// Cost of one engine frame over a populated scene: 1,000 objects, each a transform and two
// behaviours.
#include <benchmark/benchmark.h>

#include "runtime/core/engine.h"

namespace {

// A little real work per hook, as a typical game component does.
class Spinner : public Behaviour {
public:
    float angle = 0.0f;
    void Update() override { angle += 90.0f * Time::deltaTime(); }
    void FixedUpdate() override { angle = Mathf::Repeat(angle, 360.0f); }
    void LateUpdate() override { transform().set_localEulerAngles(Vector3(0.0f, angle, 0.0f)); }
};

// Hooks that only count, so the figure is the engine's own dispatch and bookkeeping.
class Counter : public Behaviour {
public:
    int calls = 0;
    void Update() override { ++calls; }
    void FixedUpdate() override { ++calls; }
    void LateUpdate() override { ++calls; }
};

template <class Work>
void RunFrames(benchmark::State& state) {
    runtime::Engine engine;
    std::vector<std::shared_ptr<GameObject>> roots;
    for (int i = 0; i < 1000; ++i) {
        auto object = std::make_shared<GameObject>("Object" + std::to_string(i));
        object->AddComponent<Work>();
        object->AddComponent<Work>();
        roots.push_back(object);
    }
    engine.ActivateScene(Scene{"Bench", 0}, std::move(roots));
    engine.Frame(1.0 / 60.0);  // every Start runs before measuring
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}

void BM_FrameWith1000ObjectsOf3Components(benchmark::State& state) { RunFrames<Spinner>(state); }
void BM_FrameDispatchOnly1000ObjectsOf3Components(benchmark::State& state) { RunFrames<Counter>(state); }
BENCHMARK(BM_FrameWith1000ObjectsOf3Components)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDispatchOnly1000ObjectsOf3Components)->Unit(benchmark::kMicrosecond);

}  // namespace
