#pragma once
// How a component class tells the engine about itself, once:
//
//   void Menumanager::Describe(TypeBuilder<Menumanager>& t) {
//       t.Field("CarsPrice", &Menumanager::CarsPrice);
//       t.Field("Cars", &Menumanager::Cars);
//       t.Op("BuyCar", &Menumanager::BuyCar);
//   }
//
// The scene loader sets fields by name, the controls and session scripts call operations
// by name (no argument, or one int, float, bool or string), and scripts read fields.
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

class Component;
class GameObject;
struct Asset;

// A loosely typed value: a control's argument, a script's literal, a field read back.
using Value = std::variant<std::monostate, long long, double, bool, std::string, Vector2, Vector3,
                           Quaternion, Color>;

enum class ValueKind {
    Int,
    Float,
    Bool,
    String,
    Enum,  // read and written as its integer value
    Vector2,
    Vector3,
    Quaternion,
    Color,
    ObjectRef,     // Ref<GameObject>
    ComponentRef,  // Ref<SomeComponent>
    AssetRef,      // std::shared_ptr<SomeAsset>
    List,          // std::vector<Element>
    Struct,        // a plain struct with its own Describe
    Dynamic,       // a Value
};

struct TypeDesc;

struct FieldDesc {
    std::string name;
    const TypeDesc* type = nullptr;
    // Plain fields: the field's address inside the owner.
    std::function<void*(void* owner)> address;
    // Properties (no address): read into / write from a value of `type`.
    std::function<void(void* owner, void* out)> get;
    std::function<void(void* owner, const void* in)> set;
    // Parallel scene lists: a list that counts a family ("car": the garage's car list) and
    // lists that must hold an entry for each of its members. The content check compares them.
    std::string counts;
    std::string covers;
    // Words (a string or a list of them) the component puts on a label as the game plays:
    // the content check reads them as the player will.
    bool shown = false;
    bool IsProperty() const { return !address; }
};

struct TypeDesc {
    ValueKind kind = ValueKind::Int;
    std::string name;
    // Scalars and structs: make a default value (for property read-backs), copy one.
    std::function<std::shared_ptr<void>()> make;
    // Enum: the integer read and write.
    std::function<long long(const void*)> enumGet;
    std::function<void(void*, long long)> enumSet;
    // Int, of any width: the values the C++ type holds (an unsigned 64-bit field is read
    // and written up to the signed maximum) and the value as a long long.
    long long intMin = 0;
    long long intMax = 0;
    std::function<long long(const void*)> intGet;
    std::function<void(void*, long long)> intSet;
    // Float (float, double, long double): the value as a double.
    std::function<double(const void*)> realGet;
    std::function<void(void*, double)> realSet;
    // List.
    const TypeDesc* element = nullptr;
    std::function<size_t(const void*)> size;
    std::function<void*(void*, size_t)> at;
    std::function<void(void*, size_t)> resize;
    // Struct.
    std::vector<FieldDesc> fields;
    // ObjectRef / ComponentRef / AssetRef: read the target, assign one (false if it is
    // not of the field's type).
    std::function<std::shared_ptr<Object>(const void*)> refGet;
    std::function<bool(void*, const std::shared_ptr<Object>&)> refSet;
    std::function<std::shared_ptr<Asset>(const void*)> assetGet;
    std::function<bool(void*, const std::shared_ptr<Asset>&)> assetSet;
    // ComponentRef: the component class the field holds.
    const std::type_info* target = nullptr;

    const FieldDesc* FindField(const std::string& fieldName) const {
        for (const auto& field : fields) {
            if (field.name == fieldName) return &field;
        }
        return nullptr;
    }
};

// An operation a control can call.
struct OpDesc {
    enum class Param { None, Int, Float, Bool, String };
    std::string name;
    Param param = Param::None;
    std::function<void(void* owner, const Value& argument)> invoke;
};

template <class T>
const TypeDesc& TypeOf();

namespace engine_detail {
// Components are always passed around as Component*, so that a class can describe its
// base's members too; plain structs as themselves.
template <class Owner>
Owner* OwnerCast(void* owner) {
    if constexpr (std::is_base_of_v<Component, Owner>) return static_cast<Owner*>(static_cast<Component*>(owner));
    else return static_cast<Owner*>(owner);
}
}  // namespace engine_detail

