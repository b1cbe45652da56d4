/*
 * Turns a target expression into a FieldRef, a handle that reads or writes what the expression
 * reached. PathWalker resolves the head to a first node, then applies the steps from ParseSteps to
 * it in turn. Stored values are held by typed address, computed ones by a getter and sometimes a
 * setter. A property is read into a copy during resolution, so a write changes the copy first and
 * then runs the write-back chain. A missing reference on the way does not throw: it gives a Null
 * node, which reads as null and refuses writes.
 */
#include "app/script/field_path.h"

#include <limits>
#include <utility>

#include "app/script/android_probe.h"
#include "app/script/field_grammar.h"
#include "app/script/field_values.h"
#include "app/script/pseudo_objects.h"
#include "app/script/script_error.h"
#include "platform/engine/assets.h"
#include "runtime/core/engine.h"

namespace app::script {

namespace {

// [[noreturn]] lets a failing branch close a function or a switch that must otherwise return a
// value.
[[noreturn]] void Fail(const std::string& message) { throw ScriptError(message); }

// Names may repeat, so a path is tried through every object of a matching name.
std::shared_ptr<GameObject> FindIn(const std::vector<std::shared_ptr<GameObject>>& candidates,
                                   const std::vector<std::string>& names, size_t at) {
    // Depth-first with backtracking: with two roots called A, of which only the second has a child
    // B, the path A, B gets null below the first and goes on to the second. `names` must hold an
    // entry at `at`. A destroyed object is passed over together with its children.
    for (const auto& candidate : candidates) {
        if (candidate->destroyed() || candidate->name != names[at]) continue;
        if (at + 1 == names.size()) return candidate;
        if (auto found = FindIn(candidate->children(), names, at + 1)) return found;
    }
    return nullptr;
}

std::shared_ptr<GameObject> FindByPath(runtime::Engine& engine, const std::vector<std::string>& names) {
    // Scene roots are searched first, so an object in the scene hides a survivor at the same path.
    if (auto found = FindIn(engine.sceneRoots(), names, 0)) return found;
    return FindIn(engine.survivors(), names, 0);
}

// The first live match in component order wins. Null means the object has none, which Hop turns
// into an error.
std::shared_ptr<Component> FindComponent(const GameObject& object, const ComponentType& type) {
    for (const auto& component : object.components()) {
        if (!component->destroyed() && type.matches(*component)) return component;
    }
    return nullptr;
}

}  // namespace

std::string ObjectPath(const GameObject& object) {
    std::string path;
    // Walks up to the root and puts each name in front: `/Child` becomes `/Root/Child`. Since
    // names may repeat, FindByPath can lead from this path to a different object.
    for (const GameObject* at = &object; at != nullptr; at = at->parent().get()) {
        path = "/" + at->name + path;
    }
    return path;
}

std::string ComponentPath(const Component& component) {
    return ObjectPath(component.gameObject()) + "#" + runtime::Engine::TypeName(component);
}

// Holds one expression while it is resolved and fills FieldRef's private members as its friend.
// Nodes copy their strings and no stored closure captures the walker, so a FieldRef may outlive
// it.
class PathWalker {
public:
    explicit PathWalker(runtime::Engine& engine, std::string expression)
        : engine_(engine), expression_(std::move(expression)) {}

    FieldRef Resolve() {
        if (expression_.empty()) Fail("a target is missing");
        size_t rest = 0;
        FieldRef node = expression_.front() == '/' ? ObjectHead(rest) : NamedHead(rest);
        // An accessor head is a computed value with nothing below it, so `Time.frameCount.x` stops
        // here. An `Android` head passes because it has already claimed the whole expression.
        if (node.kind_ == FieldRef::Kind::Accessor && rest < expression_.size()) {
            Fail(expression_.substr(0, rest) + " has no fields");
        }
        for (const auto& step : ParseSteps(expression_, rest)) {
            node = Apply(node, step);
            // The node is renamed to the prefix read so far, so an error in the next step names
            // the right part.
            if (node.kind_ != FieldRef::Kind::Null) node.expression_ = expression_.substr(0, step.end);
        }
        // The final name is the full expression, even for a Null node, whose `missing_` still
        // tells where the path broke: `Door.target.name` with a null `target` keeps `Door.target`
        // there.
        node.expression_ = expression_;
        return node;
    }

private:
    // `end` only sets the name used in messages. A caller that passes 0 gets an empty one and has
    // to set it itself.
    FieldRef ObjectNode(std::shared_ptr<GameObject> object, size_t end) {
        FieldRef node;
        node.kind_ = FieldRef::Kind::Object;
        node.object_ = std::move(object);
        node.expression_ = expression_.substr(0, end);
        return node;
    }

