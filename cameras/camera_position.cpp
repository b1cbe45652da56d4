/*
 * Each step eases the camera's place first and aims afterwards, so the aim is taken from the new
 * position; view and look must both be set.
 */
#include "cameras/camera_position.h"

void cameraPosition::SetTransform() {
    transform().set_position(Vector3::Ease(transform().position(), view->position(), tractionSpeed, Time::deltaTime()));
    Debug::Log("p");
    transform().LookAt(*look);
}

void cameraPosition::Describe(TypeBuilder<cameraPosition>& t) {
    t.Field("view", &cameraPosition::view);
    t.Field("tractionSpeed", &cameraPosition::tractionSpeed);
    t.Field("look", &cameraPosition::look);
    t.Op("SetTransform", &cameraPosition::SetTransform);
}