template <class Owner>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDesc& desc, std::vector<OpDesc>* ops = nullptr) : desc_(desc), ops_(ops) {}

    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, Owner> || std::is_same_v<C, Owner>);
        FieldDesc field;
        field.name = std::move(name);
        field.type = &TypeOf<V>();
        field.address = [member](void* owner) -> void* { return &(engine_detail::OwnerCast<Owner>(owner)->*member); };
        desc_.fields.push_back(std::move(field));
        return *this;
    }

    // A value computed by getter and setter (a transform's world position).
    template <class V>
    TypeBuilder& Property(std::string name, std::function<V(Owner&)> getter, std::function<void(Owner&, const V&)> setter) {
        FieldDesc field;
        field.name = std::move(name);
        field.type = &TypeOf<V>();
        field.get = [getter](void* owner, void* out) { *static_cast<V*>(out) = getter(*engine_detail::OwnerCast<Owner>(owner)); };
        if (setter) {
            field.set = [setter](void* owner, const void* in) { setter(*engine_detail::OwnerCast<Owner>(owner), *static_cast<const V*>(in)); };
        }
        desc_.fields.push_back(std::move(field));
        return *this;
    }

    // Marks the field just described as the list that counts `family`'s members.
    TypeBuilder& Counts(std::string family) {
        if (!desc_.fields.empty()) desc_.fields.back().counts = std::move(family);
        return *this;
    }
    // Marks the field just described as a list with an entry for every member of `family`.
    TypeBuilder& Covers(std::string family) {
        if (!desc_.fields.empty()) desc_.fields.back().covers = std::move(family);
        return *this;
    }

    // Marks the field just described as words the component shows on a label.
    TypeBuilder& Shown() {
        if (!desc_.fields.empty()) desc_.fields.back().shown = true;
        return *this;
    }

    // Describes a base class's members on this class too.
    template <class Base>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, Owner> && std::is_base_of_v<Component, Base>);
        TypeBuilder<Base> base(desc_, ops_);
        Base::Describe(base);
        return *this;
    }

    template <class R, class C>
    TypeBuilder& Op(std::string name, R (C::*method)()) {
        Add(std::move(name), OpDesc::Param::None,
            [method](void* owner, const Value&) { (engine_detail::OwnerCast<Owner>(owner)->*method)(); });
        return *this;
    }
    template <class R, class C, class A>
    TypeBuilder& Op(std::string name, R (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        Add(std::move(name), ParamOf<Arg>(), [method](void* owner, const Value& argument) {
            (engine_detail::OwnerCast<Owner>(owner)->*method)(Convert<Arg>(argument));
        });
        return *this;
    }

private:
    template <class Arg>
    static constexpr OpDesc::Param ParamOf() {
        if constexpr (std::is_same_v<Arg, bool>) return OpDesc::Param::Bool;
        else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>) return OpDesc::Param::Int;
        else if constexpr (std::is_floating_point_v<Arg>) return OpDesc::Param::Float;
        else {
            static_assert(std::is_same_v<Arg, std::string>, "operations take no argument or one int, float, bool or string");
            return OpDesc::Param::String;
        }
    }
    template <class Arg>
    static Arg Convert(const Value& value) {
        if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* text = std::get_if<std::string>(&value)) return *text;
            return {};
        } else {
            if (auto* integer = std::get_if<long long>(&value)) return static_cast<Arg>(*integer);
            if (auto* real = std::get_if<double>(&value)) return static_cast<Arg>(*real);
            if (auto* flag = std::get_if<bool>(&value)) return static_cast<Arg>(*flag);
            return Arg{};
        }
    }
    void Add(std::string name, OpDesc::Param param, std::function<void(void*, const Value&)> invoke) {
        if (ops_ == nullptr) return;
        ops_->push_back(OpDesc{std::move(name), param, std::move(invoke)});
    }

    TypeDesc& desc_;
    std::vector<OpDesc>* ops_;
};

// ---------------------------------------------------------------------------------
// TypeOf: one descriptor per C++ type, built on first use.

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { using Target = T; };

template <class T>
concept Describable = requires(TypeBuilder<T>& builder) { T::Describe(builder); };

namespace engine_detail {
template <class T>
std::shared_ptr<void> MakeDefault() {
    if constexpr (std::is_default_constructible_v<T>) return std::make_shared<T>();
    else return nullptr;
}
}  // namespace engine_detail

