/*
 * Turns a scene document into a flat list of object plans, with prefab instances expanded in
 * place. The walk goes depth first: Entry passes a JSON entry to Object or Instance, and objects
 * are appended to plan_.objects with parents before children, so one subtree takes up one unbroken
 * run of indexes. Values are not converted; they are recorded as pointers into the JSON together
 * with their place and the scope their references resolve in. A prefab that planned without a
 * report is kept as a template and copied for later instances.
 */
#include "runtime/content/scene_plan.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "runtime/content/json_file.h"
#include "runtime/content/reference.h"
#include "runtime/core/scene_source.h"

namespace runtime::content {

namespace {
using json = Json;
using namespace std::string_view_literals;

// Prefabs inside prefabs are allowed; this deep is a mistake, not a design.
constexpr std::size_t kMaxPrefabDepth = 16;

// Later values replace earlier ones of the same key in place, which is how overrides win: a prefab
// root's name "Car" followed by an instance's "Taxi" leaves the single entry "Taxi". Keys keep the
// order in which they first came.
void Assign(ValueList& list, const std::string& key, Located value) {
    for (auto& entry : list) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    }
    list.push_back(NamedValue{key, std::move(value)});
}

// Works on one plan, for one scene. While the tree is walked plan_.objects can grow and move its
// elements, so objects are addressed by index; a reference is held just where nothing is appended
// to that list.
class Planner {
public:
    Planner(const PrefabLoader& prefabs, Diagnostics& diagnostics, ScenePlan& plan)
        : prefabs_(prefabs), diagnostics_(diagnostics), plan_(plan) {}

    void Scene(const Document& scene) {
        const Where root{scene.display, &scene.json};
        if (!Expect(scene.json, json::value_t::object, root, "an object with \"objects\"")) return;
        RejectUnknown(scene.json, root, {"objects"});
        auto objects = scene.json.find("objects");
        if (objects == scene.json.end()) {
            diagnostics_.Report(root, "missing \"objects\"");
            return;
        }
        Children(*objects, root / "objects", -1, "");
    }

private:
    void Children(const json& list, const Where& where, int parent, std::string_view scope) {
        if (!Expect(list, json::value_t::array, where, "an array of objects")) return;
        for (std::size_t i = 0; i < list.size(); ++i) Entry(list[i], where / i, parent, scope);
    }

    // An object or a prefab instance; returns the index of its (root) object or -1.
    int Entry(const json& entry, const Where& where, int parent, std::string_view scope) {
        if (!Expect(entry, json::value_t::object, where, "an object")) return -1;
        if (entry.contains("prefab"sv)) return Instance(entry, where, parent, scope);
        return Object(entry, where, parent, scope);
    }

    int Object(const json& entry, const Where& where, int parent, std::string_view scope) {
        RejectUnknown(entry, where, {"id"sv, "name"sv, "tag"sv, "active"sv, "layer"sv, "transform"sv, "components"sv, "children"sv});
        // The object is added before its children are planned. This puts it at a lower index than
        // they have, which the build needs in order to find the parent already made.
        const int index = static_cast<int>(plan_.objects.size());
        plan_.objects.push_back(ObjectPlan{});
        plan_.objects[index].parent = parent;
        plan_.objects[index].where = where;
        plan_.objects[index].defaultName = "GameObject";
        if (auto id = entry.find("id"sv); id != entry.end()) {
            if (auto local = DeclaredId(*id, where / "id")) {
                // The name falls back to the local id without its scope: "body" in instance "car3"
                // is declared as "car3.body" and named "body".
                plan_.objects[index].defaultName = *local;
                Declare(std::string(scope) + *local, index, where / "id");
            }
        }
        Properties(index, entry, where, scope);
        if (auto components = entry.find("components"sv); components != entry.end()) {
            Components(index, *components, where / "components", scope);
        }
        if (auto children = entry.find("children"sv); children != entry.end()) {
            Children(*children, where / "children", index, scope);
        }
        return index;
    }