    // `object_` is filled from the component, because later hops to other components and
    // ResolveObject rely on it. `component` is moved last, as the lines before still use it.
    // OnComponent copes with a null `componentType_`.
    FieldRef ComponentNode(std::shared_ptr<Component> component) {
        FieldRef node;
        node.kind_ = FieldRef::Kind::Component;
        node.object_ = component->gameObject().self().lock();
        node.componentType_ = ComponentRegistry::Instance().TypeOfInstance(*component);
        node.component_ = std::move(component);
        return node;
    }

    FieldRef ObjectHead(size_t& rest) {
        // A `#` settles where the object path ends, so dots in names need no search. In
        // `/Root/Door#Lock.open` the hash is at 10, the names are Root and Door, the class runs
        // from 11 up to 15, and `rest` = 15 leaves `.open` for ParseSteps.
        size_t hash = expression_.find('#');
        if (hash != std::string::npos) {
            auto names = Split(expression_.substr(1, hash - 1), '/');
            auto object = FindByPath(engine_, names);
            if (!object) Fail("no object at " + expression_.substr(0, hash));
            size_t typeEnd = hash + 1;
            while (typeEnd < expression_.size() && IsNameChar(expression_[typeEnd])) ++typeEnd;
            rest = typeEnd;
            return Hop(ObjectNode(object, hash), expression_.substr(hash + 1, typeEnd - hash - 1), true);
        }
        // Without '#', the last name may run into fields: the longest name that exists wins,
        // so an object called "v1.2" is still found.
        size_t lastSlash = expression_.rfind('/');
        auto names = Split(expression_.substr(1, lastSlash == 0 ? 0 : lastSlash - 1), '/');
        // With a single leading slash there are no parent names, so whatever Split returns for
        // empty text must not count as one.
        if (lastSlash == 0) names.clear();
        // Shortens the last name from the right, one step mark at a time. For `/Root/v1.2.name` it
        // tries `v1.2.name`, cuts at 10, finds `v1.2` and leaves `.name` as a step. Had that
        // failed, the next cut would be at 8. Searching from `end - 1` keeps it from finding the
        // same mark again, and a mark at or before the slash ends the loop.
        for (size_t end = expression_.size(); end > lastSlash + 1;) {
            names.push_back(expression_.substr(lastSlash + 1, end - lastSlash - 1));
            if (auto object = FindByPath(engine_, names)) {
                rest = end;
                return ObjectNode(object, end);
            }
            names.pop_back();
            size_t cut = expression_.find_last_of(".[", end - 1);
            end = cut == std::string::npos || cut <= lastSlash ? lastSlash + 1 : cut;
        }
        Fail("no object at " + expression_);
    }

    FieldRef NamedHead(size_t& rest) {
        size_t end = 0;
        while (end < expression_.size() && IsNameChar(expression_[end])) ++end;
        std::string head = expression_.substr(0, end);
        rest = end;
        if (head == "Time" || head == "Scene") return Pseudo(head, rest);
        // Everything after the head goes to AndroidReading as it stands, and `rest` jumps to the
        // end so that nothing is left for ParseSteps. No setter is given, which makes Write report
        // the target as read-only.
        if (head == "Android") {
            FieldRef node;
            node.kind_ = FieldRef::Kind::Accessor;
            node.expression_ = expression_;
            node.get_ = AndroidReading(expression_.substr(rest));
            rest = expression_.size();
            return node;
        }
        const auto* type = ComponentRegistry::Instance().Find(head);
        if (type == nullptr) Fail("\"" + head + "\" is not a component class, an object path (/...), Time or Scene");
        // Matches are collected instead of stopping at the first, since a bare class name must
        // mean exactly one component. They are counted per component, so two on the same object
        // are ambiguous as well.
        std::vector<std::shared_ptr<Component>> found;
        engine_.ForEachObject(false, [&](GameObject& object) {
            for (const auto& component : object.components()) {
                if (!component->destroyed() && type->matches(*component)) found.push_back(component);
            }
            return false;
        });
        if (found.empty()) Fail("no active object has a " + head + " component");
        if (found.size() > 1) {
            Fail(std::to_string(found.size()) + " active objects have a " + head + " component (" +
                 ComponentPath(*found[0]) + ", " + ComponentPath(*found[1]) + (found.size() > 2 ? ", ..." : "") +
                 "); name one by path");
        }
        auto node = ComponentNode(found.front());
        node.expression_ = head;
        return node;
    }

