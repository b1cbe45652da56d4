#pragma once
// Scene references: "@id" an object, "@id/Child/Path" a descendant by names, "@id#Type" or
// "@id/Child#Type" a component of a registered type. Ids of prefab instances are scoped
// with dots: "@car3.body" is the object "body" inside the instance "car3".
#include <optional>
#include <string>

namespace runtime::content {

struct Reference {
    std::string id;    // scoped id, as written
    std::string path;  // names below the object, "" for the object itself
    std::string type;  // registered component type, "" for none
};

std::optional<Reference> ParseReference(const std::string& text, std::string& error);

// An id an object may declare: letters, digits, '_' and '-' (dots are kept for scoping).
bool IsValidId(const std::string& id);

}  // namespace runtime::content
