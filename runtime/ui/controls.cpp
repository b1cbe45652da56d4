// Buttons and toggles: the player's presses and the toggle groups.
#include "platform/engine/ui/toggle.h"

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

// ---------------------------------------------------------------------------------

std::vector<Ref<Toggle>> ToggleGroup::toggles() const {
    // Membership is not stored: each call searches the scene's toggles for those whose group is
    // this one.
    std::vector<Ref<Toggle>> members;
    for (auto& toggle : FindObjectsOfType<Toggle>()) {
        if (toggle->group.get() == this) members.push_back(toggle);
    }
    return members;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& toggle : toggles()) {
        if (toggle->isOn()) return true;
    }
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool keep = allowSwitchOff;
    // Set refuses to turn off a group's last lit toggle unless this is true, so it is raised for
    // the loop and then put back.
    allowSwitchOff = true;
    for (auto& toggle : toggles()) toggle->Set(false, sendCallback);
    allowSwitchOff = keep;
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* owner = group.get();
    // With the group or this toggle inactive, neither the keep-one-on rule nor the switching off
    // of the others applies.
    const bool grouped = owner != nullptr && owner->isActiveAndEnabled() && isActiveAndEnabled();
    if (grouped && !value && isOn_ && !owner->allowSwitchOff) {
        // The last one on stays on.
        bool otherOn = false;
        for (auto& toggle : owner->toggles()) otherOn = otherOn || (toggle.get() != this && toggle->isOn());
        // If A alone is on, Set(false) on A ends here with no callback; if B is on too, A goes
        // off.
        if (!otherOn) return;
    }
    if (value == isOn_) return;
    isOn_ = value;
    // The others go off first, so listeners of this one see the group settled.
    if (grouped && value) {
        for (auto& toggle : owner->toggles()) {
            if (toggle.get() != this && toggle->isOn()) {
                // Written directly, so the other toggle does not run the group's rules again from
                // inside this change.
                toggle->isOn_ = false;
                if (notify) toggle->onValueChanged.Invoke(false);
            }
        }
    }
    // Read after the others' listeners have run, so it passes on the state as it stands by then.
    if (notify) onValueChanged.Invoke(isOn_);
}