    // A pseudo object is no value by itself, so its field is taken as part of the head: for
    // `Time.frameCount`, `rest` comes in as 4 and goes out as 15. If PseudoField gives no setter,
    // the field is read-only.
    FieldRef Pseudo(const std::string& head, size_t& rest) {
        if (rest >= expression_.size() || expression_[rest] != '.') Fail(head + " needs a field, e.g. " + (head == "Time" ? "Time.frameCount" : "Scene.name"));
        size_t end = rest + 1;
        while (end < expression_.size() && IsNameChar(expression_[end])) ++end;
        auto field = PseudoField(engine_, head, expression_.substr(rest + 1, end - rest - 1));
        rest = end;
        FieldRef node;
        node.kind_ = FieldRef::Kind::Accessor;
        node.get_ = std::move(field.get);
        node.set_ = std::move(field.set);
        return node;
    }

    // A component of class `typeName` on the object `from` stands on.
    FieldRef Hop(const FieldRef& from, const std::string& typeName, bool required) {
        const auto* type = ComponentRegistry::Instance().Find(typeName);
        // Without `required`, an unknown class gives a default FieldRef, whose kind is Null, so
        // that the caller can word its own error. That Null does not stand for a missing reference
        // and must not be passed on as a result. A known class that the object lacks throws either
        // way.
        if (type == nullptr) {
            if (!required) return {};
            Fail("\"" + typeName + "\" is not a component class");
        }
        auto component = FindComponent(*from.object_, *type);
        if (!component) Fail(from.expression_ + " (" + ObjectPath(*from.object_) + ") has no " + typeName + " component");
        return ComponentNode(component);
    }

    FieldRef Apply(const FieldRef& node, const Step& step) {
        std::string here = expression_.substr(0, step.end);
        switch (node.kind_) {
            // Null swallows the remaining steps, so a path that runs on past a missing reference
            // still resolves and can be read as null.
            case FieldRef::Kind::Null: return node;
            case FieldRef::Kind::Accessor: Fail(node.expression_ + " has no fields");
            case FieldRef::Kind::Object: return OnObject(node, step);
            case FieldRef::Kind::Component: return OnComponent(node, step);
            case FieldRef::Kind::Value: return OnValue(node, step);
        }
        Fail(here + " cannot be reached");
    }

    FieldRef OnObject(const FieldRef& node, const Step& step) {
        if (step.isIndex) Fail(node.expression_ + " is an object, not a list");
        // The closures below share ownership of the object, so their pointer stays valid as long
        // as the FieldRef exists.
        auto object = node.object_;
        FieldRef out;
        out.kind_ = FieldRef::Kind::Accessor;
        out.object_ = object;
        if (step.name == "gameObject") return node;
        if (step.name == "activeSelf") {
            out.get_ = [object] { return Reading{ValueKind::Bool, object->activeSelf()}; };
            out.set_ = Setter<bool>([object](bool value) { object->SetActive(value); }, "activeSelf");
        } else if (step.name == "activeInHierarchy") {
            out.get_ = [object] { return Reading{ValueKind::Bool, object->activeInHierarchy()}; };
        } else if (step.name == "name" || step.name == "tag") {
            // One pointer to member serves both strings. The text is stored as written, quoted or
            // not, so an unquoted 5 becomes the name "5".
            std::string GameObject::*member = step.name == "name" ? &GameObject::name : &GameObject::tag;
            out.get_ = [object, member] { return Reading{ValueKind::String, (*object).*member}; };
            out.set_ = [object, member](const std::string& text, bool) { (*object).*member = text; };
        } else {
            // The built-in names are tested before this, so they win over a component class of the
            // same name.
            auto hop = Hop(node, step.name, false);
            if (hop.kind_ == FieldRef::Kind::Null) {
                Fail(node.expression_ + " is an object: it has activeSelf, activeInHierarchy, name, tag and its components, not " +
                     step.name);
            }
            return hop;
        }
        return out;
    }