    // Checks the instance's own keys, gets the prefab's document, plans or copies its objects
    // under a new scope and then lays the instance's properties and overrides over them. Returns
    // -1 when no root came of it.
    int Instance(const json& entry, const Where& where, int parent, std::string_view scope) {
        RejectUnknown(entry, where, {"prefab"sv, "id"sv, "name"sv, "tag"sv, "active"sv, "layer"sv, "transform"sv, "overrides"sv});
        const json& prefab = *entry.find("prefab"sv);
        if (!Expect(prefab, json::value_t::string, where / "prefab", "a prefab name")) return -1;
        const std::string name = prefab.get<std::string>();
        auto id = entry.find("id"sv);
        if (id == entry.end()) {
            diagnostics_.Report(where, "a prefab instance needs an \"id\" (its objects are named after it)");
            return -1;
        }
        auto local = DeclaredId(*id, where / "id");
        if (!local) return -1;
        // A prefab opened inside itself would never end. The depth limit shares this branch: with
        // 16 prefabs open a further one is refused.
        if (std::find(stack_.begin(), stack_.end(), name) != stack_.end() || stack_.size() >= kMaxPrefabDepth) {
            diagnostics_.Report(where / "prefab", "prefab \"" + name + "\" contains itself");
            return -1;
        }
        std::shared_ptr<const Document> document;
        try {
            // Called even when the prefab has a template, because the template is checked against
            // the document this returns.
            document = prefabs_(name);
        } catch (const ContentError& error) {
            // The prefab's own file and position say more than the instance's.
            if (!diagnostics_.collecting()) throw;
            diagnostics_.Report(where / "prefab", error.what());
            return -1;
        }
        if (!document) {
            diagnostics_.Report(where / "prefab", "no prefab named \"" + name + "\"");
            return -1;
        }
        // The plan holds pointers into this JSON, so the document has to live as long as the plan.
        plan_.documents.push_back(document);
        // In scope "car3." an instance "door" gets the id "car3.door", and its contents the scope
        // "car3.door.".
        const std::string instanceId = std::string(scope) + *local;
        const std::string_view prefix = Intern(instanceId + ".");
        int root = -1;
        if (const Template* kept = Reusable(name, *document, prefix)) {
            root = Copy(*kept, parent, prefix);
        } else {
            const Mark mark = MarkNow();
            stack_.push_back(name);
            opened_.push_back(name);
            root = Entry(document->json, Where{document->display, &document->json}, parent, prefix);
            stack_.pop_back();
            // Kept before the instance's id, properties and overrides are applied, so the template
            // holds the prefab alone. stack_ is already popped, which makes its size the number of
            // prefabs around this one.
            if (root >= 0 && diagnostics_.reported() == mark.reported) Keep(name, *document, mark, prefix);
        }
        if (root < 0) return -1;
        // The root may have declared an id of its own. With "body" in "car3", both "car3.body" and
        // "car3" then lead to it, but the object's id becomes "car3".
        Declare(instanceId, root, where / "id");
        plan_.objects[root].id = instanceId;
        // The instance's own keys win over the prefab root's.
        Properties(root, entry, where, scope);
        // These come last and so win over the prefab. They carry the outer scope: an "@id" in them
        // is looked up where the instance was written, not inside the prefab.
        if (auto overrides = entry.find("overrides"sv); overrides != entry.end()) {
            Overrides(name, instanceId, *overrides, where / "overrides", scope);
        }
        return root;
    }

    void Overrides(const std::string& prefab, const std::string& instanceId, const json& overrides, const Where& where,
                   std::string_view scope) {
        if (!Expect(overrides, json::value_t::object, where, "an object of overrides by local id")) return;
        for (const auto& item : overrides.items()) {
            const Where at = where / item.key();
            const std::string& key = item.key();
            // "door#Light" addresses the Light component of "door"; "door" alone addresses its
            // properties. Dots reach into nested instances, as in "trailer.hook".
            const auto hash = key.find('#');
            const std::string local = key.substr(0, hash);
            const std::string type = hash == std::string::npos ? "" : key.substr(hash + 1);
            auto target = plan_.ids.find(instanceId + "." + local);
            if (local.empty() || target == plan_.ids.end()) {
                diagnostics_.Report(at, "prefab \"" + prefab + "\" has no object with id \"" + local + "\"");
                continue;
            }
            if (!Expect(item.value(), json::value_t::object, at, "an object")) continue;
            if (hash == std::string::npos) {
                RejectUnknown(item.value(), at, {"name"sv, "tag"sv, "active"sv, "layer"sv, "transform"sv});
                Properties(target->second, item.value(), at, scope);
                continue;
            }
            auto& components = plan_.objects[target->second].components;
            auto component = std::find_if(components.begin(), components.end(),
                                          [&](const ComponentPlan& c) { return c.type->name == type; });
            // Every object has a transform, listed among its components or not.
            const ComponentType* registered = ComponentRegistry::Instance().Find(type);
            if (component == components.end() && registered != nullptr && registered->type == std::type_index(typeid(Transform))) {
                components.push_back(ComponentPlan{registered, at, std::nullopt, {}});
                // push_back may have moved the list, so the iterator is taken again.
                component = components.end() - 1;
            }
            if (component == components.end()) {
                diagnostics_.Report(at, "object \"" + local + "\" of prefab \"" + prefab + "\" has no " + type + " component");
                continue;
            }
            // Assign replaces field by field, so fields not named here keep the prefab's values.
            for (const auto& field : item.value().items()) {
                Assign(component->fields, field.key(), Located{&field.value(), at / field.key(), scope});
            }
        }
    }

