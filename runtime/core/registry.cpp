#include "platform/engine/registry.h"

#include <stdexcept>

ComponentRegistry& ComponentRegistry::Instance() {
    // Never destroyed: the table lives as long as the process, and taking its thousand
    // descriptors apart one by one at exit was a good part of a short run's teardown.
    static ComponentRegistry& registry = *new ComponentRegistry;
    return registry;
}

void ComponentRegistry::Insert(std::unique_ptr<ComponentType> entry) {
    // Registering twice (tests that build several engines) keeps the first table. Another
    // class under a taken name is a fault: scenes naming it would build the first class,
    // and which one came first would depend on what ran before.
    if (auto taken = byName_.find(entry->name); taken != byName_.end()) {
        if (taken->second->type != entry->type) {
            throw std::logic_error("the component name '" + entry->name + "' is taken by another class");
        }
        return;
    }
    byName_[entry->name] = entry.get();
    byType_[entry->type] = entry.get();
    entries_.push_back(std::move(entry));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOfInstance(const Component& component) const {
    return Find(std::type_index(typeid(component)));
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> all;
    for (const auto& entry : entries_) all.push_back(entry.get());
    return all;
}
