/*
 * Moves plain values between a field's raw memory and a Value. The field's TypeDesc picks the
 * branch, and with it the type the untyped slot is cast to, so the slot must point at a live
 * object of exactly that type. Integers, enums and reals go through the descriptor's accessors,
 * since their width varies; the rest are copied directly. Storing tests the value first and leaves
 * the field untouched when it reports a failure.
 */
#include "runtime/core/field_codec.h"

#include <cmath>

namespace runtime {

// This list has to agree with the cases in LoadValue and StoreValue: a kind added here alone would
// be called plain, yet load as nullopt and store as WrongKind.
bool IsPlainKind(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int:
        case ValueKind::Float:
        case ValueKind::Bool:
        case ValueKind::String:
        case ValueKind::Enum:
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Quaternion:
        case ValueKind::Color:
        case ValueKind::Dynamic: return true;
        default: return false;
    }
}

std::optional<Value> LoadValue(const TypeDesc& type, const void* slot) {
    switch (type.kind) {
        case ValueKind::Int: return Value(type.intGet(slot));
        case ValueKind::Enum: return Value(type.enumGet(slot));
        case ValueKind::Float: return Value(type.realGet(slot));
        case ValueKind::Bool: return Value(*static_cast<const bool*>(slot));
        case ValueKind::String: return Value(*static_cast<const std::string*>(slot));
        case ValueKind::Vector2: return Value(*static_cast<const Vector2*>(slot));
        case ValueKind::Vector3: return Value(*static_cast<const Vector3*>(slot));
        case ValueKind::Quaternion: return Value(*static_cast<const Quaternion*>(slot));
        case ValueKind::Color: return Value(*static_cast<const Color*>(slot));
        case ValueKind::Dynamic: return *static_cast<const Value*>(slot);
        default: return std::nullopt;
    }
}

namespace {
// Nothing is converted here: a Bool field given the integer 1 gets WrongKind, because the value
// holds a long long and not a bool.
template <class T>
StoreResult StoreExactly(void* slot, const Value& value) {
    const auto* held = std::get_if<T>(&value);
    if (held == nullptr) return StoreResult::WrongKind;
    *static_cast<T*>(slot) = *held;
    return StoreResult::Stored;
}

std::optional<long long> WholeNumber(const Value& value) {
    if (const auto* integer = std::get_if<long long>(&value)) return *integer;
    // The size limit sits just below 2^63, about 9.22e18, since casting a larger double to long
    // long is undefined. So 3.0 gives 3, while 3.5, infinity and 1e19 give nullopt, which
    // StoreValue reports as WrongKind.
    if (const auto* real = std::get_if<double>(&value); real && std::isfinite(*real) && std::trunc(*real) == *real &&
                                                         std::fabs(*real) < 9.2e18) {
        return static_cast<long long>(*real);
    }
    return std::nullopt;
}
}  // namespace

StoreResult StoreValue(const TypeDesc& type, void* slot, const Value& value) {
    switch (type.kind) {
        case ValueKind::Int: {
            auto whole = WholeNumber(value);
            if (!whole) return StoreResult::WrongKind;
            // Checked before the setter runs, so a number too wide is refused rather than cut:
            // with limits 0 and 255, 256 gives OutOfRange.
            if (*whole < type.intMin || *whole > type.intMax) return StoreResult::OutOfRange;
            type.intSet(slot, *whole);
            return StoreResult::Stored;
        }
        case ValueKind::Enum: {
            auto whole = WholeNumber(value);
            if (!whole) return StoreResult::WrongKind;
            type.enumSet(slot, *whole);
            return StoreResult::Stored;
        }
        case ValueKind::Float:
            if (const auto* real = std::get_if<double>(&value)) type.realSet(slot, *real);
            else if (const auto* integer = std::get_if<long long>(&value)) type.realSet(slot, static_cast<double>(*integer));
            else return StoreResult::WrongKind;
            return StoreResult::Stored;
        case ValueKind::Bool: return StoreExactly<bool>(slot, value);
        case ValueKind::String: return StoreExactly<std::string>(slot, value);
        case ValueKind::Vector2: return StoreExactly<Vector2>(slot, value);
        case ValueKind::Vector3: return StoreExactly<Vector3>(slot, value);
        case ValueKind::Quaternion: return StoreExactly<Quaternion>(slot, value);
        case ValueKind::Color: return StoreExactly<Color>(slot, value);
        case ValueKind::Dynamic: *static_cast<Value*>(slot) = value; return StoreResult::Stored;
        default: return StoreResult::WrongKind;
    }
}

}  // namespace runtime
