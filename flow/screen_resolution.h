#pragma once
// Keeps the main camera's picture twice as wide as high, whatever the screen's shape, so
// every phone sees the same slice of the world.
#include "platform/engine.h"
#include "platform/engine/render/camera.h"

class ScreenResolution : public Behaviour {
public:
    static constexpr float kAspect = 2.0f;

    Ref<Camera> MainCamera;

    void Update() override;

    static void Describe(TypeBuilder<ScreenResolution>& t);

private:
    bool missingLogged_ = false;
};
