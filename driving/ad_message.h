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

// The dialog up for kMessageSeconds, of game time or, with `realTime`, of real time.
Routine ShowDialog(Ref<GameObject> dialog, bool realTime);

// Puts `text` into the dialog and starts `showing` under `owner`, ending the showing of an
// earlier message: a second message gets its whole second.
void ShowMessage(Behaviour& owner, const Ref<GameObject>& dialog, const std::string& text, Routine showing);

}  // namespace rewarded_ads
