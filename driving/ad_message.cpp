/*
 * Fills a dialog's text and runs a timed coroutine that shows and then hides it.
 */
#include "driving/ad_message.h"

namespace rewarded_ads {

void SetDialogText(const Ref<GameObject>& dialog, const std::string& text) {
    Ref<Text> label;
    for (const auto& child : dialog->children()) {
        // Inactive children count too, since the text is set before the dialog is switched on.
        if ((label = child->GetComponentInChildren<Text>(true))) break;
    }
    if (label) label->text = text;
    else Debug::LogError("ErrorDialog \"" + dialog->name + "\" has no text child to show \"" + text + "\"");
}

Routine ShowDialog(Ref<GameObject> dialog, bool realTime) {
    dialog->SetActive(true);
    if (realTime) co_await WaitRealtime(kMessageSeconds);
    else co_await Wait(kMessageSeconds);
    dialog->SetActive(false);
}

void ShowMessage(Behaviour& owner, const Ref<GameObject>& dialog, const std::string& text, Routine showing) {
    SetDialogText(dialog, text);
    // This ends every coroutine of the owner, not just an earlier message, so it must come before
    // the new start.
    owner.StopAllCoroutines();
    owner.StartCoroutine(std::move(showing));
}

}  // namespace rewarded_ads
