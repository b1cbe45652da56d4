/*
 * Performs a player's UI actions on a scene object and reads the text it shows. Each action first
 * finds its control through Control, which refuses while an advert is showing, and then changes it
 * inside Guarded. The checks stay outside the guard so that their ScriptErrors go straight to the
 * caller, while exceptions from the game's listeners are left to the engine's guard.
 */
#include "app/script/ui_actions.h"

#include "app/script/script_error.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "runtime/ads/advert_network.h"
#include "runtime/core/engine.h"

namespace app::script {

namespace {

// The advert test comes before the lookup, so a covered screen is reported even if the control is
// missing too. With no current advert network the test is skipped.
template <class T>
T& Control(GameObject& object, const std::string& what, const char* kind) {
    // The player cannot reach a control under a shown advert.
    if (auto* adverts = runtime::ads::AdvertNetwork::TryCurrent(); adverts && adverts->showing()) {
        throw ScriptError(what + ": an advert covers the screen (advert finish or advert close ends it)");
    }
    auto control = object.GetComponent<T>();
    if (!control) throw ScriptError(what + " has no " + kind);
    return *control;
}

// Listeners added by code run outside the scene's calls: keep their exceptions at the
// dispatch boundary too, as a tap on the phone would.
void Guarded(Component& control, const char* operation, const std::function<void()>& action) {
    runtime::Engine::Current().Guard(&control, operation, action);
}

}  // namespace

// The object's own components come before its children, and destroyed ones are skipped. An empty
// text still counts as found and ends the search; nullopt means there was no text component at
// all.
std::optional<std::string> FirstText(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->destroyed()) continue;
        if (auto* text = dynamic_cast<const Text*>(component.get())) return text->text;
        if (auto* field = dynamic_cast<const InputField*>(component.get())) return field->text();
        if (auto* mesh = dynamic_cast<const TextMesh*>(component.get())) return mesh->text;
    }
    for (const auto& child : object.children()) {
        if (child->destroyed()) continue;
        if (auto found = FirstText(*child)) return found;
    }
    return std::nullopt;
}

// Button.Press is reached only after all three tests, each with its own message. An inactive
// parent is enough to fail the first.
void Press(GameObject& object, const std::string& what) {
    Button& button = Control<Button>(object, what, "Button");
    if (!object.activeInHierarchy()) throw ScriptError("press " + what + ": the object is not active");
    if (!button.enabled) throw ScriptError("press " + what + ": the Button is disabled");
    if (!button.IsInteractable()) throw ScriptError("press " + what + ": the Button is not interactable");
    Guarded(button, "onClick", [&] { button.Press(); });
}

// Unlike Press, this does not ask whether the object is active or the control enabled; the same
// goes for SetToggle and TypeText.
void Slide(GameObject& object, float value, const std::string& what) {
    Slider& slider = Control<Slider>(object, what, "Slider");
    Guarded(slider, "onValueChanged", [&] { slider.set_value(value); });
}

// `on` is the state to end in, not a request to flip.
void SetToggle(GameObject& object, bool on, const std::string& what) {
    Toggle& toggle = Control<Toggle>(object, what, "Toggle");
    Guarded(toggle, "onValueChanged", [&] { toggle.SetIsOn(on); });
}

// The whole text is set in one call, not character by character.
void TypeText(GameObject& object, const std::string& text, const std::string& what) {
    InputField& field = Control<InputField>(object, what, "InputField");
    Guarded(field, "onValueChanged", [&] { field.SetText(text); });
}

}  // namespace app::script
