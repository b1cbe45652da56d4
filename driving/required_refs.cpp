/*
 * Turns named set/unset flags into one log line and a yes/no answer: a component collects its gaps
 * with Unset, and ReportMissing tells it whether to go on.
 */
#include "driving/required_refs.h"

namespace required_refs {

std::vector<std::string> Unset(std::initializer_list<Field> fields) {
    std::vector<std::string> unset;
    for (const Field& field : fields) {
        if (!field.set) unset.emplace_back(field.name);
    }
    return unset;
}

std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    // The separator precedes each later name: "icon" and "AdsBtn" give "icon, AdsBtn".
    for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

bool ReportMissing(const Component& owner, const char* type, const std::vector<std::string>& missing, const char* idle) {
    if (missing.empty()) return true;
    Debug::LogError(std::string(type) + " on \"" + owner.gameObject().name + "\" has no " + Join(missing) + "; " + idle);
    return false;
}

}  // namespace required_refs
