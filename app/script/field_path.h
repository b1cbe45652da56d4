#pragma once
// Target expressions of session scripts, resolved against the running engine:
//
//   Type                      the one component of that class on an active object
//   /Root/Child               an object by path from a scene root (inactive ones too)
//   /Root/Child#Type          a component of that object
//   Time.x, Scene.x           the clock and the active scene
//
// followed by `.field`, `[i]`, `.length` (lists), `.x`/`.y`/`.z`/`.w`, `.r`/`.g`/`.b`/`.a`,
// and after an object or component a class name (`.Transform`) for the component of that
// class on the same object. A reference field stands for what it refers to. Objects have
// `activeSelf`, `activeInHierarchy`, `name` and `tag`; behaviours `enabled` and every
// component `gameObject`.
#include <functional>
#include <memory>
#include <string>

#include "app/script/value_text.h"
#include "platform/engine/registry.h"

namespace runtime {
class Engine;
}

namespace app::script {

// What an expression reached, able to read it and, unless read-only, write it. Writing a
// part of a property (`Transform.position.x`) writes the whole property back through its
// setter, outermost last. Resolution and access throw ScriptError.
class FieldRef {
public:
    enum class Kind { Object, Component, Value, Accessor, Null };

    Kind kind() const { return kind_; }
    const std::string& expression() const { return expression_; }
    const std::shared_ptr<GameObject>& object() const { return object_; }
    const std::shared_ptr<Component>& component() const { return component_; }
    const ComponentType* componentType() const { return componentType_; }
    // The field's type, for Kind::Value.
    const TypeDesc* type() const { return type_; }
    // Kind::Null: the part of the expression that read as a missing reference.
    const std::string& missing() const { return missing_; }

    Reading Read() const;
    // `text` is a literal as written in the script; `quoted` strings never parse as numbers.
    void Write(const std::string& text, bool quoted) const;

private:
    friend class PathWalker;
    Kind kind_ = Kind::Null;
    std::string expression_;
    std::string missing_;
    std::shared_ptr<GameObject> object_;
    std::shared_ptr<Component> component_;
    const ComponentType* componentType_ = nullptr;
    // Kind::Value: a typed location, either inside the game's memory or in a copy of a
    // property that `writeBack_` stores again.
    const TypeDesc* type_ = nullptr;
    void* address_ = nullptr;
    std::shared_ptr<void> keepAlive_;
    std::function<void()> writeBack_;
    bool readOnly_ = false;
    // Kind::Accessor: computed values (pseudo-fields, list lengths, the clock).
    std::function<Reading()> get_;
    std::function<void(const std::string&, bool)> set_;
};

FieldRef ResolvePath(runtime::Engine& engine, const std::string& expression);
// An expression that must reach an object: an object, a component's object, or a
// reference field. Throws ScriptError when it reaches something else or a missing reference.
std::shared_ptr<GameObject> ResolveObject(runtime::Engine& engine, const std::string& expression);

// One typed value in the game's memory, as a script reads it; lists and structs throw
// ScriptError (read their elements and fields).
Reading ReadField(const TypeDesc& type, const void* address, const std::string& expression);

// "/Root/Child" and "/Root/Child#Type", as readings and errors print them.
std::string ObjectPath(const GameObject& object);
std::string ComponentPath(const Component& component);

}  // namespace app::script
