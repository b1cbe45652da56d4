// Cost of the tuning shop's first refresh on a fresh record with 40 cars: every family's
// defaults written for every car, four nested refreshes, the selected car's look put back,
// and the end-of-frame commit of every write in one transaction.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_record.h"
#include "flow/menumanager.h"
#include "garage/components.h"
#include "garage/sporti_manager.h"
#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"
#include "runtime/storage/storage.h"

namespace {

using torvel_bench::BenchRecord;

constexpr int kCars = 40;
constexpr int kPaints = 13;
constexpr int kRimSets = 13;
constexpr int kWheels = 4;
constexpr int kRimColours = 8;

std::shared_ptr<GameObject> Child(const std::shared_ptr<GameObject>& parent, const std::string& name) {
    auto child = std::make_shared<GameObject>(name);
    runtime::EngineAccess::AddChild(*parent, child);
    return child;
}

template <class T>
Ref<T> Attach(const std::shared_ptr<GameObject>& object) {
    auto component = std::make_shared<T>();
    object->AttachComponent(component);
    return Ref<T>(component);
}

std::shared_ptr<Material> NamedMaterial(const std::string& name) {
    auto material = std::make_shared<Material>();
    material->name = name;
    return material;
}

Ref<GameObject> MeshObject(const std::shared_ptr<GameObject>& parent, const std::string& name,
                           const std::shared_ptr<Material>& material) {
    auto object = Child(parent, name);
    Attach<MeshRenderer>(object)->materials = {material};
    return object->self();
}

// The garage as the shop sees it: 40 cars, each with a body, 13 rim sets of four rims, eleven
// spoiler positions and a VehicleController; the shop's lists, sliders and lock overlays.
struct BenchGarage {
    std::vector<std::shared_ptr<GameObject>> roots;
    Ref<SportiManager> shop;

    BenchGarage() {
        auto carrier = std::make_shared<GameObject>("Cars");
        auto ui = std::make_shared<GameObject>("Canvas");
        auto shopObject = std::make_shared<GameObject>("TuningShop");
        auto menuObject = Child(ui, "GarageMenu");
        menuObject->SetActive(false);  // only its car list is used
        auto menu = Attach<Menumanager>(menuObject);
        auto spoilers = Attach<SpoilerSystem>(shopObject);
        std::vector<Ref<GameObject>>* positions[SpoilerSystem::kPositions] = {
            &spoilers->defult, &spoilers->sp1, &spoilers->sp2, &spoilers->sp3, &spoilers->sp4, &spoilers->sp5,
            &spoilers->sp6,    &spoilers->sp7, &spoilers->sp8, &spoilers->sp9, &spoilers->sp10};
        shop = Attach<SportiManager>(shopObject);
        spoilers->SportiManagerScript = shop;
        const auto trim = NamedMaterial("Trim");

        for (int c = 0; c < kCars; ++c) {
            auto car = Child(carrier, "Car" + std::to_string(c));
            menu->Cars.push_back(car->self());
            Attach<VehicleController>(car);
            auto body = Child(car, "Body");
            auto paint = NamedMaterial("CarPaint" + std::to_string(c));
            Attach<MeshRenderer>(body)->materials =
                c == 31 ? std::vector{trim, trim, trim, trim, trim, trim, trim, trim, paint} : std::vector{paint, trim};
            shop->Carbody.push_back(body->self());
            auto wheels = Child(car, "Wheels");
            auto rims = Attach<RimInput>(wheels);
            for (int r = 0; r < kRimSets; ++r) {
                RimsList set;
                for (int w = 0; w < kWheels; ++w) set.Rims.push_back(MeshObject(wheels, "Rim" + std::to_string(r), trim));
                rims->RimsInputs.push_back(set);
            }
            shop->RimsInput.push_back(rims);
            auto group = Child(car, "Spoilers");
            for (int p = 0; p < SpoilerSystem::kPositions; ++p) {
                positions[p]->push_back(c == SpoilerSystem::kCarWithoutSpoilers ? Ref<GameObject>()
                                                                                 : MeshObject(group, "Spoiler", trim));
            }
            shop->DefaultMaterialIds.push_back(c % 2);
        }
        auto locks = [&](int count) {
            std::vector<Ref<GameObject>> made;
            for (int i = 0; i < count; ++i) made.push_back(Child(ui, "Lock")->self());
            return made;
        };
        for (int i = 0; i < kPaints; ++i) {
            shop->ColorAndTexture_Material.push_back(NamedMaterial("Paint" + std::to_string(i)));
            shop->ColorAndTexture_Price.push_back(300 + 50 * i);
        }
        shop->ColorAndTtxtureBtn_LockItem = locks(kPaints);
        for (int r = 0; r < kRimSets; ++r) shop->Rims_Price.push_back(400 + 150 * r);
        shop->RimBtn_LockItem = locks(kRimSets);
        for (int i = 0; i < kRimColours; ++i) {
            shop->RimsColorMaterial.push_back(NamedMaterial("RimColour" + std::to_string(i)));
            shop->RimsColor_Price.push_back(250 + 50 * i);
        }
        shop->RimColorBtn_LockItem = locks(kRimColours);
        for (int p = 0; p < SpoilerSystem::kPositions; ++p) shop->SpoilerPrice.push_back(200 + 150 * p);
        shop->SpoilerBtn_LockItem = locks(SpoilerSystem::kPositions);
        auto slider = [&](float low, float high) {
            auto made = Attach<Slider>(Child(ui, "Slider"));
            made->set_minValue(low);
            made->set_maxValue(high);
            return made;
        };
        shop->FrontSuspentionSlider = slider(0.1f, 0.9f);
        shop->RearSuspentionSlider = slider(0.1f, 0.9f);
        shop->FrontCamberSlider = slider(-10.0f, 10.0f);
        shop->RearCamberSlider = slider(-10.0f, 10.0f);
        shop->Buyitem_Menu = Child(ui, "BuyPanel")->self();
        shop->MenuManagerScript = menu;
        shop->SpoilerManager = spoilers;
        roots = {carrier, ui, shopObject};
    }
};

void RunFirstRefresh(benchmark::State& state, bool commit) {
    runtime::LogSink::Instance().SetEchoToStderr(false);
    RegisterGarageComponents(ComponentRegistry::Instance());
    runtime::Engine engine;
    auto record = std::make_unique<BenchRecord>();
    BenchGarage garage;
    engine.ActivateScene(Scene{"Garage", 2}, garage.roots);  // the shop's own first refresh
    int64_t writes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        record.reset();
        record = std::make_unique<BenchRecord>();
        runtime::LogSink::Instance().Clear();
        state.ResumeTiming();
        garage.shop->CheckSportiItems();
        if (commit) record->storage().CommitPending();  // the end-of-frame commit
        state.PauseTiming();
        writes = static_cast<int64_t>(record->storage().prefs().values().size());
        if (!Prefs::HasKey("Spoiler_ID39")) state.SkipWithError("the refresh did not write the defaults");
        state.ResumeTiming();
    }
    state.counters["keys written"] = static_cast<double>(writes);
}
// The figure that counts: the refresh with its commit.
void BM_FirstTuningRefreshOf40CarsOnAFreshRecord(benchmark::State& state) { RunFirstRefresh(state, true); }
// The refresh alone, to tell its own cost from the commit's.
void BM_FirstTuningRefreshOf40CarsWithoutTheCommit(benchmark::State& state) { RunFirstRefresh(state, false); }
BENCHMARK(BM_FirstTuningRefreshOf40CarsOnAFreshRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstTuningRefreshOf40CarsWithoutTheCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
