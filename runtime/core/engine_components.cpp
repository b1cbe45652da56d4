/*
 * Tells the component registry which types exist and what Transform exposes.
 * RegisterEngineComponents adds Transform itself, then hands the same registry to the UI, physics,
 * vehicle and traffic modules in turn. Transform's description is a list of named getters and
 * setters, through which a property can be reached by its name.
 */
#include "runtime/engine_components.h"

#include "runtime/core/engine.h"
#include "runtime/physics/physics_components.h"
#include "runtime/traffic/traffic_components.h"
#include "runtime/ui/ui_components.h"
#include "runtime/vehicle/vehicle_components.h"

// Each pair calls the accessors rather than touching a field, so a write by name runs the same
// code as a write from game code.
void Transform::Describe(TypeBuilder<Transform>& t) {
    t.Property<Vector3>("position", [](Transform& x) { return x.position(); },
                        [](Transform& x, const Vector3& v) { x.set_position(v); });
    t.Property<Quaternion>("rotation", [](Transform& x) { return x.rotation(); },
                           [](Transform& x, const Quaternion& v) { x.set_rotation(v); });
    t.Property<Vector3>("eulerAngles", [](Transform& x) { return x.eulerAngles(); },
                        [](Transform& x, const Vector3& v) { x.set_eulerAngles(v); });
    t.Property<Vector3>("localPosition", [](Transform& x) { return x.localPosition(); },
                        [](Transform& x, const Vector3& v) { x.set_localPosition(v); });
    t.Property<Quaternion>("localRotation", [](Transform& x) { return x.localRotation(); },
                           [](Transform& x, const Quaternion& v) { x.set_localRotation(v); });
    t.Property<Vector3>("localEulerAngles", [](Transform& x) { return x.localEulerAngles(); },
                        [](Transform& x, const Vector3& v) { x.set_localEulerAngles(v); });
    t.Property<Vector3>("localScale", [](Transform& x) { return x.localScale(); },
                        [](Transform& x, const Vector3& v) { x.set_localScale(v); });
    // The null setter leaves this one readable but gives no way to write it; scale is changed
    // through localScale.
    t.Property<Vector3>("lossyScale", [](Transform& x) { return x.lossyScale(); }, nullptr);
}

namespace runtime {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Add<Transform>("Transform");
    RegisterUiComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterVehicleComponents(registry);
    RegisterTrafficComponents(registry);
}

}  // namespace runtime
