#pragma once
// On/off switches, optionally grouped so that one is on at a time.
#include "platform/engine/event.h"
#include "platform/engine/ui/button.h"

class Toggle;

// Toggles whose `group` names this keep at most one of them on; with allowSwitchOff false,
// also at least one once one has been switched on.
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    static void Describe(TypeBuilder<ToggleGroup>& t);

    // The toggles of this group in the loaded scenes, active ones only.
    std::vector<Ref<Toggle>> toggles() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);
};

class Toggle : public Selectable {
public:
    Ref<ToggleGroup> group;
    // The check mark, drawn only while the toggle is on.
    Ref<Graphic> graphic;
    // Runs with the new state, only when the state really changes.
    Event<bool> onValueChanged;

    static void Describe(TypeBuilder<Toggle>& t);

    bool isOn() const { return isOn_; }
    // Code and the runner's `toggle`: changes the state and tells the listeners.
    void SetIsOn(bool value) { Set(value, true); }
    void set_isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    // The player's tap: flips the state when interactable. True when it was handled.
    bool Press();

    // Engine use: the group switches its other members off.
    void Set(bool value, bool notify);

private:
    bool isOn_ = false;
};
