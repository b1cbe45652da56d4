#pragma once
// The scene advert components' message box: the text goes into the dialog's text child,
// and the dialog shows for one second.
#include <string>

#include "platform/engine.h"
#include "platform/engine/ui.h"

namespace rewarded_ads {

inline constexpr float kMessageSeconds = 1.0f;

// Puts `text` into the first text below `dialog` (logged when it has none).
void SetDialogText(const Ref<GameObject>& dialog, const std::string& text);

}  // namespace rewarded_ads
