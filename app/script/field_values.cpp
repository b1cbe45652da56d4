/*
 * Converts between script text and a typed location in memory, guided by the TypeDesc that
 * describes it. Plain kinds pass as a Value through runtime::LoadValue and runtime::StoreValue.
 * Object and component references read as paths and are set by resolving another target expression
 * through ResolvePath. Lists and structs are refused in both directions, with a hint at what to
 * use instead. A write touches just the given address: when that is a copy of a property, the
 * caller has to store it back afterwards.
 */
#include "app/script/field_values.h"

#include "app/script/field_path.h"
#include "app/script/script_error.h"
#include "runtime/core/engine.h"
#include "runtime/core/field_codec.h"

namespace app::script {

namespace {

[[noreturn]] void Fail(const std::string& message) { throw ScriptError(message); }

Reading ReadObjectTarget(const std::shared_ptr<Object>& target, ValueKind kind) {
    // A destroyed target reads as null although the pointer is still set. The reading carries the
    // kind of the field, not that of the target.
    if (!target || target->destroyed()) return Reading::Null(kind);
    if (auto* object = dynamic_cast<GameObject*>(target.get())) return Reading{kind, ObjectPath(*object), false};
    if (auto* component = dynamic_cast<Component*>(target.get())) return Reading{kind, ComponentPath(*component), false};
    return Reading::Null(kind);
}

// What kind a loose value reads as.
ValueKind KindOfLoose(const Value& value) {
    // The last branch takes whatever is left, so an empty value must be sorted out before the
    // call, as ReadLocation does. A new alternative of Value needs its own test, or it reads as a
    // colour.
    return std::holds_alternative<long long>(value)     ? ValueKind::Int
           : std::holds_alternative<double>(value)      ? ValueKind::Float
           : std::holds_alternative<bool>(value)        ? ValueKind::Bool
           : std::holds_alternative<std::string>(value) ? ValueKind::String
           : std::holds_alternative<Vector2>(value)     ? ValueKind::Vector2
           : std::holds_alternative<Vector3>(value)     ? ValueKind::Vector3
           : std::holds_alternative<Quaternion>(value)  ? ValueKind::Quaternion
                                                        : ValueKind::Color;
}

// Points a reference field at what `text` names: null, or a target expression reaching
// an object or a component (a component field takes a matching component of the object).
void WriteReference(const TypeDesc& type, void* p, const std::string& text, const std::string& expression) {
    // The word is compared before any resolution and whether or not it was quoted, as the quoting
    // is not passed in.
    if (text == "null") {
        type.refSet(p, nullptr);
        return;
    }
    auto target = ResolvePath(runtime::Engine::Current(), text);
    std::vector<std::shared_ptr<Object>> candidates;
    // Such a node stands for the field's own storage and not for its target, so it is refused
    // instead of being followed.
    if (target.kind() == FieldRef::Kind::Value &&
        (target.type()->kind == ValueKind::ObjectRef || target.type()->kind == ValueKind::ComponentRef)) {
        Fail("set " + expression + ": name the object or component itself, not the field " + text);
    }
    // The order decides when several candidates fit: the named component, then its object, then
    // the object's components in turn. refSet tells whether the field took the candidate, so a
    // component field given `/Door` gets the first component there that it accepts.
    if (target.kind() == FieldRef::Kind::Component) candidates.push_back(target.component());
    if (target.object()) {
        candidates.push_back(target.object());
        for (const auto& component : target.object()->components()) candidates.push_back(component);
    }
    for (const auto& candidate : candidates) {
        if (type.refSet(p, candidate)) return;
    }
    Fail(expression + " cannot refer to " + text);
}

// A script literal as the plain value a field of `type` takes; nullopt if it is not one.
std::optional<Value> ParseLiteral(const TypeDesc& type, const std::string& text, bool quoted) {
    auto vector = [&](size_t count) -> std::optional<std::vector<float>> {
        auto parts = ParseComponents(text, count);
        if (!parts) return std::nullopt;
        return std::vector<float>(parts->begin(), parts->end());
    };
    switch (type.kind) {
        case ValueKind::Int:
        case ValueKind::Enum: {
            // Quoted text is refused for numbers, so "5" in quotes does not set an integer. Enums
            // take the integer too, not the name of a value.
            auto value = quoted ? std::nullopt : ParseInteger(text);
            if (!value) return std::nullopt;
            return Value(*value);
        }
        case ValueKind::Float: {
            auto value = quoted ? std::nullopt : ParseReal(text);
            if (!value) return std::nullopt;
            return Value(*value);
        }
        case ValueKind::Bool: {
            auto value = ParseBool(text);
            if (!value) return std::nullopt;
            return Value(*value);
        }
        case ValueKind::String: return Value(text);
        case ValueKind::Vector2:
            if (auto v = vector(2)) return Value(Vector2((*v)[0], (*v)[1]));
            return std::nullopt;
        case ValueKind::Vector3:
            if (auto v = vector(3)) return Value(Vector3((*v)[0], (*v)[1], (*v)[2]));
            return std::nullopt;
        case ValueKind::Quaternion:
            if (auto v = vector(4)) return Value(Quaternion((*v)[0], (*v)[1], (*v)[2], (*v)[3]));
            return std::nullopt;
        case ValueKind::Color: {
            // Four parts are tried before three: `1,0.5,0` fails as four, parses as three and gets
            // an alpha of 1.
            auto v = vector(4);
            if (!v) v = vector(3);
            if (!v) return std::nullopt;
            return Value(Color((*v)[0], (*v)[1], (*v)[2], v->size() == 4 ? (*v)[3] : 1.0f));
        }
        case ValueKind::Dynamic: return LooseValue(text, quoted);
        default: return std::nullopt;
    }
}

}  // namespace

// The phrases are put after "takes" and "is" in messages here and in PathWalker, so a new one has
// to fit after both.
std::string DescribeKind(const TypeDesc& type) {
    switch (type.kind) {
        case ValueKind::Int: return "an integer";
        case ValueKind::Float: return "a number";
        case ValueKind::Bool: return "true or false";
        case ValueKind::String: return "a string";
        case ValueKind::Enum: return "an enum (integer)";
        case ValueKind::Vector2: return "a vector x,y";
        case ValueKind::Vector3: return "a vector x,y,z";
        case ValueKind::Quaternion: return "a quaternion x,y,z,w";
        case ValueKind::Color: return "a colour r,g,b[,a]";
        case ValueKind::ObjectRef: return "an object reference";
        case ValueKind::ComponentRef: return "a component reference";
        case ValueKind::AssetRef: return "an asset reference";
        case ValueKind::List: return "a list";
        case ValueKind::Struct: return "a struct";
        case ValueKind::Dynamic: return "a value";
    }
    return "a value";
}

Reading ReadLocation(const TypeDesc& type, const void* p, const std::string& expression) {
    // Dynamic comes first because its kind lies in the stored Value and not in the descriptor: a
    // field holding the integer 3 reads as Int. The empty case has to leave before KindOfLoose is
    // asked.
    if (type.kind == ValueKind::Dynamic) {
        const auto& value = *static_cast<const Value*>(p);
        if (std::holds_alternative<std::monostate>(value)) return Reading::Null(ValueKind::Dynamic);
        return {KindOfLoose(value), value};
    }
    // An empty result means there is no plain value to load, and the kind is handled by the switch
    // below.
    if (auto value = runtime::LoadValue(type, p)) {
        // Enums read as their integer.
        return {type.kind == ValueKind::Enum ? ValueKind::Int : type.kind, std::move(*value)};
    }
    switch (type.kind) {
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: return ReadObjectTarget(type.refGet(p), type.kind);
        case ValueKind::AssetRef: {
            auto asset = type.assetGet(p);
            if (!asset) return Reading::Null(type.kind);
            return {type.kind, asset->name};
        }
        case ValueKind::List:
            Fail(expression + " is a list of " + std::to_string(type.size(p)) + "; read " + expression + ".length or " +
                 expression + "[i]");
        case ValueKind::Struct: {
            std::string names;
            // The separator is added only once a name is there, so fields a and b give "a, b".
            for (const auto& field : type.fields) names += (names.empty() ? "" : ", ") + field.name;
            Fail(expression + " is a struct; read one of its fields: " + names);
        }
        default: Fail(expression + " cannot be read");
    }
}

void WriteLocation(const TypeDesc& type, void* p, const std::string& text, bool quoted, const std::string& expression) {
    if (runtime::IsPlainKind(type.kind)) {
        // Parsing comes before the store, so text that does not fit leaves the field as it was.
        auto value = ParseLiteral(type, text, quoted);
        if (!value) Fail(expression + " takes " + DescribeKind(type) + ", not \"" + text + "\"");
        // std::get throws std::bad_variant_access for another alternative, so this message relies
        // on StoreValue reporting OutOfRange for integer literals only.
        if (runtime::StoreValue(type, p, *value) == runtime::StoreResult::OutOfRange) {
            Fail(expression + " cannot hold " + std::to_string(std::get<long long>(*value)) + " (out of range)");
        }
        return;
    }
    switch (type.kind) {
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: WriteReference(type, p, text, expression); return;
        case ValueKind::AssetRef:
            // No asset is looked up by name here, so null is the only text taken.
            if (text != "null") Fail(expression + ": assets can only be cleared (null) from a script");
            type.assetSet(p, nullptr);
            return;
        default: Fail(expression + " is " + DescribeKind(type) + "; set one of its elements or fields");
    }
}

}  // namespace app::script
