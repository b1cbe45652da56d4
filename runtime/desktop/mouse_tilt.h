#pragma once
// Steering from the mouse in the window, as a phone steers when it is tilted: with the right
// button held, how far the pointer has gone sideways from where the button went down turns
// the wheel, a quarter of the window's width for full lock; letting go holds the phone level
// again. The left button stays the finger (taps, held controls, camera drags) and the keys
// stay the keys: this only adds to them.
#include "runtime/ui/input_event.h"

namespace runtime::desktop {

class MouseTilt {
public:
    static constexpr int kButton = 1;                // the right button
    static constexpr float kFullLockShare = 0.25f;  // of the window's width

    // One of the window's events, in the order it made them.
    void Take(const InputEvent& event, int windowWidth);
    // -1 (full left) .. 1 (full right); 0 while the button is up.
    float steer() const { return steer_; }

private:
    bool held_ = false;
    float pointerX_ = 0.0f;
    float startX_ = 0.0f;
    float steer_ = 0.0f;
};

}  // namespace runtime::desktop
