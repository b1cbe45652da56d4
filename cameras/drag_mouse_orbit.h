#pragma once
// The garage camera: the player turns it around the shown car by dragging inside the look
// area and zooms by pinching. The garage menu calls DefaultPos when it opens and on every
// paging, so each car is first seen from the same angle.
#include "cameras/orbit_camera.h"
#include "flow/garage_menu_companions.h"

class DragMouseOrbit : public OrbitCamera, public OrbitCameraReset {
public:
    using OrbitCamera::rotationXAxis;
    using OrbitCamera::rotationYAxis;

    // The default view; the next frame places the camera there. Leaves the turning speed.
    void DefaultPos() override;

    void Awake() override;

    static void Describe(TypeBuilder<DragMouseOrbit>& t);
};
