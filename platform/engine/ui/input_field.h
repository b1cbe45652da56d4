#pragma once
// A line of text the player types.
#include <string>

#include "platform/engine/event.h"
#include "platform/engine/ui/button.h"

class InputField : public Selectable {
public:
    // The text widget that shows what was typed; kept equal to `text`.
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // Runs with the new text, only when the text really changes.
    Event<std::string> onValueChanged;
    // Runs with the text when editing ends (the player leaves the field or presses return).
    Event<std::string> onEndEdit;

    static void Describe(TypeBuilder<InputField>& t);

    const std::string& text() const { return text_; }
    // Code and the runner's `type`: cut to characterLimit, then tell the listeners if the
    // text changed.
    void SetText(const std::string& value) { Set(value, true); }
    void set_text(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
    // The player finishes editing.
    void EndEdit();

    // Characters (not bytes) kept; 0 means no limit.
    int characterLimit() const { return characterLimit_; }
    void set_characterLimit(int limit);

private:
    void Set(const std::string& value, bool notify);
    std::string text_;
    int characterLimit_ = 0;
};
