/*
 * Carries out a scene plan: Step makes the planned objects in order, each with its properties,
 * pose and components, and Finish completes the rest and returns the root objects. objects_ runs
 * parallel to the plan, so its size is both the progress made and the index of the next object.
 * Writing fields leaves references, property commits and calls queued in writer_, and Finish works
 * these off in that order. Mistakes go through diagnostics_, and where that collects them the
 * faulty value is skipped.
 */
#include "runtime/content/scene_build.h"

#include "runtime/content/json_file.h"
#include "runtime/content/json_values.h"
#include "runtime/core/engine.h"
#include "runtime/core/operations.h"

namespace runtime::content {

namespace {
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// "@car3.body" is written "@body" inside the prefab: say which instance was meant.
std::string InScope(std::string_view scope) {
    // A scope ends in a dot, which is cut off for the message: "car3." is shown as "car3".
    if (scope.empty()) return "";
    return " in prefab instance " + Quoted(std::string(scope.substr(0, scope.size() - 1)));
}
}  // namespace

// writer_ is given diagnostics_, so diagnostics_ has to stay declared before it in the class.
JsonSceneBuild::JsonSceneBuild(ScenePlan plan, std::shared_ptr<const AssetCatalogue> assets, std::vector<std::string>* errors)
    : plan_(std::move(plan)), diagnostics_(errors), writer_(std::move(assets), diagnostics_) {
    objects_.reserve(plan_.objects.size());
}

float JsonSceneBuild::Fraction() const {
    // An empty plan counts as finished; dividing would be 0 by 0.
    if (plan_.objects.empty()) return 1.0f;
    return static_cast<float>(objects_.size()) / static_cast<float>(plan_.objects.size());
}

void JsonSceneBuild::Step(int budget) {
    for (int i = 0; i < budget && !Done(); ++i) Build(plan_.objects[objects_.size()]);
}

void JsonSceneBuild::Build(const ObjectPlan& plan) {
    auto object = std::make_shared<GameObject>(plan.defaultName);
    // Stored before anything can be reported, which keeps the index equal to the plan's; children
    // and references find objects by that index.
    objects_.push_back(object);
    // Parents come first in the plan, so world-space fields below see the final hierarchy.
    if (plan.parent >= 0) EngineAccess::AddChild(*objects_[static_cast<std::size_t>(plan.parent)], object);
    SetProperties(*object, plan);
    SetPose(object->transform(), plan);
    // Components come after the pose, so fields given to a "Transform" entry are written over it.
    for (const auto& component : plan.components) AddComponent(*object, component);
}

void JsonSceneBuild::SetProperties(GameObject& object, const ObjectPlan& plan) {
    for (const auto& [key, located] : plan.properties) {
        const auto& value = *located.value;
        if (key == "name" || key == "tag") {
            if (!value.is_string()) {
                diagnostics_.Report(located.where, "expected a string, got " + KindOf(value));
                continue;
            }
            (key == "name" ? object.name : object.tag) = value.get<std::string>();
        } else if (key == "active") {
            if (!value.is_boolean()) {
                diagnostics_.Report(located.where, "expected true or false, got " + KindOf(value));
                continue;
            }
            EngineAccess::ActiveSelf(object) = value.get<bool>();
        } else if (key == "layer") {
            // The type test comes first because get throws on a value that is no number. Reading
            // as long long keeps a value such as 4294967297 from being cut down to a valid-looking
            // 1.
            if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 31) {
                diagnostics_.Report(located.where, "expected a layer number 0 to 31, got " + value.dump());
                continue;
            }
            object.layer = value.get<int>();
        }
    }
}

void JsonSceneBuild::SetPose(Transform& transform, const ObjectPlan& plan) {
    // The readers write `error` only when they fail, so an empty text means the value was set. The
    // plan holds at most one of euler and rotation, so their order does not matter.
    for (const auto& [key, located] : plan.transform) {
        std::string error;
        if (key == "position") {
            if (auto v = ReadVector3(*located.value, error)) transform.set_localPosition(*v);
        } else if (key == "scale") {
            if (auto v = ReadVector3(*located.value, error)) transform.set_localScale(*v);
        } else if (key == "euler") {
            if (auto v = ReadVector3(*located.value, error)) transform.set_localEulerAngles(*v);
        } else if (key == "rotation") {
            if (auto q = ReadQuaternion(*located.value, error)) transform.set_localRotation(*q);
        }
        if (!error.empty()) diagnostics_.Report(located.where, error);
    }
}

