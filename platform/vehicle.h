#pragma once
// The vehicle-physics platform as the game sees it: one controller per car and the one
// settings asset whose handling preset the menus choose. For now the controller's outputs
// are plain fields that tests and scripts set by hand; the driving work puts a physics
// car behind the same names. Defined here in full, so the game links against it without
// depending on where the runtime keeps its implementation.
#include <memory>
#include <utility>

#include "platform/engine/assets.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

// A driving scene's car camera is created under this name and is left behind when the
// player returns to the garage; the garage looks it up by this name and destroys it.
inline constexpr const char* kVehicleCameraObjectName = "VehicleCamera";

class VehicleController : public Behaviour {
public:
    // Whether driving input reaches the car; the garage clears it so its cars sit still.
    bool canControl = true;
    bool engineRunning = false;
    // True while the starter turns; the switch is ignored until the engine has caught.
    bool engineStarting = false;
    float speedKmh = 0.0f;
    float topSpeedKmh = 180.0f;

    // The engine switch: stops a running engine, starts a stopped one.
    void KillOrStartEngine() {
        if (engineStarting) return;
        if (engineRunning) engineRunning = false;
        else StartEngine();
    }
    // Without a physics car the engine catches at once.
    void StartEngine() {
        engineStarting = false;
        engineRunning = true;
    }

    static void Describe(TypeBuilder<VehicleController>& t) {
        t.Field("canControl", &VehicleController::canControl);
        t.Field("engineRunning", &VehicleController::engineRunning);
        t.Field("engineStarting", &VehicleController::engineStarting);
        t.Field("speedKmh", &VehicleController::speedKmh);
        t.Field("topSpeedKmh", &VehicleController::topSpeedKmh);
        t.Op("KillOrStartEngine", &VehicleController::KillOrStartEngine);
        t.Op("StartEngine", &VehicleController::StartEngine);
    }
};

// The platform's global settings. Menus change the handling preset before a driving scene.
struct VehicleSettings : Asset {
    enum class Handling { Drift, Racing, Simulator };
    Handling handling = Handling::Racing;

    // The one settings asset of the process.
    static std::shared_ptr<VehicleSettings> Global() { return Slot(); }
    // Content may install its own; a null one is ignored.
    static void SetGlobal(std::shared_ptr<VehicleSettings> settings) {
        if (settings) Slot() = std::move(settings);
    }

private:
    static std::shared_ptr<VehicleSettings>& Slot() {
        static std::shared_ptr<VehicleSettings> settings = [] {
            auto made = std::make_shared<VehicleSettings>();
            made->name = "VehicleSettings";
            return made;
        }();
        return settings;
    }
};
