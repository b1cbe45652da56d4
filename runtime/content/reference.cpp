/*
 * Splits a reference text into id, child path and component type, and checks the characters of
 * ids. ParseReference works from the back: it cuts off the type at the first '#', then the path at
 * the first '/', and what is left must be an id. Whether such an object exists is not asked here.
 */
#include "runtime/content/reference.h"

#include <algorithm>
#include <cctype>

namespace runtime::content {

namespace {
// The cast matters: std::isalnum is undefined for a negative char.
bool IsIdChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-'; }
}  // namespace

bool IsValidId(const std::string& id) { return !id.empty() && std::all_of(id.begin(), id.end(), IsIdChar); }

std::optional<Reference> ParseReference(const std::string& text, std::string& error) {
    if (text.empty() || text[0] != '@') {
        error = "expected a reference \"@id\", \"@id/Child\" or \"@id#Type\", got \"" + text + "\"";
        return std::nullopt;
    }
    Reference reference;
    std::string rest = text.substr(1);
    // "@car3.body/Door#Light" gives type "Light", path "Door" and id "car3.body".
    if (auto hash = rest.find('#'); hash != std::string::npos) {
        reference.type = rest.substr(hash + 1);
        rest.resize(hash);
        if (reference.type.empty()) {
            error = "reference \"" + text + "\" names no component type after '#'";
            return std::nullopt;
        }
    }
    if (auto slash = rest.find('/'); slash != std::string::npos) {
        reference.path = rest.substr(slash + 1);
        rest.resize(slash);
        if (reference.path.empty()) {
            error = "reference \"" + text + "\" has an empty child path";
            return std::nullopt;
        }
    }
    reference.id = rest;
    // Each dot-separated part is an id some object or instance declared.
    bool valid = !rest.empty() && rest.front() != '.' && rest.back() != '.' && rest.find("..") == std::string::npos;
    // Empty parts are already excluded, so the characters are all that remains to check.
    valid = valid && std::all_of(rest.begin(), rest.end(), [](char c) { return IsIdChar(c) || c == '.'; });
    if (!valid) {
        error = "reference \"" + text + "\" has no valid id after '@'";
        return std::nullopt;
    }
    return reference;
}

}  // namespace runtime::content
