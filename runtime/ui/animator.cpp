#include "platform/engine/ui/animator.h"

#include <algorithm>

void Animator::SetBool(const std::string& name, bool value) {
    auto found = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == name; });
    if (found != parameters.end()) found->value = value;
    else parameters.push_back({name, value});
    if (!showWhile.empty() && name == showWhile && shows) shows->SetActive(value);
}

void Animator::Awake() {
    if (!showWhile.empty() && shows) shows->SetActive(GetBool(showWhile));
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& parameter : parameters) {
        if (parameter.name == name) return parameter.value;
    }
    return false;
}