    FieldRef OnComponent(const FieldRef& node, const Step& step) {
        if (step.isIndex) Fail(node.expression_ + " is a component, not a list");
        // Described fields come first, then `gameObject`, `enabled` and last the class of another
        // component on the object, so a described field hides a built-in of the same name.
        if (node.componentType_ != nullptr) {
            if (const auto* field = node.componentType_->fields.FindField(step.name)) {
                return Member(node, *field, static_cast<void*>(node.component_.get()));
            }
        }
        if (step.name == "gameObject") return ObjectNode(node.object_, step.end);
        // Only behaviours have `enabled`, hence the cast. The closures hold a raw pointer, and
        // `component_` in the same FieldRef keeps the component alive for them.
        if (auto* behaviour = dynamic_cast<Behaviour*>(node.component_.get()); behaviour && step.name == "enabled") {
            FieldRef out;
            out.kind_ = FieldRef::Kind::Accessor;
            out.component_ = node.component_;
            out.get_ = [behaviour] { return Reading{ValueKind::Bool, static_cast<bool>(behaviour->enabled)}; };
            out.set_ = Setter<bool>([behaviour](bool value) { behaviour->enabled = value; }, "enabled");
            return out;
        }
        auto hop = Hop(node, step.name, false);
        if (hop.kind_ == FieldRef::Kind::Null) {
            std::string typeName = node.componentType_ ? node.componentType_->name : runtime::Engine::TypeName(*node.component_);
            Fail(node.expression_ + ": " + typeName + " has no field " + step.name);
        }
        return hop;
    }

    FieldRef OnValue(const FieldRef& node, const Step& step) {
        const TypeDesc& type = *node.type_;
        switch (type.kind) {
            case ValueKind::ObjectRef:
            case ValueKind::ComponentRef: {
                // A reference is followed only when a step comes after it. A path that ends on one
                // stays a Value, so the field itself can be read or set. A destroyed target counts
                // as missing, like a null one.
                auto target = type.refGet(node.address_);
                if (!target || target->destroyed()) {
                    FieldRef missing;
                    missing.kind_ = FieldRef::Kind::Null;
                    missing.expression_ = node.expression_;
                    missing.missing_ = node.expression_;
                    return missing;
                }
                // The target starts from a fresh node: a write beyond a reference changes the
                // target itself, so the copy, write-back and read-only mark of the path before it
                // must not carry over. `step` is still unused at this point and is applied to the
                // target.
                FieldRef reached;
                if (auto object = std::dynamic_pointer_cast<GameObject>(target)) reached = ObjectNode(object, 0);
                else reached = ComponentNode(std::dynamic_pointer_cast<Component>(target));
                reached.expression_ = node.expression_;
                return Apply(reached, step);
            }
            case ValueKind::List: return OnList(node, step);
            case ValueKind::AssetRef: return OnAsset(node, step);
            case ValueKind::Struct: {
                const FieldDesc* field = step.isIndex ? nullptr : type.FindField(step.name);
                if (field == nullptr) Fail(node.expression_ + " has no field " + (step.isIndex ? "[index]" : step.name));
                // `node` goes along so that a struct inside a property copy keeps its write-back.
                return Member(node, *field, node.address_);
            }
            case ValueKind::Vector2:
            case ValueKind::Vector3:
            case ValueKind::Quaternion:
            case ValueKind::Color: return VectorPart(node, step);
            default: Fail(node.expression_ + " is " + DescribeKind(type) + "; it has no " + (step.isIndex ? "elements" : "fields"));
        }
    }

    // An audio clip's name and length in seconds, read-only.
    FieldRef OnAsset(const FieldRef& node, const Step& step) {
        auto clip = std::dynamic_pointer_cast<AudioClip>(node.type_->assetGet(node.address_));
        // After the cast, a null reference and an asset of another type look alike. For these two
        // names both give a Null node, while other steps go on to the error below.
        if (!clip && !step.isIndex && (step.name == "name" || step.name == "length")) {
            FieldRef missing;
            missing.kind_ = FieldRef::Kind::Null;
            missing.expression_ = node.expression_;
            missing.missing_ = node.expression_;
            return missing;
        }
        FieldRef out = node;
        out.kind_ = FieldRef::Kind::Accessor;
        out.readOnly_ = true;
        out.set_ = nullptr;
        // The closures own the clip, so the reading stays with this clip even if the field is
        // pointed elsewhere later.
        if (clip && !step.isIndex && step.name == "name") {
            out.get_ = [clip] { return Reading{ValueKind::String, clip->name}; };
        } else if (clip && !step.isIndex && step.name == "length") {
            out.get_ = [clip] { return Reading{ValueKind::Float, static_cast<double>(clip->length)}; };
        } else {
            Fail(node.expression_ + " is an asset reference: read .name or .length of an audio clip");
        }
        return out;
    }

