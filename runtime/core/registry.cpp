#include "platform/engine/registry.h"

ComponentRegistry& ComponentRegistry::Instance() {
    // Never destroyed: the table lives as long as the process, and taking its thousand
    // descriptors apart one by one at exit was a good part of a short run's teardown.
    static ComponentRegistry& registry = *new ComponentRegistry;
    return registry;
}

void ComponentRegistry::Insert(std::unique_ptr<ComponentType> entry) {
    // Registering twice (tests that build several engines) keeps the first table.
    if (!byName_.try_emplace(entry->name, entry.get()).second) return;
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
