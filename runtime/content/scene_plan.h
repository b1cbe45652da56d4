#pragma once
// A scene file read into a flat plan of objects, prefab instances expanded and their
// overrides merged, before any object exists. The plan knows how many objects the scene
// has (for load progress) and which id names which object.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/content/json_file.h"

#include "platform/engine/registry.h"
#include "runtime/content/diagnostics.h"

namespace runtime::content {

struct Document {
    Json json;
    std::string display;  // the file as named in messages
};

// A prefab document by name, or nullptr when there is no such prefab. Throws
// ContentError when the file exists but does not parse.
using PrefabLoader = std::function<std::shared_ptr<const Document>(const std::string& name)>;

// A JSON value, where it was written, and the id scope its references resolve in
// ("" for the scene, "car3." inside the prefab instance car3).
struct Located {
    const Json* value = nullptr;
    Where where;
    std::string_view scope;  // kept by the plan (ScenePlan::scopes)
};

// Values by key in the order first written; an override replaces a value in place, so
// every field is written exactly once.
struct NamedValue {
    std::string key;
    Located value;
};
using ValueList = std::vector<NamedValue>;

struct ComponentPlan {
    const ComponentType* type = nullptr;
    Where where;
    std::optional<Located> enabled;
    ValueList fields;
};

struct ObjectPlan {
    std::string id;  // scoped id, "" when the object has none
    int parent = -1;  // index into ScenePlan::objects, parents before children
    Where where;
    std::string defaultName;
    ValueList properties;  // name, tag, active, layer
    ValueList transform;   // position, euler, rotation, scale (all local)
    std::vector<ComponentPlan> components;
};

struct ScenePlan {
    std::vector<ObjectPlan> objects;  // depth first, in file order
    std::unordered_map<std::string, int> ids;
    // The parsed files the plan points into, and the scopes its values resolve in.
    std::vector<std::shared_ptr<const Document>> documents;
    std::deque<std::string> scopes;
};

// Reports through `diagnostics`; when it collects, the plan leaves out what it could not read.
ScenePlan PlanScene(std::shared_ptr<const Document> scene, const PrefabLoader& prefabs, Diagnostics& diagnostics);

}  // namespace runtime::content
