#pragma once

#include <memory>

#include "driving/fuel_system.h"
#include "runtime/core/engine.h"
#include "runtime/storage/storage.h"

namespace torvel_bench {

// A car driving at 60 km/h and its tank, in a scene of their own: the fuel benches' fixture.
class MovingTank {
public:
    MovingTank() {
        auto carObject = std::make_shared<GameObject>("Car");
        car_ = Attach<VehicleController>(carObject);
        car_->StartEngine();
        auto ui = std::make_shared<GameObject>("Canvas");
        fuel_ = Attach<FuelSystem>(ui);
        auto gauge = std::make_shared<GameObject>("FuelGauge");
        fuel_->fill = Attach<Image>(gauge);
        auto panel = std::make_shared<GameObject>("RefuelPanel");
        fuel_->ADpanel = panel->self();
        engine_.ActivateScene(Scene{"City1", 1}, {carObject, ui, gauge, panel});
        engine_.Frame(0.02);
        car_->speedKmh = 60.0f;
    }
    FuelSystem& fuel() { return *fuel_; }
    // One moving step: the burn and its save, then the frame's end-of-frame commit.
    void Step(runtime::Storage& storage) {
        fuel_->FixedUpdate();
        storage.CommitPending();
    }
    // Topped up before it runs dry, so every step is a moving one (a float compare).
    void KeepFuelling() {
        if (fuel_->FuelValue < 1.0f) fuel_->FuelValue = 100.0f;
    }

private:
    template <class T>
    static Ref<T> Attach(const std::shared_ptr<GameObject>& object) {
        auto component = std::make_shared<T>();
        object->AttachComponent(component);
        return component->template SelfAs<T>();
    }

    runtime::Engine engine_;
    Ref<VehicleController> car_;
    Ref<FuelSystem> fuel_;
};

}  // namespace torvel_bench
