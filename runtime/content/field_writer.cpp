#include "runtime/content/field_writer.h"

#include <limits>
#include <typeindex>
#include <utility>

#include "runtime/content/json_file.h"
#include "runtime/content/json_values.h"

namespace runtime::content {

namespace {
using json = Json;

// Integer fields share one descriptor kind, so the width comes from which TypeOf<T> the
// descriptor is; the value must fit that width.
template <class T>
bool StoreIfType(void* slot, const TypeDesc& type, const json& value, std::string& error, bool& matched) {
    if (matched || &type != &TypeOf<T>()) return false;
    matched = true;
    // std::in_range refuses plain char; it has the range of one of the other two.
    using Range = std::conditional_t<std::is_same_v<T, char>,
                                     std::conditional_t<std::is_signed_v<char>, signed char, unsigned char>, T>;
    const bool fits = value.is_number_unsigned() ? std::in_range<Range>(value.get<unsigned long long>())
                                                 : std::in_range<Range>(value.get<long long>());
    if (!fits) {
        error = value.dump() + " does not fit this field (" + std::to_string(std::numeric_limits<Range>::min()) + " to " +
                std::to_string(std::numeric_limits<Range>::max()) + ")";
        return false;
    }
    *static_cast<T*>(slot) = value.get<T>();
    return true;
}

bool StoreInteger(void* slot, const TypeDesc& type, const json& value, std::string& error) {
    bool matched = false;
    const bool stored =
        StoreIfType<int>(slot, type, value, error, matched) || StoreIfType<unsigned>(slot, type, value, error, matched) ||
        StoreIfType<long>(slot, type, value, error, matched) ||
        StoreIfType<unsigned long>(slot, type, value, error, matched) ||
        StoreIfType<long long>(slot, type, value, error, matched) ||
        StoreIfType<unsigned long long>(slot, type, value, error, matched) ||
        StoreIfType<short>(slot, type, value, error, matched) ||
        StoreIfType<unsigned short>(slot, type, value, error, matched) ||
        StoreIfType<signed char>(slot, type, value, error, matched) ||
        StoreIfType<unsigned char>(slot, type, value, error, matched) ||
        StoreIfType<char>(slot, type, value, error, matched);
    if (!matched) error = "this integer field's C++ type cannot be set from a scene";
    return stored;
}

bool StoreReal(void* slot, const TypeDesc& type, const json& value) {
    if (&type == &TypeOf<float>()) *static_cast<float*>(slot) = value.get<float>();
    else if (&type == &TypeOf<double>()) *static_cast<double*>(slot) = value.get<double>();
    else if (&type == &TypeOf<long double>()) *static_cast<long double*>(slot) = value.get<long double>();
    else return false;
    return true;
}

std::string FieldNames(const TypeDesc& type) {
    std::string names;
    for (const auto& field : type.fields) names += (names.empty() ? "" : ", ") + field.name;
    return names.empty() ? "none" : names;
}

template <class T>
bool StoreParsed(void* slot, std::optional<T> parsed) {
    if (!parsed) return false;
    *static_cast<T*>(slot) = *parsed;
    return true;
}
}  // namespace

std::string HeldTypeName(const TypeDesc& type) {
    if (type.kind == ValueKind::ObjectRef) return "GameObject";
    if (type.target == nullptr) return type.name;
    if (type.kind == ValueKind::ComponentRef) {
        if (const auto* registered = ComponentRegistry::Instance().Find(std::type_index(*type.target))) return registered->name;
    }
    return AssetCatalogue::KindName(*type.target);
}

bool FieldWriter::Fail(const Located& value, const std::string& message) {
    diagnostics_.Report(value.where, message);
    return false;
}

void FieldWriter::WriteField(void* owner, const TypeDesc& ownerType, const std::string& name, const Located& value) {
    const FieldDesc* field = ownerType.FindField(name);
    if (field == nullptr) {
        Fail(value, "unknown field \"" + name + "\" (fields: " + FieldNames(ownerType) + ")");
        return;
    }
    if (!field->IsProperty()) {
        Write(field->address(owner), *field->type, value);
        return;
    }
    if (!field->set) {
        Fail(value, "field \"" + name + "\" is read-only");
        return;
    }
    std::shared_ptr<void> scratch = field->type->make ? field->type->make() : nullptr;
    if (!scratch) {
        Fail(value, "field \"" + name + "\" cannot be set from a scene");
        return;
    }
    // Start from the current value, so a struct property keeps what the file leaves out.
    if (field->get) field->get(owner, scratch.get());
    const std::size_t pending = references.size();
    if (!Write(scratch.get(), *field->type, value)) return;
    auto commit = [set = field->set, owner, scratch] { set(owner, scratch.get()); };
    if (references.size() == pending) commit();
    else propertyCommits.push_back(std::move(commit));
}

bool FieldWriter::Write(void* slot, const TypeDesc& type, const Located& located) {
    const json& value = *located.value;
    std::string error;
    switch (type.kind) {
        case ValueKind::Int:
            if (!value.is_number_integer()) return Fail(located, "expected an integer, got " + KindOf(value));
            if (!StoreInteger(slot, type, value, error)) return Fail(located, error);
            return true;
        case ValueKind::Float:
            if (!value.is_number()) return Fail(located, "expected a number, got " + KindOf(value));
            if (!StoreReal(slot, type, value)) return Fail(located, "this number field's C++ type cannot be set from a scene");
            return true;
        case ValueKind::Bool:
            if (!value.is_boolean()) return Fail(located, "expected true or false, got " + KindOf(value));
            *static_cast<bool*>(slot) = value.get<bool>();
            return true;
        case ValueKind::String:
            if (!value.is_string()) return Fail(located, "expected a string, got " + KindOf(value));
            *static_cast<std::string*>(slot) = value.get<std::string>();
            return true;
        case ValueKind::Enum:
            if (!value.is_number_integer()) return Fail(located, "expected an enum's integer value, got " + KindOf(value));
            type.enumSet(slot, value.get<long long>());
            return true;
        case ValueKind::Vector2:
            return StoreParsed(slot, ReadVector2(value, error)) || Fail(located, error);
        case ValueKind::Vector3:
            return StoreParsed(slot, ReadVector3(value, error)) || Fail(located, error);
        case ValueKind::Quaternion:
            return StoreParsed(slot, ReadQuaternion(value, error)) || Fail(located, error);
        case ValueKind::Color:
            return StoreParsed(slot, ReadColor(value, error)) || Fail(located, error);
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: {
            if (value.is_null()) return type.refSet(slot, nullptr);
            if (!value.is_string()) return Fail(located, "expected a reference \"@id\" or null, got " + KindOf(value));
            const std::string text = value.get<std::string>();
            auto reference = ParseReference(text, error);
            if (!reference) return Fail(located, error);
            if (type.kind == ValueKind::ObjectRef && !reference->type.empty()) {
                return Fail(located, "a GameObject field takes \"@id\" or \"@id/Child\", not a component (\"" + text + "\")");
            }
            references.push_back(PendingReference{slot, &type, *reference, text, located});
            return true;
        }
        case ValueKind::AssetRef: {
            if (value.is_null()) return type.assetSet(slot, nullptr);
            if (!value.is_string()) return Fail(located, "expected an asset name or null, got " + KindOf(value));
            const std::string name = value.get<std::string>();
            auto asset = assets_->Find(name);
            if (!asset) return Fail(located, "no asset named \"" + name + "\" in the assets catalogue");
            if (!type.assetSet(slot, asset)) {
                return Fail(located, "asset \"" + name + "\" is a " + AssetCatalogue::KindName(*asset) + ", this field takes a " +
                                         HeldTypeName(type));
            }
            return true;
        }
        case ValueKind::List: {
            if (!value.is_array()) return Fail(located, "expected an array, got " + KindOf(value));
            type.resize(slot, value.size());
            bool ok = true;
            for (std::size_t i = 0; i < value.size(); ++i) {
                void* element = type.at(slot, i);
                if (element == nullptr) return Fail(located, "lists of booleans cannot be set from a scene");
                ok = Write(element, *type.element, Located{&value[i], located.where / i, located.scope}) && ok;
            }
            return ok;
        }
        case ValueKind::Struct: {
            if (!value.is_object()) return Fail(located, "expected an object, got " + KindOf(value));
            const std::size_t before = diagnostics_.reported();
            for (const auto& item : value.items()) {
                WriteField(slot, type, item.key(), Located{&item.value(), located.where / item.key(), located.scope});
            }
            if (&type == &TypeOf<PersistentCall>()) calls.push_back(PendingCall{static_cast<PersistentCall*>(slot), located.where});
            return diagnostics_.reported() == before;
        }
        case ValueKind::Dynamic: {
            Value& out = *static_cast<Value*>(slot);
            if (value.is_null()) out = std::monostate{};
            else if (value.is_boolean()) out = value.get<bool>();
            else if (value.is_number_integer()) {
                if (value.is_number_unsigned() && !std::in_range<long long>(value.get<unsigned long long>())) {
                    return Fail(located, value.dump() + " is too large");
                }
                out = value.get<long long>();
            } else if (value.is_number()) out = value.get<double>();
            else if (value.is_string()) out = value.get<std::string>();
            else return Fail(located, "expected a number, string, boolean or null, got " + KindOf(value));
            return true;
        }
    }
    return Fail(located, "this field cannot be set from a scene");
}

}  // namespace runtime::content
