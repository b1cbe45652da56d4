#pragma once
// One thing the player did, as the desktop window reports it: a change of the input the
// game reads (touches, keys, the mouse) or a pointer action routed to the UI widgets.
// The window hands these over between frames; a recorder can write each one down, and
// applying the same events between the same frames plays the same game.
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "runtime/input/input_state.h"
#include "runtime/ui/pointer_router.h"

namespace runtime {

struct InputEvent {
    enum class Kind {
        // The input state (InputState): `id` is the finger or the mouse button.
        TouchBegin, TouchMove, TouchEnd, TouchCancel, KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, MouseScroll,
        // The UI (PointerRouter): `id` is the finger, or -1 for the mouse.
        PointerDown, PointerMove, PointerUp, PointerCancel, PointerLeave, TypeText, Backspace, Submit,
    };
    Kind kind = Kind::MouseMove;
    int id = 0;
    Vector2 at;        // pixels, origin bottom-left
    std::string text;  // the key name, or the typed text
    float amount = 0;  // scroll notches
};

void ApplyInputEvent(const InputEvent& event, InputState& input, PointerRouter& router);

}  // namespace runtime
