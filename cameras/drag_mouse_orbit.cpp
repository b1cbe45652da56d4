#include "cameras/drag_mouse_orbit.h"

namespace {
constexpr float kDefaultYaw = 157.0f;
constexpr float kDefaultPitch = 2.4f;
}  // namespace

void DragMouseOrbit::DefaultPos() {
    rotationYAxis = kDefaultYaw;
    rotationXAxis = kDefaultPitch;
}

// In Awake rather than Start: the garage menu's own Awake calls DefaultPos, and reading the
// camera's angles afterwards would undo it. The camera comes before the menu in the scene.
void DragMouseOrbit::Awake() {
    distance = GlobalDistance;
    TakeCameraAngles();
}

void DragMouseOrbit::Describe(TypeBuilder<DragMouseOrbit>& t) {
    t.Inherit<OrbitCamera>();
    t.Field("rotationYAxis", &DragMouseOrbit::rotationYAxis);
    t.Field("rotationXAxis", &DragMouseOrbit::rotationXAxis);
    t.Op("DefaultPos", &DragMouseOrbit::DefaultPos);
}