    // Runs for plain objects, for instances over the prefab's root and for overrides, so one
    // object may pass through here several times, with the last value winning. A reference to the
    // object is fine because nothing here appends to plan_.objects.
    void Properties(int index, const json& entry, const Where& where, std::string_view scope) {
        auto& object = plan_.objects[index];
        for (const std::string_view key : {"name"sv, "tag"sv, "active"sv, "layer"sv}) {
            if (auto value = entry.find(key); value != entry.end()) {
                Assign(object.properties, value.key(), Located{&*value, where / key, scope});
            }
        }
        auto transform = entry.find("transform"sv);
        if (transform == entry.end()) return;
        const Where at = where / "transform";
        if (!Expect(*transform, json::value_t::object, at, "an object with position, euler, rotation and scale")) return;
        RejectUnknown(*transform, at, {"position"sv, "euler"sv, "rotation"sv, "scale"sv});
        if (transform->contains("euler"sv) && transform->contains("rotation"sv)) {
            diagnostics_.Report(at, "give \"euler\" or \"rotation\", not both");
        }
        for (const auto& item : transform->items()) {
            // One spelling of the rotation per object: a later one replaces the other.
            if (item.key() == "euler" || item.key() == "rotation") {
                // Assign would keep both, since the keys differ: with "rotation" in the prefab and
                // "euler" in the instance, the build's SetPose would otherwise apply the two in
                // turn.
                std::erase_if(object.transform, [](const NamedValue& v) { return v.key == "euler" || v.key == "rotation"; });
            }
            Assign(object.transform, item.key(), Located{&item.value(), at / item.key(), scope});
        }
    }

    void Components(int index, const json& list, const Where& where, std::string_view scope) {
        if (!Expect(list, json::value_t::array, where, "an array of components")) return;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            const Where at = where / i;
            if (!Expect(entry, json::value_t::object, at, "an object with \"type\"")) continue;
            RejectUnknown(entry, at, {"type"sv, "enabled"sv, "fields"sv});
            auto type = entry.find("type"sv);
            if (type == entry.end() || !type->is_string()) {
                diagnostics_.Report(at, "a component needs a \"type\" name");
                continue;
            }
            const ComponentType* registered = ComponentRegistry::Instance().Find(type->get<std::string>());
            if (registered == nullptr) {
                diagnostics_.Report(at / "type", "unknown component type \"" + type->get<std::string>() + "\"");
                continue;
            }
            // Built aside and added at the end, so no half-made component gets into the plan.
            // Whether "enabled" is a boolean is left for the build to check.
            ComponentPlan component;
            component.type = registered;
            component.where = at;
            if (auto enabled = entry.find("enabled"sv); enabled != entry.end()) {
                component.enabled = Located{&*enabled, at / "enabled", scope};
            }
            if (auto fields = entry.find("fields"sv); fields != entry.end()) {
                const Where fieldsAt = at / "fields";
                if (Expect(*fields, json::value_t::object, fieldsAt, "an object of field values")) {
                    component.fields.reserve(fields->size());
                    for (const auto& field : fields->items()) {
                        Assign(component.fields, field.key(), Located{&field.value(), fieldsAt / field.key(), scope});
                    }
                }
            }
            plan_.objects[index].components.push_back(std::move(component));
        }
    }

    // Dots are refused, so a written id such as "car3.body" cannot be confused with the object
    // "body" of the instance "car3".
    std::optional<std::string> DeclaredId(const json& id, const Where& where) {
        if (!id.is_string() || !IsValidId(id.get<std::string>())) {
            diagnostics_.Report(where, "an id is a non-empty string of letters, digits, '_' and '-', got " + id.dump());
            return std::nullopt;
        }
        return id.get<std::string>();
    }

