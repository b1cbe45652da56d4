#pragma once
// A game controller on the desktop, through SDL's game-controller API: the left stick
// steers, the right trigger is the throttle, the left trigger the brake, and A or the right
// shoulder button the handbrake. The first controller plugged in drives; the window's
// event pump notices plugging and unplugging.
#include <string>

#include "runtime/vehicle/vehicle_input.h"

struct _SDL_GameController;

namespace runtime::desktop {

// One reading of the controls, SDL's raw axis values (sticks -32768..32767, triggers
// 0..32767).
struct PadReading {
    int stickX = 0;
    int leftTrigger = 0;
    int rightTrigger = 0;
    bool handbrake = false;
};

// Resting sticks and triggers drift a little; below these they read as let go.
inline constexpr int kStickDeadZone = 8000;
inline constexpr int kTriggerDeadZone = 1500;

// Past the dead zone each control rises from 0 to 1, so a light touch is a light input.
VehicleInput DriveFromPad(const PadReading& reading);

class GamePad {
public:
    GamePad();
    ~GamePad();
    GamePad(const GamePad&) = delete;
    GamePad& operator=(const GamePad&) = delete;

    // Reads the controller into the cars' pad input (none when none is plugged in); true
    // while one is.
    bool Read();
    // What the last Read handed over.
    const VehicleInput& last() const { return last_; }
    // Why controllers cannot be read, or empty.
    const std::string& error() const { return error_; }

private:
    bool available_ = false;
    _SDL_GameController* pad_ = nullptr;
    VehicleInput last_;
    std::string error_;
};

}  // namespace runtime::desktop
