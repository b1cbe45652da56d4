/*
 * Finds the widgets under a screen point and answers pointer questions from the result. The
 * per-canvas search filters and orders one canvas's graphics, and the scene-wide search sorts the
 * canvases and joins their lists. GraphicRaycaster uses the first, EventSystem the second, and the
 * pointer tests only ask whether the list is empty.
 */
#include "runtime/ui/ui_raycast.h"

#include <algorithm>

#include "platform/engine/input.h"

namespace runtime {

std::vector<Ref<Graphic>> UiRaycast(const Canvas& canvas, Vector2 screenPoint) {
    std::vector<Ref<Graphic>> hits;
    if (!canvas.isActiveAndEnabled()) return hits;
    for (auto& graphic : canvas.GetComponentsInChildren<Graphic>()) {
        // A widget belongs to its nearest canvas only.
        if (graphic->gameObject().GetComponentInParent<Canvas>().get() != &canvas) continue;
        if (!graphic->isActiveAndEnabled() || !graphic->raycastTarget) continue;
        if (graphic->ContainsScreenPoint(screenPoint)) hits.push_back(graphic);
    }
    // Collected in hierarchy order, so reversing puts the widget drawn last at the front.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<Ref<Graphic>> UiRaycast(Vector2 screenPoint) {
    auto canvases = FindObjectsOfType<Canvas>();
    // Later canvases draw over earlier ones of the same order.
    std::reverse(canvases.begin(), canvases.end());
    // Must be stable to keep the reversal among equal orders: A(0), B(1), C(0) becomes C, B, A and
    // then B, C, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortingOrder > b->sortingOrder; });
    std::vector<Ref<Graphic>> hits;
    for (auto& canvas : canvases) {
        auto found = UiRaycast(*canvas, screenPoint);
        hits.insert(hits.end(), found.begin(), found.end());
    }
    return hits;
}

}  // namespace runtime

std::vector<Ref<Graphic>> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return {};
    auto canvas = GetComponent<Canvas>();
    if (!canvas) return {};
    return runtime::UiRaycast(*canvas, screenPoint);
}

std::vector<Ref<Graphic>> EventSystem::RaycastAll(Vector2 screenPoint) { return runtime::UiRaycast(screenPoint); }

bool EventSystem::IsPointerOverGameObject() { return IsPointerOverGameObject(-1); }

// A negative id means the mouse; a finger that is not currently touching hits nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    if (pointerId < 0) {
        const Vector3 mouse = Input::mousePosition();
        return !runtime::UiRaycast(Vector2(mouse.x, mouse.y)).empty();
    }
    for (const auto& touch : Input::touches()) {
        if (touch.fingerId == pointerId) return !runtime::UiRaycast(touch.position).empty();
    }
    return false;
}
