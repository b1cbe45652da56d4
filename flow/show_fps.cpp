#include "flow/show_fps.h"

#include <cmath>
#include <string>

void showFPS::Update() {
    // Real frame time: the counter measures the phone, and keeps doing so while paused.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
    if (!fpsText || deltaTime <= 0.0f) return;
    fpsText->text = std::to_string(static_cast<long long>(std::ceil(1.0f / deltaTime)));
}

void showFPS::Describe(TypeBuilder<showFPS>& t) {
    t.Field("fpsText", &showFPS::fpsText);
    t.Field("deltaTime", &showFPS::deltaTime);
}
