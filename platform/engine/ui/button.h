#pragma once
// Controls the player presses.
#include "platform/engine/event.h"
#include "platform/engine/ui/graphic.h"

// Base of every control: a control reacts to the player only while it is interactable,
// its component is enabled and its object is active in the hierarchy.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    // The widget that shows the control (its hit area on the screen).
    Ref<Graphic> targetGraphic;

    static void Describe(TypeBuilder<Selectable>& t);

    bool IsInteractable() const;
};

class Button : public Selectable {
public:
    Event<> onClick;

    static void Describe(TypeBuilder<Button>& t);

    // The player's press (a tap, a click, the runner's `press`): runs onClick only when
    // the button is interactable. True when it ran.
    bool Press();
    // For code that clicks on the player's behalf: the same gates as Press.
    void Click() { Press(); }
};
