#include "driving/ad_message.h"

namespace rewarded_ads {

void SetDialogText(const Ref<GameObject>& dialog, const std::string& text) {
    Ref<Text> label;
    for (const auto& child : dialog->children()) {
        if ((label = child->GetComponentInChildren<Text>(true))) break;
    }
    if (label) label->text = text;
    else Debug::LogError("ErrorDialog \"" + dialog->name + "\" has no text child to show \"" + text + "\"");
}

}  // namespace rewarded_ads
