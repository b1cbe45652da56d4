#pragma once
// Screen rectangles and the placement of UI widgets.
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

// A rectangle in pixels, origin bottom-left; x, y is its lower-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges included.
    bool Contains(Vector2 point) const { return point.x >= x && point.x <= xMax() && point.y >= y && point.y <= yMax(); }
};

// Where a widget sits, in the canvas's reference pixels (1920×1080 unless the canvas
// says otherwise). It is measured inside the parent area: the rect of the nearest
// ancestor that has a Graphic, else the whole canvas. The canvas scales reference pixels
// to the screen, so a layout made for 1920×1080 fits other screens.
struct UiRect {
    // Point of the parent area the position is measured from, as a fraction of it
    // (0, 0 lower-left; 1, 1 upper-right).
    Vector2 anchor{0.5f, 0.5f};
    // From the anchor to the widget's pivot, reference pixels.
    Vector2 position;
    // Reference pixels.
    Vector2 size{100.0f, 100.0f};
    // Point of the widget that sits at anchor + position, as a fraction of its size.
    Vector2 pivot{0.5f, 0.5f};
    // Fill the parent area exactly; anchor, position, size and pivot are then ignored.
    bool stretch = false;

    static void Describe(TypeBuilder<UiRect>& t) {
        t.Field("anchor", &UiRect::anchor);
        t.Field("position", &UiRect::position);
        t.Field("size", &UiRect::size);
        t.Field("pivot", &UiRect::pivot);
        t.Field("stretch", &UiRect::stretch);
    }
};
