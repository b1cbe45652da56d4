// The object model's behaviour: activation, components, lookups and destruction, all
// routed through the current engine so the lifecycle hooks run in its order.
#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "runtime/core/engine.h"

namespace engine_detail {

bool IsDestroyed(const Object* object) { return object == nullptr || object->destroyed(); }

void ThrowMissing(const char* typeName) {
    throw MissingReferenceError(std::string("the ") + typeName +
                                " you are trying to use has been destroyed or was never assigned");
}

// Goes object by object until visit returns true. The component list is walked in place, so visit
// must not add or remove components on the object it is looking at.
void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) {
    auto* engine = runtime::Engine::TryCurrent();
    if (engine == nullptr) return;
    engine->ForEachObject(includeInactive, [&](GameObject& object) {
        for (auto& component : runtime::EngineAccess::Components(object)) {
            if (!component->destroyed() && visit(*component)) return true;
        }
        return false;
    });
}

// Covers components on active objects, using the engine's per-type cache. The list comes back by
// value, so a structure change made by visit does not alter what is being walked.
void ForEachComponentOfType(std::type_index type, bool (*matches)(const Component&),
                            const std::function<bool(Component&)>& visit) {
    auto* engine = runtime::Engine::TryCurrent();
    if (engine == nullptr) return;
    for (Component* component : engine->ComponentsOfType(type, matches)) {
        if (!component->destroyed() && visit(*component)) return;
    }
}

unsigned short ClassNumbers::Assign(const Component& component) {
    static std::unordered_map<std::type_index, unsigned short> numbers;
    // The size is read before the insert, so the first class gets 1, the second 2, and a class
    // seen before keeps its number. typeid looks at the object's actual class; called from a base
    // constructor, it would still name the base.
    auto [entry, added] = numbers.try_emplace(typeid(component), static_cast<unsigned short>(numbers.size() + 1));
    component.classId_ = entry->second;
    return entry->second;
}

void AttachNew(GameObject& object, std::shared_ptr<Component> component) {
    object.AttachComponent(std::move(component));
}

}  // namespace engine_detail

using runtime::EngineAccess;

// ---------------------------------------------------------------------------------
// Object

namespace {
GameObject* AsGameObject(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    // A component that has lost its owner makes gameObject() throw, so DontDestroyOnLoad throws
    // there too, whereas an empty target is ignored.
    if (auto* component = dynamic_cast<Component*>(target)) return &component->gameObject();
    return nullptr;
}
}  // namespace

void Object::Destroy(const Ref<Object>& target, float delay) {
    Object* object = target.get();
    if (object == nullptr) return;
    if (auto* engine = runtime::Engine::TryCurrent()) engine->Destroy(*object, delay);
}

void Object::DontDestroyOnLoad(const Ref<Object>& target) {
    GameObject* object = AsGameObject(target.get());
    if (object == nullptr) return;
    if (auto* engine = runtime::Engine::TryCurrent()) engine->MarkSurvivor(*object);
}

// ---------------------------------------------------------------------------------
// GameObject

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    // Wired by hand instead of through AttachComponent, which would announce an object still being
    // built to the engine, before shared_from_this can work on it. components_ owns the transform;
    // transform_ is a plain pointer to it.
    auto transform = std::make_shared<Transform>();
    EngineAccess::Owner(*transform) = this;
    EngineAccess::FrameHooks(*transform) = Component::FrameHooksOf<Transform>();
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

// Components and children are held by shared pointers and may outlive this object. With the back
// pointer cleared, a later gameObject() throws instead of following a dangling pointer, and
// Reparented drops world values computed under the vanished parent.
GameObject::~GameObject() {
    for (auto& component : components_) EngineAccess::Owner(*component) = nullptr;
    for (auto& child : children_) {
        child->parent_ = nullptr;
        runtime::EngineAccess::Reparented(*child);
    }
}

Ref<GameObject> GameObject::Create(const std::string& objectName) {
    auto object = std::make_shared<GameObject>(objectName);
    if (auto* engine = runtime::Engine::TryCurrent()) engine->AddRoot(object);
    return Ref<GameObject>(object);
}

