#include "runtime/ui/pointer_router.h"

#include <algorithm>
#include <vector>

#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "runtime/ui/ui_raycast.h"

namespace runtime {

namespace {

bool HandlesPointer(const GameObject& object) {
    return object.GetComponent<Selectable>() || object.GetComponent<EventTrigger>();
}

// The area a slider's value is read along: its own widget, else its target graphic.
Ref<Graphic> SliderBar(const Slider& slider) {
    if (auto own = slider.GetComponent<Graphic>()) return own;
    return slider.targetGraphic;
}

void SlideTo(Slider& slider, Vector2 position) {
    if (!slider.IsInteractable()) return;
    auto bar = SliderBar(slider);
    if (!bar) return;
    const Rect r = bar->screenRect();
    if (r.width <= 0.0f) return;
    slider.set_normalizedValue(Mathf::Clamp01((position.x - r.x) / r.width));
}

void Trigger(GameObject& object, EventTriggerType type, const PointerEventData& data) {
    if (auto trigger = object.GetComponent<EventTrigger>()) trigger->Execute(type, data);
}

// The object and its parents, itself first.
std::vector<Ref<GameObject>> Lineage(Ref<GameObject> object) {
    std::vector<Ref<GameObject>> line;
    for (; object; object = object->parent()) line.push_back(object);
    return line;
}

// The widget under the pointer, drawn topmost, whether or not it has a control.
Ref<GameObject> WidgetAt(Vector2 position) {
    const auto hits = UiRaycast(position);
    if (hits.empty()) return {};
    return hits.front()->gameObjectRef();
}

// Off every widget the pointer reaches the world: the nearest collider under it, seen
// through the main camera, when it or a parent listens with an EventTrigger (a car that is
// dragged to look around it).
Ref<GameObject> WorldTargetAt(Vector2 position) {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return {};
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(position.x, position.y, 0.0f)), hit)) return {};
    for (Ref<GameObject> object = hit.collider->gameObjectRef(); object; object = object->parent()) {
        if (object->GetComponent<EventTrigger>()) return object;
    }
    return {};
}

}  // namespace

Ref<GameObject> PointerRouter::TargetAt(Vector2 position) {
    // Only the topmost widget counts: what lies under it is covered.
    const Ref<GameObject> widget = WidgetAt(position);
    if (!widget) return WorldTargetAt(position);
    for (Ref<GameObject> object = widget; object; object = object->parent()) {
        if (HandlesPointer(*object)) return object;
    }
    return {};
}

PointerEventData PointerRouter::Data(int pointerId, const Press& press, Vector2 position) {
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = position;
    data.delta = position - press.last;
    data.pressPosition = press.pressPosition;
    data.button = press.button;
    return data;
}

void PointerRouter::HoverOnto(int pointerId, Ref<GameObject> under, Vector2 position) {
    Ref<GameObject> was;
    if (auto found = hovered_.find(pointerId); found != hovered_.end()) was = found->second;
    if (was.get() == under.get()) return;
    if (under) hovered_[pointerId] = under;
    else hovered_.erase(pointerId);
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = data.pressPosition = position;
    const auto left = Lineage(was), entered = Lineage(under);
    auto shared = [](const std::vector<Ref<GameObject>>& line, const Ref<GameObject>& object) {
        return std::any_of(line.begin(), line.end(), [&](const Ref<GameObject>& o) { return o.get() == object.get(); });
    };
    // A parent of both stays under the pointer and hears neither.
    for (const auto& object : left) {
        if (shared(entered, object)) break;
        if (object) Trigger(*object, EventTriggerType::PointerExit, data);
    }
    for (const auto& object : entered) {
        if (shared(left, object)) break;
        if (object) Trigger(*object, EventTriggerType::PointerEnter, data);
    }
}

void PointerRouter::Leave(int pointerId) { HoverOnto(pointerId, {}, Vector2()); }

