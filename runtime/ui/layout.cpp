// Placing widgets on the screen: reference pixels of the canvas, scaled to the screen.
#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/ui/canvas.h"

namespace {
Rect FullScreen() { return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

float CanvasScale(Vector2 reference, float matchWidthOrHeight) {
    if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    // Blend in log space so that a screen twice as wide and half as tall keeps scale 1.
    const double byWidth = std::log2(Screen::width() / static_cast<double>(reference.x));
    const double byHeight = std::log2(Screen::height() / static_cast<double>(reference.y));
    const double match = Mathf::Clamp01(matchWidthOrHeight);
    return static_cast<float>(std::exp2(byWidth + (byHeight - byWidth) * match));
}

// A widget outside any canvas is laid out as if in a default one.
float ScaleFor(const GameObject& object) {
    if (auto canvas = object.GetComponentInParent<Canvas>()) return canvas->scaleFactor();
    return CanvasScale({1920.0f, 1080.0f}, 0.5f);
}

// The nearest ancestor's widget rect, else the screen the canvas covers.
Rect ParentArea(const GameObject& object) {
    if (object.GetComponent<Canvas>()) return FullScreen();
    for (auto parent = object.parent(); parent; parent = parent->parent()) {
        if (auto graphic = parent->GetComponent<Graphic>()) return graphic->screenRect();
        if (parent->GetComponent<Canvas>()) break;
    }
    return FullScreen();
}
}  // namespace

float Canvas::scaleFactor() const { return CanvasScale(referenceResolution, matchWidthOrHeight); }

Rect Graphic::screenRect() const {
    const GameObject& object = gameObject();
    const Rect parent = ParentArea(object);
    if (rect.stretch) return parent;
    const float scale = ScaleFor(object);
    const Vector2 anchorPoint{parent.x + rect.anchor.x * parent.width, parent.y + rect.anchor.y * parent.height};
    const Vector2 pivotPoint = anchorPoint + rect.position * scale;
    const Vector2 size = rect.size * scale;
    return {pivotPoint.x - rect.pivot.x * size.x, pivotPoint.y - rect.pivot.y * size.y, size.x, size.y};
}
