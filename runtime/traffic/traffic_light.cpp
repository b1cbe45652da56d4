/*
 * Gives each light three materials of its own and shows a signal by colouring one brightly and the
 * others dimly. Awake() makes the materials; Show() repaints only when the signal, a lamp or a
 * lamp's first material differs from what Paint() left.
 */
#include "platform/traffic.h"

namespace {
// Lit, and the same colour dimmed for a lamp that is off.
const Color kLit[3] = {{0.1f, 0.95f, 0.3f, 1.0f}, {1.0f, 0.78f, 0.05f, 1.0f}, {1.0f, 0.12f, 0.08f, 1.0f}};
constexpr float kDark = 0.12f;
}  // namespace

void TrafficLight::Awake() {
    for (int i = 0; i < 3; ++i) {
        materials_[i] = std::make_shared<Material>();
        materials_[i]->name = "TrafficLamp";
    }
    Paint();
}

void TrafficLight::Show(TrafficSignal shown) {
    signal = shown;
    bool same = painted_ == shown && materials_[0] != nullptr;
    // Green, yellow, red: the order must match kLit and the numeric values of the signal.
    const Ref<MeshRenderer>* lamps[3] = {&greenLamp, &yellowLamp, &redLamp};
    for (int i = 0; i < 3 && same; ++i) {
        const MeshRenderer* lamp = lamps[i]->get();
        same = lamp == paintedLamps_[i] && (lamp == nullptr || (!lamp->materials.empty() && lamp->materials.front() == materials_[i]));
    }
    if (!same) Paint();
}

void TrafficLight::Paint() {
    const Ref<MeshRenderer>* lamps[3] = {&greenLamp, &yellowLamp, &redLamp};
    painted_ = signal;
    for (int i = 0; i < 3; ++i) {
        paintedLamps_[i] = lamps[i]->get();
        // Before Awake() there are no materials to colour, and Show()'s null test makes later
        // calls paint again.
        if (!materials_[i]) continue;
        // Lamps may be given after the light woke; each draws with this light's material.
        if (MeshRenderer* lamp = lamps[i]->get(); lamp && lamp->material() != materials_[i]) {
            lamp->materials = {materials_[i]};
        }
        const bool lit = static_cast<int>(signal) == i;
        const Color c = kLit[i];
        // An unlit green channel of 0.95 becomes 0.114; alpha stays 1.
        materials_[i]->color = lit ? c : Color(c.r * kDark, c.g * kDark, c.b * kDark, 1.0f);
    }
}