void PointerRouter::Down(int pointerId, Vector2 position, int button) {
    Cancel(pointerId);
    // A finger comes onto the screen where it lands.
    HoverOnto(pointerId, WidgetAt(position), position);
    Press press;
    press.target = TargetAt(position);
    press.pressPosition = press.last = position;
    press.button = button;
    // A press anywhere but the field being typed into ends the typing.
    if (focused_ && (!press.target || press.target.get() != &focused_->gameObject())) EndEditing();
    if (!press.target) return;
    GameObject& target = *press.target;
    presses_[pointerId] = press;
    Trigger(target, EventTriggerType::PointerDown, Data(pointerId, press, position));
    if (auto slider = target.GetComponent<Slider>()) SlideTo(*slider, position);
}

void PointerRouter::Move(int pointerId, Vector2 position) {
    HoverOnto(pointerId, WidgetAt(position), position);
    auto found = presses_.find(pointerId);
    if (found == presses_.end()) return;
    Press& press = found->second;
    if (!press.target) {
        presses_.erase(found);
        return;
    }
    GameObject& target = *press.target;
    const PointerEventData data = Data(pointerId, press, position);
    if (!press.dragging && (position - press.pressPosition).magnitude() >= kDragThreshold) {
        press.dragging = true;
        Trigger(target, EventTriggerType::BeginDrag, data);
    }
    if (press.dragging) Trigger(target, EventTriggerType::Drag, data);
    if (auto slider = target.GetComponent<Slider>()) SlideTo(*slider, position);
    press.last = position;
}

void PointerRouter::Up(int pointerId, Vector2 position) {
    HoverOnto(pointerId, WidgetAt(position), position);
    Release(pointerId, position);
    // A lifted finger is over nothing any more.
    if (pointerId >= 0) Leave(pointerId);
}

void PointerRouter::Release(int pointerId, Vector2 position) {
    auto found = presses_.find(pointerId);
    if (found == presses_.end()) return;
    const Press press = found->second;
    presses_.erase(found);
    if (!press.target) return;
    GameObject& target = *press.target;
    const PointerEventData data = Data(pointerId, press, position);
    Trigger(target, EventTriggerType::PointerUp, data);
    if (press.dragging) Trigger(target, EventTriggerType::EndDrag, data);
    // A click is a release over the control that was pressed; a drag of a slider or of
    // an event trigger is not a click, but a finger that wobbled on a button is.
    const Ref<GameObject> under = TargetAt(position);
    if (!under || under.get() != press.target.get()) return;
    if (auto buttonControl = target.GetComponent<Button>()) {
        buttonControl->Press();
    } else if (auto toggle = target.GetComponent<Toggle>()) {
        toggle->Press();
    } else if (auto field = target.GetComponent<InputField>()) {
        if (field->IsInteractable()) focused_ = field;
    }
    if (!press.dragging) Trigger(target, EventTriggerType::PointerClick, data);
}

void PointerRouter::Cancel(int pointerId) {
    if (pointerId >= 0) Leave(pointerId);
    auto found = presses_.find(pointerId);
    if (found == presses_.end()) return;
    const Press press = found->second;
    presses_.erase(found);
    if (!press.target) return;
    GameObject& target = *press.target;
    Trigger(target, EventTriggerType::PointerUp, Data(pointerId, press, press.last));
    if (press.dragging) Trigger(target, EventTriggerType::EndDrag, Data(pointerId, press, press.last));
}

void PointerRouter::TypeText(const std::string& utf8) {
    if (!focused_ || !focused_->IsInteractable()) return;
    focused_->SetText(focused_->text() + utf8);
}

void PointerRouter::Backspace() {
    if (!focused_ || !focused_->IsInteractable()) return;
    std::string text = focused_->text();
    if (text.empty()) return;
    // Back over one whole UTF-8 character: continuation bytes are 10xxxxxx.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
    focused_->SetText(text);
}

void PointerRouter::Submit() { EndEditing(); }

void PointerRouter::EndEditing() {
    Ref<InputField> field = focused_;
    focused_ = nullptr;
    if (field) field->EndEdit();
}

}  // namespace runtime
