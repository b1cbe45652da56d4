#pragma once
// What the player does to UI controls, as scripts do it: through the controls' own
// notifying setters, so the game's listeners run as they would on the phone.
#include <optional>
#include <string>

class GameObject;

namespace app::script {

// The first UI text, input field or 3D text on `object` or below it (depth first, inactive
// children too: `expect visible` is the separate question).
std::optional<std::string> FirstText(const GameObject& object);

// Each throws ScriptError naming `what` when the object has no such control, and `Press`
// also when the button cannot be pressed (inactive, disabled or not interactable).
void Press(GameObject& object, const std::string& what);
void Slide(GameObject& object, float value, const std::string& what);
void SetToggle(GameObject& object, bool on, const std::string& what);
void TypeText(GameObject& object, const std::string& text, const std::string& what);

}  // namespace app::script
