#include "flow/screen_resolution.h"

void ScreenResolution::Update() {
    if (!MainCamera) {
        if (!missingLogged_) Debug::LogError("ScreenResolution has no MainCamera to keep at aspect 2");
        missingLogged_ = true;
        return;
    }
    // Set every frame: a camera switched or reset by another component gets it back at once.
    MainCamera->set_aspect(kAspect);
}

void ScreenResolution::Describe(TypeBuilder<ScreenResolution>& t) {
    t.Field("MainCamera", &ScreenResolution::MainCamera);
}