// Needs a shared_ptr that already owns the object, as after Create; otherwise shared_from_this
// throws.
Ref<GameObject> GameObject::self() const {
    return Ref<GameObject>(std::static_pointer_cast<GameObject>(const_cast<GameObject*>(this)->shared_from_this()));
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (!object->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Sampled before the flag changes, because the engine is told only when the effective state
    // flips. Under an inactive parent, SetActive(false) changes activeSelf_, but the state is
    // false before and after, so OnActiveChanged is not called.
    const bool was = activeInHierarchy();
    activeSelf_ = value;
    if (was == activeInHierarchy()) return;
    if (auto* engine = runtime::Engine::TryCurrent()) engine->OnActiveChanged(*this);
}

Ref<GameObject> GameObject::parent() const {
    if (parent_ == nullptr) return {};
    return parent_->self();
}

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
    EngineAccess::Owner(*component) = this;
    // The reference is taken before the move empties the pointer. Owner and list entry are both in
    // place when OnAttached runs, since that may wake the component at once.
    Component& added = *component;
    components_.push_back(std::move(component));
    if (auto* engine = runtime::Engine::TryCurrent()) engine->OnAttached(*this, added);
}

Ref<GameObject> GameObject::Find(const std::string& objectName) {
    Ref<GameObject> found;
    if (auto* engine = runtime::Engine::TryCurrent()) {
        engine->ForEachObject(false, [&](GameObject& object) {
            if (object.name != objectName) return false;
            found = object.self();
            return true;
        });
    }
    return found;
}

Ref<GameObject> GameObject::FindWithTag(const std::string& objectTag) {
    Ref<GameObject> found;
    if (auto* engine = runtime::Engine::TryCurrent()) {
        engine->ForEachObject(false, [&](GameObject& object) {
            if (object.tag != objectTag) return false;
            found = object.self();
            return true;
        });
    }
    return found;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(const std::string& objectTag) {
    std::vector<Ref<GameObject>> found;
    if (auto* engine = runtime::Engine::TryCurrent()) {
        engine->ForEachObject(false, [&](GameObject& object) {
            if (object.tag == objectTag) found.push_back(object.self());
            // Returning false even on a match keeps the walk going, where Find and FindWithTag
            // stop at their first.
            return false;
        });
    }
    return found;
}

// ---------------------------------------------------------------------------------
// Component and Behaviour

GameObject& Component::gameObject() const {
    if (owner_ == nullptr) engine_detail::ThrowMissing("GameObject");
    return *owner_;
}

Transform& Component::transform() const { return gameObject().transform(); }

// Unlike gameObject(), a missing owner gives an empty reference rather than an exception.
Ref<GameObject> Component::gameObjectRef() const { return owner_ ? owner_->self() : Ref<GameObject>(); }

bool Component::CompareTag(const std::string& tag) const { return gameObject().tag == tag; }

EnabledFlag& EnabledFlag::operator=(bool value) {
    if (value_ == value) return *this;
    // Stored before the engine hears of it, so code run by OnEnabledChanged reads the new value.
    value_ = value;
    if (auto* engine = runtime::Engine::TryCurrent()) engine->OnEnabledChanged(owner_);
    return *this;
}

bool Behaviour::isActiveAndEnabled() const {
    auto* owner = EngineAccess::Owner(const_cast<Behaviour&>(*this));
    return enabled && owner != nullptr && owner->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    auto* engine = runtime::Engine::TryCurrent();
    // The destroyed test comes before gameObject(), which throws once the owner is gone. The next
    // check looks at the object alone: a disabled behaviour on an active object still reaches the
    // scheduler.
    if (engine == nullptr || destroyed()) return {};
    // As on the engine the game was written for, an inactive object cannot start one.
    if (!gameObject().activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object \"" + gameObject().name +
                          "\" is inactive");
        return {};
    }
    return engine->scheduler().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine coroutine) {
    if (auto* engine = runtime::Engine::TryCurrent()) engine->scheduler().Stop(*this, coroutine);
}

// With no current engine there is no scheduler to ask, so this and StopCoroutine do nothing.
void Behaviour::StopAllCoroutines() {
    if (auto* engine = runtime::Engine::TryCurrent()) engine->scheduler().StopAll(*this);
}