    FieldRef OnList(const FieldRef& node, const Step& step) {
        const TypeDesc& type = *node.type_;
        void* list = node.address_;
        if (!step.isIndex) {
            if (step.name != "length") Fail(node.expression_ + " is a list: read .length or [i], not ." + step.name);
            FieldRef out = node;
            out.kind_ = FieldRef::Kind::Accessor;
            auto keep = node.keepAlive_;
            // The size is asked for at each read, so it follows later changes. `list` may lie
            // inside a property copy, which `keep` holds alive. `type` refers to the descriptor
            // and not to a local, so the descriptor must outlive the closure.
            out.get_ = [&type, list, keep] { return Reading{ValueKind::Int, static_cast<long long>(type.size(list))}; };
            if (!node.readOnly_) {
                std::string expression = node.expression_ + ".length";
                // Text is checked before the list is touched, so a -1 cannot reach the cast to
                // size_t, where it would become a huge number. If the list is a property copy,
                // `back` has to follow the resize or the owner keeps its old list.
                out.set_ = [&type, list, keep, back = node.writeBack_, expression](const std::string& text, bool quoted) {
                    auto length = quoted ? std::nullopt : ParseInteger(text);
                    if (!length || *length < 0 || *length > 1000000) Fail(expression + " takes a length 0..1000000, not \"" + text + "\"");
                    type.resize(list, static_cast<size_t>(*length));
                    if (back) back();
                };
            }
            return out;
        }
        size_t size = type.size(list);
        // The index is checked once, during resolution: a length of 3 accepts 0 to 2. The address
        // taken below belongs to that moment, and a later resize is not checked for.
        if (step.index >= size) {
            Fail(node.expression_ + "[" + std::to_string(step.index) + "] is out of range (length " + std::to_string(size) + ")");
        }
        void* element = type.at(list, step.index);
        if (element == nullptr) Fail(node.expression_ + " is a list of bools, whose elements the scripts cannot reach");
        // Copying the node carries the write-back along, so writing one element of a list property
        // stores the whole list again.
        FieldRef out = node;
        out.type_ = type.element;
        out.address_ = element;
        return out;
    }

    FieldRef VectorPart(const FieldRef& node, const Step& step) {
        static const char* const kVector = "xyzw";
        static const char* const kColor = "rgba";
        // `count` limits which names are valid: `w` on a Vector3 is refused because i stops at 2,
        // while `a` on a colour is found at i = 3.
        size_t count = node.type_->kind == ValueKind::Vector2 ? 2 : node.type_->kind == ValueKind::Vector3 ? 3 : 4;
        const char* names = node.type_->kind == ValueKind::Color ? kColor : kVector;
        if (!step.isIndex && step.name.size() == 1) {
            for (size_t i = 0; i < count; ++i) {
                if (step.name[0] != names[i]) continue;
                // For `Transform.position.y`, i is 1 and the address moves one float on. The
                // inherited write-back then stores the changed y together with x and z.
                FieldRef out = node;
                out.type_ = &TypeOf<float>();
                // Every vector type here is a plain run of floats.
                out.address_ = static_cast<float*>(node.address_) + i;
                return out;
            }
        }
        Fail(node.expression_ + " has the components " + std::string(names, count) + ", not " + (step.isIndex ? "[index]" : step.name));
    }

