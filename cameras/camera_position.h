#pragma once
// Moves a camera one step toward a view object and turns it to a look object. It has no
// frame step of its own: whoever wants the glide calls SetTransform on successive frames.
#include "platform/engine.h"

class cameraPosition : public Behaviour {
public:
    Ref<Transform> view;
    float tractionSpeed = 0.0f;
    Ref<Transform> look;

    void SetTransform();

    static void Describe(TypeBuilder<cameraPosition>& t);
};
