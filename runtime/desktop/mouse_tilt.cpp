/*
 * Turns pointer and button events into a steering value, recomputed on each event as the distance
 * from where the button went down.
 */
#include "runtime/desktop/mouse_tilt.h"

#include <algorithm>

namespace runtime::desktop {

void MouseTilt::Take(const InputEvent& event, int windowWidth) {
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::MouseMove) {
        pointerX_ = event.at.x;
    } else if (event.kind == Kind::MouseDown && event.id == kButton) {
        held_ = true;
        startX_ = pointerX_;
    } else if (event.kind == Kind::MouseUp && event.id == kButton) {
        held_ = false;
    }
    // A 1200-wide window gives 300, so 150 leftwards steers -0.5.
    const float fullLock = kFullLockShare * static_cast<float>(std::max(windowWidth, 1));
    steer_ = held_ ? std::clamp((pointerX_ - startX_) / fullLock, -1.0f, 1.0f) : 0.0f;
}

}  // namespace runtime::desktop
