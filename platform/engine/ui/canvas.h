#pragma once
// The canvas that holds UI widgets and the queries for what lies under the pointer.
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ui/graphic.h"

// Screen-space canvas: its widgets are laid out in reference pixels and scaled to the
// screen. Widgets are drawn in hierarchy order, later ones on top; canvases with a
// higher sortingOrder draw over lower ones.
class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1920.0f, 1080.0f};
    // 0 scales with the screen's width, 1 with its height, between them a blend.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    static void Describe(TypeBuilder<Canvas>& t);

    // Screen pixels per reference pixel.
    float scaleFactor() const;
};

// The pointer test of one canvas (a scene reference of components that ignore drags
// over buttons).
class GraphicRaycaster : public Behaviour {
public:
    static void Describe(TypeBuilder<GraphicRaycaster>& t);

    // Widgets of this object's canvas under the point, topmost first.
    std::vector<Ref<Graphic>> Raycast(Vector2 screenPoint) const;
};

class EventSystem {
public:
    // Widgets of every canvas under the point (active, enabled, raycastTarget), topmost first.
    static std::vector<Ref<Graphic>> RaycastAll(Vector2 screenPoint);
    // Whether a widget lies under the mouse pointer (or, simulated, touch 0).
    static bool IsPointerOverGameObject();
    // Under the touch with this finger id; -1 is the mouse. False when no such touch is down.
    static bool IsPointerOverGameObject(int pointerId);
};

// Short form of EventSystem::RaycastAll.
inline std::vector<Ref<Graphic>> UiHit(Vector2 screenPoint) { return EventSystem::RaycastAll(screenPoint); }