    void Declare(const std::string& id, int index, const Where& where) {
        // The first declaration of an id wins. A duplicate is reported and leaves plan_.ids as it
        // was, so references keep leading to the first object.
        auto [it, added] = declared_.emplace(id, where);
        if (!added) {
            diagnostics_.Report(where, "duplicate id \"" + id + "\" (first at " + it->second.file() +
                                         (it->second.pointer().empty() ? "" : ": " + it->second.pointer()) + ")");
            return;
        }
        plan_.ids[id] = index;
        if (plan_.objects[index].id.empty()) plan_.objects[index].id = id;
        // Nodes do not move when an unordered_map grows, so the pointer to the key stays good.
        declarations_.push_back(Declaration{&it->first, index, where});
    }

    // A prefab's plan does not depend on where it is placed: only its ids and the scopes its
    // references resolve in carry the instance's name. So a prefab planned once is copied
    // for its later instances, the cars of the garage most of all. Only a plan that made no
    // report is kept, so every message still comes from planning afresh.
    struct Declaration {
        const std::string* id;  // the key in declared_
        int index;
        Where where;
    };
    // Stored free of any placement: parents and ids are relative, and Copy adds the new instance's
    // index and prefix.
    struct Template {
        const Document* document = nullptr;
        std::size_t depth = 0;               // prefabs open around it when planned
        std::vector<std::string> opened;     // the prefabs it is made of, itself first
        std::vector<ObjectPlan> objects;     // parents as offsets from its root (-1: the root's)
        struct Id {
            std::string id;  // without the instance's prefix
            int offset;
            Where where;
        };
        std::vector<Id> declared;
    };
    struct Mark {
        std::size_t objects, declarations, opened, reported;
    };

    Mark MarkNow() const { return {plan_.objects.size(), declarations_.size(), opened_.size(), diagnostics_.reported()}; }

    static bool StripPrefix(std::string& text, std::string_view prefix) {
        if (!text.starts_with(prefix)) return false;
        text.erase(0, prefix.size());
        return true;
    }

    // Every scope a value resolves in is kept once by the plan; values point at it.
    std::string_view Intern(std::string scope) {
        if (scope.empty()) return {};
        if (auto found = scopes_.find(scope); found != scopes_.end()) return *found->second;
        plan_.scopes.push_back(scope);
        // plan_.scopes must keep its strings in place as it grows and when the plan is moved,
        // because values and scopes_ point at them.
        const std::string* kept = &plan_.scopes.back();
        scopes_.emplace(std::move(scope), kept);
        return *kept;
    }

    template <class Change>
    static bool EachScope(ObjectPlan& object, const Change& change) {
        // change stands before ok in the lines below, so it runs for all scopes even after one has
        // failed.
        bool ok = true;
        for (auto* list : {&object.properties, &object.transform}) {
            for (auto& named : *list) ok = change(named.value.scope) && ok;
        }
        for (auto& component : object.components) {
            if (component.enabled) ok = change(component.enabled->scope) && ok;
            for (auto& named : component.fields) ok = change(named.value.scope) && ok;
        }
        return ok;
    }

    // Makes a template from what was added since the mark, with positions and names relative to
    // the prefab's root. If an id or scope does not start with the prefix it returns without
    // keeping anything, and a later instance is planned afresh.
    void Keep(const std::string& name, const Document& document, const Mark& mark, std::string_view prefix) {
        Template kept;
        kept.document = &document;
        kept.depth = stack_.size();
        kept.opened.assign(opened_.begin() + static_cast<std::ptrdiff_t>(mark.opened), opened_.end());
        const int first = static_cast<int>(mark.objects);
        for (std::size_t i = mark.objects; i < plan_.objects.size(); ++i) {
            ObjectPlan object = plan_.objects[i];
            // With the root at 40, an object at 42 whose parent is 41 gets parent 1; the root gets
            // -1.
            object.parent = i == mark.objects ? -1 : object.parent - first;
            const auto strip = [&](std::string_view& scope) {
                if (!scope.starts_with(prefix)) return false;
                // Shortens the view only, so it still points into a string held by plan_.scopes:
                // "car3.door." becomes "door." and "car3." becomes empty.
                scope.remove_prefix(prefix.size());
                return true;
            };
            if ((!object.id.empty() && !StripPrefix(object.id, prefix)) || !EachScope(object, strip) || object.parent < -1) return;
            kept.objects.push_back(std::move(object));
        }
        for (std::size_t i = mark.declarations; i < declarations_.size(); ++i) {
            const Declaration& declaration = declarations_[i];
            if (!declaration.id->starts_with(prefix)) return;
            kept.declared.push_back({declaration.id->substr(prefix.size()), declaration.index - first, declaration.where});
        }
        templates_[name] = std::move(kept);
    }

