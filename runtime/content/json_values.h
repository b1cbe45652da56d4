#pragma once
// The JSON spellings of the engine's value types, shared by scene fields and the asset
// catalogue. Each returns nullopt and fills `error` when the value does not fit.
#include <optional>
#include <string>

#include "runtime/content/json_file.h"

#include "platform/engine/math.h"

namespace runtime::content {

// [x, y]
std::optional<Vector2> ReadVector2(const Json& value, std::string& error);
// [x, y, z]
std::optional<Vector3> ReadVector3(const Json& value, std::string& error);
// [x, y, z, w] or {"euler": [x, y, z]} in degrees.
std::optional<Quaternion> ReadQuaternion(const Json& value, std::string& error);
// [r, g, b, a], [r, g, b] (opaque), "#rrggbb" or "#rrggbbaa".
std::optional<Color> ReadColor(const Json& value, std::string& error);

}  // namespace runtime::content
