#pragma once
// The frame-rate counter: a smoothed frame time shown as whole frames per second, taken
// upward, so a steady 59.2 reads 60 and one slow frame barely moves it.
#include "platform/engine.h"
#include "platform/engine/ui.h"

class showFPS : public Behaviour {
public:
    static constexpr float kSmoothing = 0.1f;

    Ref<Text> fpsText;
    float deltaTime = 0.0f;  // smoothed seconds per frame

    void Update() override;

    static void Describe(TypeBuilder<showFPS>& t);
};
