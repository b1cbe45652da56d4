#pragma once
// The one value codec for described fields: scene files and session scripts both read and
// write a field's value through it, so whatever a scene can set a script can read, and
// the other way round. It covers the plain values (integers of every width, reals, bool,
// string, enums, vectors, quaternions, colours, loose values); references, assets, lists
// and structs are resolved by each side in its own terms and stored through the type's
// own accessors.
#include <optional>
#include <string>

#include "platform/engine/reflect.h"

namespace runtime {

// Whether the codec handles values of this kind.
bool IsPlainKind(ValueKind kind);

// The field's value: long long for integers and enums, double for reals, bool, string,
// Vector2/Vector3/Quaternion/Color, or a loose value as it is. Nullopt for other kinds.
std::optional<Value> LoadValue(const TypeDesc& type, const void* slot);

enum class StoreResult {
    Stored,
    WrongKind,   // the value is not of the field's shape (a string for an integer, ...)
    OutOfRange,  // an integer beyond the field's width (TypeDesc::intMin/intMax)
};
// Stores `value` into the field. Integers take whole reals and reals take integers;
// strings, vectors and colours must be of the field's own kind.
StoreResult StoreValue(const TypeDesc& type, void* slot, const Value& value);

}  // namespace runtime
