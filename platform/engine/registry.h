#pragma once
// The table of component classes a scene may name. Each game folder fills it through one
// registration function (a spawn table); scene files, controls and session scripts find
// classes, fields and operations here by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/reflect.h"

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    TypeDesc fields;  // a Struct descriptor of the scene-settable fields
    std::vector<OpDesc> ops;
    std::function<std::shared_ptr<Component>()> create;
    std::function<bool(const Component&)> matches;  // the component is of this class or derives from it

    const OpDesc* FindOp(const std::string& opName) const {
        for (const auto& op : ops) {
            if (op.name == opName) return &op;
        }
        return nullptr;
    }
};

class ComponentRegistry {
public:
    // The process-wide table the engine uses.
    static ComponentRegistry& Instance();

    template <class T>
    void Add(std::string name) {
        auto entry = std::make_unique<ComponentType>();
        entry->name = std::move(name);
        entry->type = typeid(T);
        entry->fields.kind = ValueKind::Struct;
        entry->fields.name = entry->name;
        if constexpr (Describable<T>) {
            TypeBuilder<T> builder(entry->fields, &entry->ops);
            T::Describe(builder);
        }
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            entry->create = [] {
                auto component = std::make_shared<T>();
                component->frameHooks_ = Component::FrameHooksOf<T>();
                return component;
            };
        }
        entry->matches = &engine_detail::IsA<T>;
        Insert(std::move(entry));
    }

    const ComponentType* Find(const std::string& name) const;
    // The most derived registered class of a component instance.
    const ComponentType* TypeOfInstance(const Component& component) const;
    const ComponentType* Find(std::type_index type) const;
    std::vector<const ComponentType*> All() const;

private:
    void Insert(std::unique_ptr<ComponentType> entry);
    std::vector<std::unique_ptr<ComponentType>> entries_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};
