#pragma once
// Scene objects and their components. Objects are owned by their scene (or by their
// parent); the game holds them only through Ref handles.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

class GameObject;
class Component;
class Transform;
class Collider;
struct Collision;
template <class Owner>
class TypeBuilder;
namespace runtime {
class EngineAccess;
}
namespace engine_detail {
struct ClassNumbers;
}

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Unique for the life of the process; never reused.
    long long GetInstanceID() const { return instanceId_; }
    // Marked when the engine flushes its destruction; handles read as missing from then on.
    bool destroyed() const { return destroyed_; }

    // Deferred: the object goes at the end of the current frame (or after `delay`
    // seconds of scaled time). Destroying a GameObject destroys its children too.
    static void Destroy(const Ref<Object>& target, float delay = 0.0f);
    // Root objects only: the object and its children survive scene changes.
    static void DontDestroyOnLoad(const Ref<Object>& target);

private:
    friend class runtime::EngineAccess;
    long long instanceId_ = 0;
    bool destroyed_ = false;
};

// An object in a scene: a name, a tag, an active flag, a transform and components.
class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    explicit GameObject(std::string objectName = "GameObject");
    ~GameObject() override;

    // Creates an object at the root of the active scene, active.
    static Ref<GameObject> Create(const std::string& name);

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(const std::string& other) const { return tag == other; }

    Transform& transform() const { return *transform_; }
    Ref<GameObject> parent() const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    // Self first, then descendants depth first; inactive descendants only on request.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T>
    Ref<T> GetComponentInParent() const;
    template <class T>
    Ref<T> AddComponent();

    // Active objects only, in scene order.
    static Ref<GameObject> Find(const std::string& name);
    static Ref<GameObject> FindWithTag(const std::string& tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(const std::string& tag);

    // Engine use: attach a component made elsewhere (the scene loader, AddComponent).
    void AttachComponent(std::shared_ptr<Component> component);
    Ref<GameObject> self() const;

private:
    friend class runtime::EngineAccess;
    friend class Transform;
    template <class T>
    static void Collect(const GameObject& object, bool includeInactive, bool firstOnly, std::vector<Ref<T>>& out);

    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Transform* transform_ = nullptr;
};

// Something attached to a GameObject. Lifecycle hooks are called by the engine in its
// frame order; the defaults do nothing.
class Component : public Object {
public:
    GameObject& gameObject() const;
    Transform& transform() const;
    Ref<GameObject> gameObjectRef() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    Ref<T> GetComponent() const { return gameObject().GetComponent<T>(); }
    template <class T>
    std::vector<Ref<T>> GetComponents() const { return gameObject().GetComponents<T>(); }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return gameObject().GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return gameObject().GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParent() const { return gameObject().GetComponentInParent<T>(); }

    // A handle to this component as its own type.
    template <class T>
    Ref<T> SelfAs();