    // A described field of the thing at `owner` (a Component* or a struct's own address).
    FieldRef Member(const FieldRef& node, const FieldDesc& field, void* owner) {
        // The copy passes on the component, the write-back and the read-only mark. A plain field
        // of a struct that came from a property needs them, since its address lies in the copy.
        FieldRef out = node;
        out.kind_ = FieldRef::Kind::Value;
        out.type_ = field.type;
        if (!field.IsProperty()) {
            out.address_ = field.address(owner);
            return out;
        }
        // A property has no address, so its value is fetched into a buffer of its own. This
        // happens once: a later Read of the same FieldRef gives the value as it was at resolution.
        auto copy = field.type->make();
        if (!copy) Fail(node.expression_ + "." + field.name + " cannot be read by scripts");
        field.get(owner, copy.get());
        out.address_ = copy.get();
        out.keepAlive_ = copy;
        // Without a setter, or below something read-only, a changed copy could not be stored, so
        // writing is refused from here on down.
        if (!field.set || node.readOnly_) {
            out.readOnly_ = true;
            out.writeBack_ = nullptr;
            return out;
        }
        // This level's setter runs first, because `owner` may itself be a copy that `back` then
        // stores one level up. `keep` and `component` hold what `owner` points into, as
        // `keepAlive_` now holds only the new copy.
        out.writeBack_ = [set = field.set, owner, copy, back = node.writeBack_, keep = node.keepAlive_, component = node.component_] {
            set(owner, copy.get());
            if (back) back();
        };
        return out;
    }

    // The text is parsed as a bool whatever `T` is, so `T` must be able to take one. `apply` runs
    // only after the parse has succeeded.
    template <class T>
    static std::function<void(const std::string&, bool)> Setter(std::function<void(T)> apply, std::string what) {
        return [apply, what](const std::string& text, bool) {
            auto value = ParseBool(text);
            if (!value) Fail(what + " takes true or false, not \"" + text + "\"");
            apply(*value);
        };
    }

    runtime::Engine& engine_;
    std::string expression_;
};

FieldRef ResolvePath(runtime::Engine& engine, const std::string& expression) { return PathWalker(engine, expression).Resolve(); }

std::shared_ptr<GameObject> ResolveObject(runtime::Engine& engine, const std::string& expression) {
    auto ref = ResolvePath(engine, expression);
    if (ref.kind() == FieldRef::Kind::Value &&
        (ref.type()->kind == ValueKind::ObjectRef || ref.type()->kind == ValueKind::ComponentRef)) {
        // A reference field stands for its target: reach it through a harmless step.
        auto target = ResolvePath(engine, expression + ".gameObject");
        // If the extra step reaches neither an object nor Null, control falls through to the
        // switch, where the Value kind ends in the last error.
        if (target.kind() == FieldRef::Kind::Object) return target.object();
        if (target.kind() == FieldRef::Kind::Null) Fail(expression + " is null (a missing object)");
    }
    // ComponentNode has filled in the object, so both kinds give the same answer. Null here means
    // the path broke at an earlier reference, which `missing()` names.
    switch (ref.kind()) {
        case FieldRef::Kind::Object:
        case FieldRef::Kind::Component: return ref.object();
        case FieldRef::Kind::Null: Fail(expression + ": " + ref.missing() + " is null (a missing object)");
        default: Fail(expression + " is not an object");
    }
}

Reading ReadField(const TypeDesc& type, const void* address, const std::string& expression) {
    return ReadLocation(type, address, expression);
}

Reading FieldRef::Read() const {
    switch (kind_) {
        case Kind::Null: return Reading::Null(ValueKind::ObjectRef);
        case Kind::Object: return Reading{ValueKind::ObjectRef, ObjectPath(*object_)};
        case Kind::Component: return Reading{ValueKind::ComponentRef, ComponentPath(*component_)};
        case Kind::Accessor: return get_();
        case Kind::Value: return ReadLocation(*type_, address_, expression_);
    }
    Fail(expression_ + " cannot be read");
}

void FieldRef::Write(const std::string& text, bool quoted) const {
    switch (kind_) {
        case Kind::Null: Fail(expression_ + ": " + missing_ + " is null (a missing reference)");
        case Kind::Object:
        case Kind::Component: Fail(expression_ + " is " + (kind_ == Kind::Object ? "an object" : "a component") + "; set one of its fields");
        case Kind::Accessor:
            // `writeBack_` is not run for accessors, though a list length may carry one: its
            // setter already calls it.
            if (!set_) Fail(expression_ + " is read-only");
            set_(text, quoted);
            return;
        case Kind::Value:
            if (readOnly_) Fail(expression_ + " is read-only");
            // The order matters: `writeBack_` hands the owner the copy that WriteLocation has just
            // changed. If the text is refused, WriteLocation throws and the property's setter is
            // not run.
            WriteLocation(*type_, address_, text, quoted, expression_);
            if (writeBack_) writeBack_();
            return;
    }
}

}  // namespace app::script
