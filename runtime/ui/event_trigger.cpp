#include "platform/engine/ui/event_trigger.h"

#include "platform/engine/ui/graphic.h"

void EventTrigger::Execute(EventTriggerType type, const PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    // A callback may edit the list (or switch this off): run the entries as they were.
    auto entries = triggers;
    for (const auto& entry : entries) {
        if (entry.eventID == type) entry.callback.Invoke(data);
    }
}

PointerEventData EventTrigger::AtCentre() const {
    PointerEventData data;
    if (auto graphic = GetComponent<Graphic>()) {
        data.position = graphic->screenRect().center();
    } else {
        const Vector3 at = transform().position();
        data.position = {at.x, at.y};
    }
    data.pressPosition = data.position;
    return data;
}