template <class T>
const TypeDesc& TypeOf() {
    // Never destroyed, like the registry that points at them (see ComponentRegistry).
    static const TypeDesc& desc = *new TypeDesc([] {
        TypeDesc d;
        d.make = [] { return engine_detail::MakeDefault<T>(); };
        if constexpr (std::is_same_v<T, bool>) d.kind = ValueKind::Bool, d.name = "bool";
        else if constexpr (std::is_enum_v<T>) {
            d.kind = ValueKind::Enum;
            d.name = "enum";
            d.enumGet = [](const void* p) { return static_cast<long long>(*static_cast<const T*>(p)); };
            d.enumSet = [](void* p, long long v) { *static_cast<T*>(p) = static_cast<T>(v); };
        } else if constexpr (std::is_integral_v<T>) {
            d.kind = ValueKind::Int;
            d.name = "int";
            d.intMin = static_cast<long long>(std::numeric_limits<T>::min());
            // Compared as unsigned: std::in_range refuses plain char.
            constexpr auto kWidest = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
            d.intMax = static_cast<unsigned long long>(std::numeric_limits<T>::max()) > kWidest
                           ? std::numeric_limits<long long>::max()
                           : static_cast<long long>(std::numeric_limits<T>::max());
            d.intGet = [](const void* p) { return static_cast<long long>(*static_cast<const T*>(p)); };
            d.intSet = [](void* p, long long v) { *static_cast<T*>(p) = static_cast<T>(v); };
        } else if constexpr (std::is_floating_point_v<T>) {
            d.kind = ValueKind::Float;
            d.name = "float";
            d.realGet = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
            d.realSet = [](void* p, double v) { *static_cast<T*>(p) = static_cast<T>(v); };
        }
        else if constexpr (std::is_same_v<T, std::string>) d.kind = ValueKind::String, d.name = "string";
        else if constexpr (std::is_same_v<T, Vector2>) d.kind = ValueKind::Vector2, d.name = "Vector2";
        else if constexpr (std::is_same_v<T, Vector3>) d.kind = ValueKind::Vector3, d.name = "Vector3";
        else if constexpr (std::is_same_v<T, Quaternion>) d.kind = ValueKind::Quaternion, d.name = "Quaternion";
        else if constexpr (std::is_same_v<T, Color>) d.kind = ValueKind::Color, d.name = "Color";
        else if constexpr (std::is_same_v<T, Value>) d.kind = ValueKind::Dynamic, d.name = "value";
        else if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::Target;
            d.kind = std::is_same_v<Target, GameObject> ? ValueKind::ObjectRef : ValueKind::ComponentRef;
            d.name = std::is_same_v<Target, GameObject> ? "GameObject" : "Component";
            d.target = &typeid(Target);
            d.refGet = [](const void* p) -> std::shared_ptr<Object> { return static_cast<const T*>(p)->lock(); };
            d.refSet = [](void* p, const std::shared_ptr<Object>& object) {
                if (!object) {
                    *static_cast<T*>(p) = T();
                    return true;
                }
                auto typed = std::dynamic_pointer_cast<Target>(object);
                if (!typed) return false;
                *static_cast<T*>(p) = T(typed);
                return true;
            };
        } else if constexpr (IsSharedPtr<T>::value) {
            using Target = typename IsSharedPtr<T>::Target;
            d.kind = ValueKind::AssetRef;
            d.name = "asset";
            d.target = &typeid(Target);
            d.assetGet = [](const void* p) -> std::shared_ptr<Asset> { return *static_cast<const T*>(p); };
            d.assetSet = [](void* p, const std::shared_ptr<Asset>& asset) {
                if (!asset) {
                    *static_cast<T*>(p) = nullptr;
                    return true;
                }
                auto typed = std::dynamic_pointer_cast<Target>(asset);
                if (!typed) return false;
                *static_cast<T*>(p) = typed;
                return true;
            };
        } else if constexpr (IsVector<T>::value) {
            using E = typename IsVector<T>::Element;
            d.kind = ValueKind::List;
            d.name = "list";
            d.element = &TypeOf<E>();
            d.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
            d.at = [](void* p, size_t i) -> void* {
                if constexpr (std::is_same_v<E, bool>) return nullptr;  // vector<bool> has no addresses
                else return &(*static_cast<T*>(p))[i];
            };
            d.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        } else {
            static_assert(Describable<T>, "field type needs a static Describe(TypeBuilder<T>&)");
            d.kind = ValueKind::Struct;
            d.name = "struct";
            TypeBuilder<T> builder(d);
            T::Describe(builder);
        }
        return d;
    }());
    return desc;
}