void JsonSceneBuild::AddComponent(GameObject& object, const ComponentPlan& plan) {
    std::shared_ptr<Component> component;
    // Every object already has its transform; a "Transform" entry sets its fields.
    if (plan.type->type == std::type_index(typeid(Transform))) {
        // shared_from_this joins the ownership the transform already has; a separate shared_ptr
        // would delete it a second time.
        component = std::static_pointer_cast<Component>(object.transform().shared_from_this());
    } else if (!plan.type->create) {
        diagnostics_.Report(plan.where / "type", plan.type->name + " cannot be made from a scene (no default constructor)");
        return;
    } else {
        component = plan.type->create();
        EngineAccess::Owner(*component) = &object;
        EngineAccess::Components(object).push_back(component);
    }
    if (plan.enabled) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        const auto& value = *plan.enabled->value;
        if (!value.is_boolean()) {
            diagnostics_.Report(plan.enabled->where, "expected true or false, got " + KindOf(value));
        } else if (behaviour == nullptr) {
            // Something that is not a Behaviour has no enabled flag here; true asks for nothing
            // and passes, false cannot be met.
            if (!value.get<bool>()) diagnostics_.Report(plan.enabled->where, plan.type->name + " cannot be disabled");
        } else {
            EngineAccess::EnabledValue(behaviour->enabled) = value.get<bool>();
        }
    }
    // The address is that of the Component base, not of the concrete class, since the conversion
    // to void* starts from a Component pointer.
    void* owner = static_cast<void*>(component.get());
    for (const auto& [name, located] : plan.fields) writer_.WriteField(owner, plan.type->fields, name, located);
}

// Runs the steps still due, then needs references to come before calls: CheckCall skips a call
// without a target, and that target may be one of the references set here.
std::vector<std::shared_ptr<GameObject>> JsonSceneBuild::Finish() {
    while (!Done()) Step(1 << 20);
    for (const auto& pending : writer_.references) Resolve(pending);
    for (const auto& commit : writer_.propertyCommits) commit();
    for (const auto& pending : writer_.calls) CheckCall(pending);
    std::vector<std::shared_ptr<GameObject>> roots;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (plan_.objects[i].parent < 0) roots.push_back(objects_[i]);
    }
    return roots;
}

// Looks the id up under the scope of the file it was written in: "@body" in scope "car3." means
// "car3.body", and with the scene's empty scope the id stands as written. The index found is the
// one in objects_, so all objects must exist by now.
void JsonSceneBuild::Resolve(const PendingReference& pending) {
    const Located& source = pending.source;
    const Reference& reference = pending.reference;
    auto found = plan_.ids.find(std::string(source.scope) + reference.id);
    if (found == plan_.ids.end()) {
        diagnostics_.Report(source.where, "no object with id " + Quoted(reference.id) + InScope(source.scope));
        return;
    }
    GameObject* object = objects_[static_cast<std::size_t>(found->second)].get();
    if (!reference.path.empty()) {
        Transform* descendant = object->transform().Find(reference.path);
        if (descendant == nullptr) {
            diagnostics_.Report(source.where, Quoted("@" + reference.id) + " has no descendant " + Quoted(reference.path));
            return;
        }
        object = &descendant->gameObject();
    }
    const std::string where = Quoted(pending.text.substr(0, pending.text.find('#')));
    const TypeDesc& type = *pending.type;
    if (type.kind == ValueKind::ObjectRef) {
        type.refSet(pending.slot, object->shared_from_this());
        return;
    }
    if (reference.type.empty()) {
        // A plain "@id" takes the object's first component that fits the field.
        for (const auto& component : object->components()) {
            if (type.refSet(pending.slot, component)) return;
        }
        diagnostics_.Report(source.where, where + " has no component that fits this field (a " + HeldTypeName(type) + ")");
        return;
    }
    const ComponentType* wanted = ComponentRegistry::Instance().Find(reference.type);
    if (wanted == nullptr) {
        diagnostics_.Report(source.where, "unknown component type " + Quoted(reference.type) + " in " + Quoted(pending.text));
        return;
    }
    // The first component of the type decides: if it does not fit, that is reported and no further
    // one is tried.
    for (const auto& component : object->components()) {
        if (!wanted->matches(*component)) continue;
        if (!type.refSet(pending.slot, component)) {
            diagnostics_.Report(source.where, "a " + reference.type + " does not fit this field (a " + HeldTypeName(type) + ")");
        }
        return;
    }
    diagnostics_.Report(source.where, where + " has no " + reference.type + " component");
}

void JsonSceneBuild::CheckCall(const PendingCall& pending) {
    const PersistentCall& call = *pending.call;
    Component* target = call.target.get();
    if (target == nullptr) return;
    const ComponentType* type = ComponentRegistry::Instance().TypeOfInstance(*target);
    if (type == nullptr) return;
    const OpDesc* op = type->FindOp(call.method);
    if (op == nullptr) {
        diagnostics_.Report(pending.where / "method", type->name + " has no operation " + Quoted(call.method));
        return;
    }
    // The conversion is tried only for its outcome and the result is dropped. A dynamic call is
    // exempt from the check.
    if (!call.dynamic && !ConvertArgument(call.argument, op->param)) {
        diagnostics_.Report(pending.where / "argument", type->name + "." + call.method + " cannot take this argument");
    }
}

}  // namespace runtime::content
