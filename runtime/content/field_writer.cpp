/*
 * Walks a JSON value and a type descriptor side by side and stores what matches at the slot's
 * address. WriteField finds a field by name and hands it to Write, which calls itself for list
 * elements and WriteField for struct members, so the file's nesting drives the recursion. When the
 * diagnostics collect, a failed value is reported and its siblings are still written. References,
 * persistent calls and the setters that wait on references are queued with raw addresses, so the
 * objects written to must stay where they are until the queues have been worked through.
 */
#include "runtime/content/field_writer.h"

#include <limits>
#include <typeindex>
#include <utility>

#include "runtime/content/json_file.h"
#include "runtime/content/json_values.h"
#include "runtime/core/field_codec.h"

namespace runtime::content {

namespace {
using json = Json;

// Scene numbers go through the one value codec as the widest integer or real.
std::optional<Value> NumberOf(const json& value) {
    // Tested first because is_number_integer() is also true for unsigned numbers. One above
    // 9223372036854775807 has no long long form and gives nullopt instead of wrapping to a
    // negative.
    if (value.is_number_unsigned()) {
        const auto whole = value.get<unsigned long long>();
        if (!std::in_range<long long>(whole)) return std::nullopt;
        return Value(static_cast<long long>(whole));
    }
    if (value.is_number_integer()) return Value(value.get<long long>());
    return Value(value.get<double>());
}

std::string FieldNames(const TypeDesc& type) {
    std::string names;
    for (const auto& field : type.fields) names += (names.empty() ? "" : ", ") + field.name;
    return names.empty() ? "none" : names;
}

// An empty `parsed` leaves the slot untouched and gives false; the reader has then put its reason
// in the caller's `error`.
template <class T>
bool StoreParsed(const TypeDesc& type, void* slot, std::optional<T> parsed) {
    return parsed && StoreValue(type, slot, Value(*parsed)) == StoreResult::Stored;
}
}  // namespace

std::string HeldTypeName(const TypeDesc& type) {
    if (type.kind == ValueKind::ObjectRef) return "GameObject";
    if (type.target == nullptr) return type.name;
    if (type.kind == ValueKind::ComponentRef) {
        // A component type that is not registered falls through to the catalogue's name for it.
        if (const auto* registered = ComponentRegistry::Instance().Find(std::type_index(*type.target))) return registered->name;
    }
    return AssetCatalogue::KindName(*type.target);
}

// Returns false so that a caller can report and give up in one statement. When the diagnostics
// throw, it does not return at all.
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
    // A property has no address to write to, so its value is built in a scratch object and passed
    // to the setter. Ownership is shared because a delayed commit, and the reference slots inside
    // the scratch, need it after this call returns.
    std::shared_ptr<void> scratch = field->type->make ? field->type->make() : nullptr;
    if (!scratch) {
        Fail(value, "field \"" + name + "\" cannot be set from a scene");
        return;
    }
    // Start from the current value, so a struct property keeps what the file leaves out.
    if (field->get) field->get(owner, scratch.get());
    // Growth of the queue shows that the value holds unresolved references. With 2 waiting before
    // and 3 after, the setter would copy out a reference still unset, so it waits; a null
    // reference queues nothing and the setter runs at once.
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
        case ValueKind::Int: {
            // A number written as 3.0 is parsed as a real and refused here, whole or not.
            if (!value.is_number_integer()) return Fail(located, "expected an integer, got " + KindOf(value));
            auto number = NumberOf(value);
            // NumberOf refuses just what is beyond long long; the field's own range is judged by
            // StoreValue.
            if (!number || StoreValue(type, slot, *number) != StoreResult::Stored) {
                return Fail(located, value.dump() + " does not fit this field (" + std::to_string(type.intMin) + " to " +
                                         std::to_string(type.intMax) + ")");
            }
            return true;
        }
        case ValueKind::Float:
            // Integers pass too: 2 is stored as 2.0.
            if (!value.is_number()) return Fail(located, "expected a number, got " + KindOf(value));
            StoreValue(type, slot, Value(value.get<double>()));
            return true;
        case ValueKind::Bool:
            if (!value.is_boolean()) return Fail(located, "expected true or false, got " + KindOf(value));
            StoreValue(type, slot, Value(value.get<bool>()));
            return true;
        case ValueKind::String:
            if (!value.is_string()) return Fail(located, "expected a string, got " + KindOf(value));
            StoreValue(type, slot, Value(value.get<std::string>()));
            return true;
        case ValueKind::Enum: {
            if (!value.is_number_integer()) return Fail(located, "expected an enum's integer value, got " + KindOf(value));
            auto number = NumberOf(value);
            if (!number) return Fail(located, value.dump() + " is too large");
            StoreValue(type, slot, *number);
            return true;
        }
        case ValueKind::Vector2:
            // Fail runs only when the store did not succeed, and its false becomes the result. The
            // other vector-like kinds below work the same way.
            return StoreParsed(type, slot, ReadVector2(value, error)) || Fail(located, error);
        case ValueKind::Vector3:
            return StoreParsed(type, slot, ReadVector3(value, error)) || Fail(located, error);
        case ValueKind::Quaternion:
            return StoreParsed(type, slot, ReadQuaternion(value, error)) || Fail(located, error);
        case ValueKind::Color:
            return StoreParsed(type, slot, ReadColor(value, error)) || Fail(located, error);
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: {
            // Null has no target to wait for, so the slot is cleared now and nothing is queued.
            if (value.is_null()) return type.refSet(slot, nullptr);
            if (!value.is_string()) return Fail(located, "expected a reference \"@id\" or null, got " + KindOf(value));
            const std::string text = value.get<std::string>();
            auto reference = ParseReference(text, error);
            if (!reference) return Fail(located, error);
            // A reference that names a component type cannot fill a GameObject field. For a
            // component field the named type is not compared with the field's here; it travels in
            // the queued reference.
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
            // The lookup goes by name alone, so whether the asset's kind suits the field is known
            // only from assetSet's answer.
            if (!type.assetSet(slot, asset)) {
                return Fail(located, "asset \"" + name + "\" is a " + AssetCatalogue::KindName(*asset) + ", this field takes a " +
                                         HeldTypeName(type));
            }
            return true;
        }
        case ValueKind::List: {
            if (!value.is_array()) return Fail(located, "expected an array, got " + KindOf(value));
            // Sized once, before any element is written: element addresses may go into
            // `references` and `calls`, and growing the list later could move the elements away
            // from them.
            type.resize(slot, value.size());
            bool ok = true;
            for (std::size_t i = 0; i < value.size(); ++i) {
                void* element = type.at(slot, i);
                // A packed list of booleans has no separate address for an element. An empty array
                // never asks for one and passes.
                if (element == nullptr) return Fail(located, "lists of booleans cannot be set from a scene");
                // Write stands before `&& ok` so that elements after a failed one are still
                // written and their errors listed; the other order would skip them.
                ok = Write(element, *type.element, Located{&value[i], located.where / i, located.scope}) && ok;
            }
            return ok;
        }
        case ValueKind::Struct: {
            if (!value.is_object()) return Fail(located, "expected an object, got " + KindOf(value));
            // WriteField returns nothing, so success is read from the error count: 4 before and 6
            // after means two errors inside this struct, and false.
            const std::size_t before = diagnostics_.reported();
            for (const auto& item : value.items()) {
                WriteField(slot, type, item.key(), Located{&item.value(), located.where / item.key(), located.scope});
            }
            // The descriptor's address identifies the type. The call is queued after its members
            // are read, with the place of the whole struct for later messages.
            if (&type == &TypeOf<PersistentCall>()) calls.push_back(PendingCall{static_cast<PersistentCall*>(slot), located.where});
            return diagnostics_.reported() == before;
        }
        case ValueKind::Dynamic: {
            Value loose;
            if (value.is_null()) loose = std::monostate{};
            else if (value.is_boolean()) loose = value.get<bool>();
            else if (value.is_number()) {
                // The written form decides the type held: 1 stays an integer and 1.0 a real.
                auto number = NumberOf(value);
                if (!number) return Fail(located, value.dump() + " is too large");
                loose = *number;
            } else if (value.is_string()) loose = value.get<std::string>();
            else return Fail(located, "expected a number, string, boolean or null, got " + KindOf(value));
            StoreValue(type, slot, loose);
            return true;
        }
    }
    // Reached only by a kind with no case above, since every case returns.
    return Fail(located, "this field cannot be set from a scene");
}

}  // namespace runtime::content
