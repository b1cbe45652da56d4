#pragma once
// Pointer events on any widget (hold-to-accelerate pedals, steering buttons).
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/object.h"

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    BeginDrag = 13,
    EndDrag = 14,
};

struct PointerEventData {
    int pointerId = -1;  // finger id, or -1 for the mouse
    Vector2 position;    // pixels
    Vector2 delta;       // pixels since the last event
    Vector2 pressPosition;
    int button = 0;
};

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<const PointerEventData&> callback;

    static void Describe(TypeBuilder<EventTriggerEntry>& t) {
        t.Field("eventID", &EventTriggerEntry::eventID);
        t.Field("callback", &EventTriggerEntry::callback);
    }
};

class EventTrigger : public Behaviour {
public:
    std::vector<EventTriggerEntry> triggers;

    static void Describe(TypeBuilder<EventTrigger>& t);

    // Runs every entry of that kind, in order; nothing while the component or its object
    // is switched off.
    void Execute(EventTriggerType type, const PointerEventData& data);
    void OnPointerDown(const PointerEventData& data) { Execute(EventTriggerType::PointerDown, data); }
    void OnPointerUp(const PointerEventData& data) { Execute(EventTriggerType::PointerUp, data); }
    void OnPointerClick(const PointerEventData& data) { Execute(EventTriggerType::PointerClick, data); }
    void OnDrag(const PointerEventData& data) { Execute(EventTriggerType::Drag, data); }
    // Controls and scripts: the event at the widget's centre, mouse pointer.
    void PointerDown() { Execute(EventTriggerType::PointerDown, AtCentre()); }
    void PointerUp() { Execute(EventTriggerType::PointerUp, AtCentre()); }
    void PointerClick() { Execute(EventTriggerType::PointerClick, AtCentre()); }

private:
    PointerEventData AtCentre() const;
};