    const Template* Reusable(const std::string& name, const Document& document, std::string_view prefix) const {
        auto kept = templates_.find(name);
        // Placed deeper than before, the prefab could run into the depth limit, which only a fresh
        // plan would notice.
        if (kept == templates_.end() || kept->second.document != &document || stack_.size() > kept->second.depth) return nullptr;
        for (const auto& opened : kept->second.opened) {
            // A prefab from the template that is open now would contain itself; planning afresh
            // reports that.
            if (std::find(stack_.begin(), stack_.end(), opened) != stack_.end()) return nullptr;
        }
        // A clash of ids is reported by planning afresh.
        for (const auto& declared : kept->second.declared) {
            if (declared_.count(std::string(prefix) + declared.id) != 0) return nullptr;
        }
        return &kept->second;
    }

    // Leaves the same records as planning afresh would: objects, ids, declarations and opened
    // prefabs. Returns the root's index.
    int Copy(const Template& kept, int parent, std::string_view prefix) {
        const int first = static_cast<int>(plan_.objects.size());
        // The few scopes of one instance (its own, its nested instances'), by the kept ones.
        std::vector<std::pair<std::string_view, std::string_view>> scopes;
        const auto rescope = [&](std::string_view& scope) {
            for (const auto& [from, to] : scopes) {
                if (from == scope) {
                    scope = to;
                    return true;
                }
            }
            // Template scope "door." under "car4." becomes "car4.door.", and the empty one
            // "car4.". The pair is remembered, which saves building the string again for the next
            // value in that scope.
            scopes.emplace_back(scope, Intern(std::string(prefix).append(scope)));
            scope = scopes.back().second;
            return true;
        };
        for (const ObjectPlan& object : kept.objects) {
            ObjectPlan& copy = plan_.objects.emplace_back(object);
            // Offsets become indexes again: with first at 60, parent 1 is 61, and the root takes
            // the parent the instance was given.
            copy.parent = object.parent < 0 ? parent : first + object.parent;
            if (!copy.id.empty()) copy.id.insert(0, prefix);
            EachScope(copy, rescope);
        }
        for (const auto& declared : kept.declared) {
            const int index = first + declared.offset;
            auto it = declared_.emplace(std::string(prefix) + declared.id, declared.where).first;
            plan_.ids[it->first] = index;
            declarations_.push_back(Declaration{&it->first, index, declared.where});
        }
        // A prefab around this one reads the tails of declarations_ and opened_ when it is kept,
        // so copies must be recorded there like fresh plans.
        opened_.insert(opened_.end(), kept.opened.begin(), kept.opened.end());
        return first;
    }

    bool Expect(const json& value, json::value_t type, const Where& where, const char* what) {
        if (value.type() == type) return true;
        diagnostics_.Report(where, std::string("expected ") + what + ", got " + KindOf(value));
        return false;
    }

    void RejectUnknown(const json& entry, const Where& where, std::initializer_list<std::string_view> known) {
        for (const auto& item : entry.items()) {
            const bool listed = std::any_of(known.begin(), known.end(), [&](std::string_view k) { return item.key() == k; });
            if (!listed) diagnostics_.Report(where / item.key(), "unknown key \"" + item.key() + "\"");
        }
    }

    const PrefabLoader& prefabs_;
    Diagnostics& diagnostics_;
    ScenePlan& plan_;
    std::vector<std::string> stack_;
    std::unordered_map<std::string, Where> declared_;
    std::vector<Declaration> declarations_;  // every id declared, in order
    std::vector<std::string> opened_;        // every prefab planned afresh or copied, in order
    std::unordered_map<std::string, Template> templates_;  // by prefab name
    std::unordered_map<std::string, const std::string*> scopes_;  // into plan_.scopes
};
}  // namespace

ScenePlan PlanScene(std::shared_ptr<const Document> scene, const PrefabLoader& prefabs, Diagnostics& diagnostics) {
    ScenePlan plan;
    // Held by the plan so that the scene's JSON outlives the pointers taken into it.
    plan.documents.push_back(scene);
    // The planner and its templates last for this call, so no template is reused between plans.
    Planner(prefabs, diagnostics, plan).Scene(*scene);
    return plan;
}

}  // namespace runtime::content
