#pragma once
// The driving scene's on-screen controls, as a phone driving game lays them out: steering
// on the left, throttle and brake pedals and the handbrake on the right, each held for as
// long as a finger (or the mouse) stays down on it; and the speedometer. Touch and mouse
// reach them through the pointer's down and up events on each control.
#include <array>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "platform/vehicle.h"

class DriveControls : public Behaviour {
public:
    enum Control { kThrottle = 0, kBrake = 1, kSteerLeft = 2, kSteerRight = 3, kHandbrake = 4 };
    static constexpr int kControls = 5;

    // The car driven; empty, the scene's one active car, found when it first drives.
    Ref<VehicleController> Car;
    Ref<Text> SpeedText;  // whole km/h
    Ref<Image> SpeedDial; // filled to the share of the car's top speed
    // Each control's picture, by control number: it takes HeldColor while the control is
    // held, so the thumb sees that its press took, and its own colour again when let go.
    std::vector<Ref<Image>> Looks;
    Color HeldColor = Color(0.18f, 0.53f, 0.76f, 0.8f);

    // A pointer went down on the control, or came up from it. Two fingers on one control
    // hold it until both are lifted.
    void Hold(int control);
    void Release(int control);
    bool Held(int control) const;

    void Update() override;
    // A scene left or paused with a finger down must not leave a pedal pressed.
    void OnDisable() override;

    static void Describe(TypeBuilder<DriveControls>& t);

private:
    VehicleController* Driven();
    void HandOver(VehicleController& car) const;
    void ShowHeld(int control, bool held);
    std::array<int, kControls> holds_{};
    std::array<Color, kControls> ownColours_{};
};