    // Whether lifecycle hooks run: always for plain components, `enabled` for behaviours.
    virtual bool isEnabled() const { return true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Which per-frame hooks this class overrides, so phases skip the rest (a Transform has
    // no Update). Unknown classes get every hook.
    enum : unsigned char { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };
    template <class T>
    static constexpr unsigned char FrameHooksOf() {
        unsigned char hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kFixedUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kLateUpdateHook;
        return hooks;
    }

private:
    friend class runtime::EngineAccess;
    friend class GameObject;
    friend class ComponentRegistry;
    friend struct engine_detail::ClassNumbers;
    GameObject* owner_ = nullptr;
    unsigned char frameHooks_ = kAllFrameHooks;
    // The engine's number for this object's concrete class (0: not met yet), so lookups by
    // type ask each class once instead of casting every component.
    mutable unsigned short classId_ = 0;
    // Lifecycle bookkeeping, kept by the engine.
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable delivered and not yet followed by OnDisable
};

class Behaviour;
class Routine;

// The `enabled` switch of a behaviour: assigning it runs OnEnable/OnDisable as the
// engine does, so it reads like a plain field (`button->enabled = false;`).
class EnabledFlag {
public:
    explicit EnabledFlag(Behaviour& owner) : owner_(owner) {}
    EnabledFlag(const EnabledFlag&) = delete;
    EnabledFlag& operator=(const EnabledFlag&) = delete;
    operator bool() const { return value_; }
    EnabledFlag& operator=(bool value);

private:
    friend class runtime::EngineAccess;
    Behaviour& owner_;
    bool value_ = true;
};

// A handle to a started sequence, for StopCoroutine.
struct Coroutine {
    unsigned long long id = 0;
};

// A component that can be switched on and off and can run timed sequences.
class Behaviour : public Component {
public:
    EnabledFlag enabled{*this};

    bool isEnabled() const override { return enabled; }
    bool isActiveAndEnabled() const;

    // Runs the sequence at once up to its first wait, then on the engine's schedule.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();
};

using MonoBehaviour = Behaviour;

// Position, rotation and scale, local to the parent; world values are derived.
class Transform final : public Component {
public:
    // Scripts and scenes see position, rotation, eulerAngles and the local forms.
    static void Describe(TypeBuilder<Transform>& type);

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localPosition(const Vector3& value) {
        localPosition_ = value;
        Moved();
    }
    void set_localRotation(const Quaternion& value) {
        localRotation_ = value;
        Moved();
    }
    void set_localScale(const Vector3& value) {
        localScale_ = value;
        Moved();
    }
    void set_localEulerAngles(const Vector3& value) { set_localRotation(Quaternion::Euler(value)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void set_position(const Vector3& value);
    void set_rotation(const Quaternion& value);
    void set_eulerAngles(const Vector3& value) { set_rotation(Quaternion::Euler(value)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Directions ignore scale; vectors include it.
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const {
        return Quaternion::Inverse(rotation()) * direction;
    }
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, bool relativeToSelf = true);
    void Rotate(const Vector3& eulers, bool relativeToSelf = true);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy. With worldPositionStays the world pose is kept, otherwise the local one.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    // A descendant by slash-separated path of names ("Body/Spoiler"), or nullptr.
    Transform* Find(const std::string& path) const;
    Transform& root() const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;

private:
    friend class runtime::EngineAccess;
    // A watched transform (the physics world watches those its still scenery hangs from)
    // counts each change of its local pose into one number for the whole process, so a
    // physics step can tell that none of them moved without visiting them.
    void Moved() {
        if (watched_) ++watchedMoves_;
        if (fresh_ != 0) ForgetWorld();
    }
    static inline unsigned long long watchedMoves_ = 0;

    // World values are kept once derived, each until this transform's local pose or a
    // parent's changes or it is moved under another parent; the cars and wheels ask for
    // them many times a step. A kept value is what composing it afresh would give, bit for
    // bit. A child never holds a value its parent does not, so forgetting stops at a
    // transform that holds none.
    enum : unsigned char { kWorldMatrix = 1, kWorldInverse = 2, kWorldPosition = 4, kWorldRotation = 8, kWorldScale = 16 };
    void ForgetWorld() const;
    const Matrix4x4& WorldMatrix() const;
    const Quaternion& WorldRotation() const;
    const Vector3& WorldScale() const;

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    bool watched_ = false;
    mutable unsigned char fresh_ = 0;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
    mutable Matrix4x4 worldMatrix_;
    mutable Matrix4x4 worldInverse_;
};

// Finds over every active object of every loaded scene, in scene order.
template <class T>
Ref<T> FindObjectOfType();
template <class T>
std::vector<Ref<T>> FindObjectsOfType();

// ---------------------------------------------------------------------------------
// Template definitions.

namespace engine_detail {
// Calls `visit` for each component in the loaded scenes, in scene order, active objects only
// unless includeInactive; stops when visit returns true.
void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit);
// The same over active objects, for components that `matches`; the engine keeps the answer
// per type until the scene changes.
void ForEachComponentOfType(std::type_index type, bool (*matches)(const Component&),
                            const std::function<bool(Component&)>& visit);
// Each concrete component class gets a number when first met, in the order met; the
// numbers only index the tables below, so nothing the game sees depends on them.
struct ClassNumbers {
    static unsigned short Of(const Component& component) {
        return component.classId_ != 0 ? component.classId_ : Assign(component);
    }

private:
    static unsigned short Assign(const Component& component);
};
// Whether the component is a T, asked once per concrete class: a dynamic_cast compares
// type names all the way up the classes, and the cameras, the UI and the traffic ask
// up their parents every frame.
template <class T>
bool IsA(const Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) return true;
    // Never freed, so a lookup made while the process's statics are torn down still works.
    static std::vector<signed char>& verdicts = *new std::vector<signed char>();  // 1 yes, 0 no, -1 not asked
    const unsigned short number = ClassNumbers::Of(component);
    if (number >= verdicts.size()) verdicts.resize(number + 1u, -1);
    signed char& verdict = verdicts[number];
    if (verdict < 0) verdict = dynamic_cast<const T*>(&component) != nullptr ? 1 : 0;
    return verdict != 0;
}
// The component as a T, or null when it is not one.
template <class T>
std::shared_ptr<T> As(const std::shared_ptr<Component>& component) {
    if (!IsA<T>(*component)) return nullptr;
    if constexpr (requires { static_cast<T*>(component.get()); }) {
        return std::static_pointer_cast<T>(component);
    } else {
        return std::dynamic_pointer_cast<T>(component);  // a side class, or a virtual base on the way
    }
}
void AttachNew(GameObject& object, std::shared_ptr<Component> component);
}  // namespace engine_detail

template <class T>
void GameObject::Collect(const GameObject& object, bool includeInactive, bool firstOnly, std::vector<Ref<T>>& out) {
    for (const auto& component : object.components_) {
        if (component->destroyed()) continue;
        if (auto typed = engine_detail::As<T>(component)) {
            out.emplace_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : object.children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        Collect<T>(*child, includeInactive, firstOnly, out);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->destroyed()) continue;
        if (auto typed = engine_detail::As<T>(component)) return Ref<T>(typed);
    }
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> out;
    for (const auto& component : components_) {
        if (component->destroyed()) continue;
        if (auto typed = engine_detail::As<T>(component)) out.emplace_back(typed);
    }
    return out;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return {};
    std::vector<Ref<T>> out;
    Collect<T>(*this, includeInactive, true, out);
    return out.empty() ? Ref<T>() : out.front();
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    Collect<T>(*this, includeInactive, false, out);
    return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (auto found = object->GetComponent<T>()) return found;
    }
    return {};
}

template <class T>
Ref<T> GameObject::AddComponent() {
    auto component = std::make_shared<T>();
    component->frameHooks_ = Component::FrameHooksOf<T>();
    engine_detail::AttachNew(*this, component);
    return Ref<T>(component);
}

template <class T>
Ref<T> Component::SelfAs() {
    return Ref<T>(engine_detail::As<T>(std::static_pointer_cast<Component>(shared_from_this())));
}

template <class T>
Ref<T> FindObjectOfType() {
    Ref<T> found;
    engine_detail::ForEachComponentOfType(typeid(T), &engine_detail::IsA<T>, [&](Component& component) {
        found = component.SelfAs<T>();
        return true;
    });
    return found;
}

template <class T>
std::vector<Ref<T>> FindObjectsOfType() {
    std::vector<Ref<T>> found;
    engine_detail::ForEachComponentOfType(typeid(T), &engine_detail::IsA<T>, [&](Component& component) {
        found.push_back(component.SelfAs<T>());
        return false;
    });
    return found;
}
