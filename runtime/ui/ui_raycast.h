#pragma once
// What the pointer hits in the UI: the desktop front end, the pointer router and the
// cameras' "is the finger on a button" tests use it.
#include <vector>

#include "platform/engine/ui/canvas.h"

namespace runtime {

// Widgets under the point (pixels, origin bottom-left) that are active, enabled and
// raycast targets, topmost first: higher canvas sortingOrder first, then later in the
// hierarchy first (drawn last).
std::vector<Ref<Graphic>> UiRaycast(Vector2 screenPoint);

// The same within one canvas.
std::vector<Ref<Graphic>> UiRaycast(const Canvas& canvas, Vector2 screenPoint);

}  // namespace runtime
