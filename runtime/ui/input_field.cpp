/*
 * Stores the field's text cut to a character limit, copies it to the shown label and tells
 * listeners when it changed.
 */
#include "platform/engine/ui/input_field.h"

namespace {
// The first `limit` UTF-8 characters (a Persian letter is two bytes, one character).
std::string Cut(const std::string& text, int limit) {
    if (limit <= 0) return text;
    int characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        // With limit 2, "abc" is cut at `c`, the third lead byte, so no character is split.
        if (!continuation && characters++ == limit) return text.substr(0, i);
    }
    return text;
}
}  // namespace

void InputField::Set(const std::string& value, bool notify) {
    std::string next = Cut(value, characterLimit_);
    // Compared after the cut, so typing into a full field notifies nobody.
    const bool changed = next != text_;
    text_ = std::move(next);
    if (Text* shown = textComponent.get()) shown->text = text_;
    if (notify && changed) onValueChanged.Invoke(text_);
}

void InputField::set_characterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::EndEdit() { onEndEdit.Invoke(text_); }
