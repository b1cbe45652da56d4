/*
 * Compares the lengths of lists in a scene that have to match up. One walk over the object trees
 * sorts the marked list fields by family into those that count its members and those that cover
 * them. The checks run after the walk, because a covering list may be met before the list that
 * counts for it. Counting lists must agree with each other, and a covering list must be at least
 * as long as the first of them.
 */
#include "runtime/content/list_coverage.h"

#include <map>

#include "runtime/core/engine.h"

namespace runtime {

namespace {
struct ListSeen {
    std::string where;  // "Menumanager.Cars on \"GarageMenu\""
    size_t size = 0;
};

// Visits an object's own components before its children, so lists come out in hierarchy order and
// the first counting list is the one met earliest in the scene.
void Walk(GameObject& object, const std::function<void(Component&)>& visit) {
    for (auto& component : EngineAccess::Components(object)) visit(*component);
    for (auto& child : EngineAccess::Children(object)) Walk(*child, visit);
}
}  // namespace

void CheckParallelLists(const CheckedScene& scene, std::vector<std::string>& errors) {
    std::map<std::string, std::vector<ListSeen>> counting;
    std::vector<std::pair<std::string, ListSeen>> covering;  // family, list
    for (const auto& root : scene.roots) {
        Walk(*root, [&](Component& component) {
            const ComponentType* type = ComponentRegistry::Instance().TypeOfInstance(component);
            if (type == nullptr) return;
            for (const FieldDesc& field : type->fields.fields) {
                if ((field.counts.empty() && field.covers.empty()) || field.IsProperty()) continue;
                if (field.type->kind != ValueKind::List) continue;
                const void* list = field.address(static_cast<Component*>(&component));
                ListSeen seen{type->name + "." + field.name + " on \"" + component.gameObject().name + "\"",
                              field.type->size(list)};
                if (!field.counts.empty()) counting[field.counts].push_back(seen);
                if (!field.covers.empty()) covering.emplace_back(field.covers, seen);
            }
        });
    }
    for (const auto& [family, lists] : counting) {
        for (const auto& other : lists) {
            if (other.size != lists.front().size) {
                errors.push_back(scene.file + ": " + other.where + " counts " + std::to_string(other.size) + " " +
                                 family + "s but " + lists.front().where + " counts " +
                                 std::to_string(lists.front().size));
            }
        }
    }
    for (const auto& [family, list] : covering) {
        auto count = counting.find(family);
        if (count == counting.end()) continue;  // nothing in this scene says how many there are
        const ListSeen& counter = count->second.front();
        // Extra entries are allowed: against a count of 8 cars, a list of 7 is reported and one of
        // 9 passes.
        if (list.size < counter.size) {
            errors.push_back(scene.file + ": " + list.where + " has " + std::to_string(list.size) + " entries for " +
                             std::to_string(counter.size) + " " + family + "s (" + counter.where + ")");
        }
    }
}

}  // namespace runtime
