#include "platform/engine/ui/animator.h"

void Animator::SetBool(const std::string& name, bool value) {
    for (auto& parameter : parameters) {
        if (parameter.name == name) {
            parameter.value = value;
            return;
        }
    }
    parameters.push_back({name, value});
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& parameter : parameters) {
        if (parameter.name == name) return parameter.value;
    }
    return false;
}
