#include "runtime/core/engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>

#include "runtime/base/log_sink.h"
#include "runtime/core/scene_source.h"  // the loads in flight go with the engine

namespace runtime {

namespace {
Engine* g_current = nullptr;
long long g_nextInstanceId = 1;
std::atomic<unsigned long long> g_nextIdentity{1};

GameObject& RootOf(GameObject& object) {
    GameObject* current = &object;
    while (EngineAccess::Parent(*current) != nullptr) current = EngineAccess::Parent(*current);
    return *current;
}

bool Contains(const std::vector<std::shared_ptr<GameObject>>& list, const GameObject& object) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == &object; });
}

void Erase(std::vector<std::shared_ptr<GameObject>>& list, const GameObject& object) {
    std::erase_if(list, [&](const auto& entry) { return entry.get() == &object; });
}

// Depth first, in scene order; a visitor returning true stops the walk.
bool Walk(GameObject& object, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    if (!includeInactive && !object.activeSelf()) return false;
    if (visit(object)) return true;
    // Copy: a visitor may reparent or create children.
    auto children = EngineAccess::Children(object);
    for (auto& child : children) {
        if (Walk(*child, includeInactive, visit)) return true;
    }
    return false;
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), scheduler_(clock_), random_(options_.seed), identity_(g_nextIdentity++) {
    previous_ = g_current;
    g_current = this;
    LogSink::Instance().SetFrameSource([this] { return static_cast<long long>(clock_.frameCount); });
}

Engine::~Engine() {
    scheduler_.StopEverything();
    auto roots = std::exchange(roots_, {});
    auto survivors = std::exchange(survivors_, {});
    for (auto& root : roots) DestroyNow(*root);
    for (auto& root : survivors) DestroyNow(*root);
    g_current = previous_;
    if (g_current == nullptr) LogSink::Instance().SetFrameSource(nullptr);
}

Engine& Engine::Current() {
    if (g_current == nullptr) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

// Objects of a scene reach the engine from every build: give each an id once.
void Engine::AssignIds(GameObject& object) {
    if (object.GetInstanceID() == 0) EngineAccess::SetInstanceId(object, g_nextInstanceId++);
    for (auto& component : EngineAccess::Components(object)) {
        if (component->GetInstanceID() == 0) EngineAccess::SetInstanceId(*component, g_nextInstanceId++);
    }
    for (auto& child : EngineAccess::Children(object)) AssignIds(*child);
}

std::string Engine::TypeName(const Component& component) {
    if (const auto* type = ComponentRegistry::Instance().TypeOfInstance(component)) return type->name;
    int status = 0;
    const char* mangled = typeid(component).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    return name;
}

void Engine::LogFailure(const Component* component, const char* operation, std::exception_ptr error) {
    auto where = [&] {
        if (component == nullptr) return std::string(operation);
        return TypeName(*component) + "." + operation + " on \"" + component->gameObject().name + "\"";
    };
    try {
        std::rethrow_exception(error);
    } catch (const MissingReferenceError& missing) {
        Debug::LogError("MissingReferenceException in " + where() + ": " + missing.what());
    } catch (const std::exception& failure) {
        Debug::LogError("Exception in " + where() + ": " + failure.what());
    } catch (...) {
        Debug::LogError("Exception in " + where() + ": unknown error");
    }
}

// ---------------------------------------------------------------------------------
// The frame.

void Engine::Frame(double seconds) {
    services_.beginFrame.Run();
    inFrame_ = true;
    // 1. Time advances; components made or activated since the last frame start.
    clock_.BeginFrame(seconds);
    RunStarts();
    // 2. Fixed steps: FixedUpdate, physics, contacts, sequences waiting for the step.
    RunFixedSteps();
    // 3. Input for this frame.
    services_.input.Run();
    // 4. Update.
    RunPhase(&Component::Update, Component::kUpdateHook, "Update");
    // 5. Sequences waiting for a frame, for seconds, for a condition or for a load.
    scheduler_.ResumeFrame();
    // 6. LateUpdate: cameras follow what every Update moved.
    RunPhase(&Component::LateUpdate, Component::kLateUpdateHook, "LateUpdate");
    // 7. Background loads advance or activate; the frame is drawn.
    AdvanceAsyncLoads();
    services_.render.Run();
    // 8. Sequences waiting for the end of the frame (screen capture).
    scheduler_.ResumeEndOfFrame();
    // 9. Deferred destruction, then a scene load requested during the frame.
    FlushDestroyed();
    inFrame_ = false;
    if (pendingLoad_) {
        auto target = std::exchange(pendingLoad_, std::nullopt);
        if (auto error = LoadSceneNow(*target)) Debug::LogError(*error);
    }
    // The saved record commits once per frame.
    services_.endOfFrame.Run();
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames, double seconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame(seconds);
    }
    return done();
}

std::string Engine::DescribeFrame() const {
    auto line = [](const char* phase, const auto& list) {
        std::string text = phase;
        text += ':';
        for (const auto& name : list.names()) text += " " + name;
        return text + "\n";
    };
    return line("begin frame", services_.beginFrame) + line("physics step", services_.physicsStep) +
           line("contacts", services_.contacts) + line("input", services_.input) + line("render", services_.render) +
           line("end of frame", services_.endOfFrame) + line("scene changed", services_.sceneChanged);
}

void Engine::RunStarts() {
    // Only those pending now: components made by a Start wait for the next frame.
    auto pending = std::exchange(pendingStart_, {});
    std::vector<std::weak_ptr<Component>> keep;
    // Those that could not start last time are asked again only once an object was switched
    // or moved or a behaviour was switched: until then their answer stands. They come first,
    // as they were pending first.
    if (waitingStructure_ != structureVersion_ || waitingEnabled_ != enabledChanges_) {
        pending.insert(pending.begin(), waitingStart_.begin(), waitingStart_.end());
    } else {
        keep = std::move(waitingStart_);
    }
    waitingStart_.clear();
    waitingStructure_ = structureVersion_;
    waitingEnabled_ = enabledChanges_;
    for (auto& weak : pending) {
        auto component = weak.lock();
        if (!component || component->destroyed() || EngineAccess::Started(*component)) continue;
        GameObject* owner = EngineAccess::Owner(*component);
        if (owner == nullptr || !EngineAccess::Awoken(*component)) continue;
        if (!owner->activeInHierarchy() || !component->isEnabled()) {
            keep.push_back(weak);  // starts when it is next enabled
            continue;
        }
        EngineAccess::Started(*component) = true;
        Guard(component.get(), "Start", [&] { component->Start(); });
    }
    waitingStart_ = std::move(keep);
}

namespace {
// Components on active objects: no copies and no callbacks, since no game code runs in it.
void CollectActive(GameObject& object, std::vector<Component*>& out) {
    if (!object.activeSelf()) return;
    for (auto& component : EngineAccess::Components(object)) {
        if (!component->destroyed()) out.push_back(component.get());
    }
    for (auto& child : EngineAccess::Children(object)) CollectActive(*child, out);
}

// Asked of every component of every object a scene change frees.
Behaviour* AsBehaviour(Component& component) {
    return engine_detail::IsA<Behaviour>(component) ? static_cast<Behaviour*>(&component) : nullptr;
}
}  // namespace

const std::vector<Component*>& Engine::ActiveComponents() {
    if (active_.version != structureVersion_) {
        active_.found.clear();
        for (auto& root : roots_) CollectActive(*root, active_.found);
        for (auto& root : survivors_) CollectActive(*root, active_.found);
        active_.version = structureVersion_;
    }
    return active_.found;
}

void Engine::CollectLive(unsigned char hookBit, std::vector<Component*>& out) {
    // Which components have the hook changes only with the scene's structure; whether they
    // have started and are enabled is read fresh each phase.
    TypeLookup& hooked = phaseLookups_[static_cast<size_t>(std::countr_zero(hookBit))];
    if (hooked.version != structureVersion_) {
        hooked.found.clear();
        for (Component* component : ActiveComponents()) {
            if ((EngineAccess::FrameHooks(*component) & hookBit) != 0) hooked.found.push_back(component);
        }
        hooked.version = structureVersion_;
    }
    out.clear();
    for (Component* component : hooked.found) {
        if (EngineAccess::Started(*component) && !component->destroyed() && component->isEnabled()) out.push_back(component);
    }
}

void Engine::RunPhase(Hook hook, unsigned char hookBit, const char* name) {
    // A phase may run inside another's callback (a load from Update): keep buffers apart.
    std::vector<Component*> live;
    live.reserve(lastLiveCount_);
    CollectLive(hookBit, live);
    lastLiveCount_ = live.size();
    // Objects are freed only at the end of the frame, so the pointers stay valid; a
    // component switched off by an earlier one in this phase is skipped.
    for (Component* component : live) {
        if (component->destroyed() || !component->isEnabled()) continue;
        GameObject* owner = EngineAccess::Owner(*component);
        if (owner == nullptr || !owner->activeInHierarchy()) continue;
        Guard(component, name, [&] { (component->*hook)(); });
    }
}

void Engine::RunFixedSteps() {
    const double step = clock_.fixedDeltaTime;
    if (step <= 0.0) return;
    int steps = 0;
    while (clock_.fixedTime + step <= clock_.time + Clock::kEpsilon) {
        if (steps == Clock::kMaxFixedSteps) {
            clock_.fixedTime = clock_.time;  // drop the backlog
            break;
        }
        ++steps;
        clock_.fixedTime += step;
        clock_.inFixedStep = true;
        RunPhase(&Component::FixedUpdate, Component::kFixedUpdateHook, "FixedUpdate");
        services_.physicsStep.Run(clock_.fixedDeltaTime);
        services_.contacts.Run();
        scheduler_.ResumeFixedStep();
        clock_.inFixedStep = false;
    }
}

// ---------------------------------------------------------------------------------
// Objects.

void Engine::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
    for (const auto* list : {&roots_, &survivors_}) {
        auto copy = *list;
        for (auto& root : copy) {
            if (Walk(*root, includeInactive, visit)) return;
        }
    }
}

std::vector<Component*> Engine::ComponentsOfType(std::type_index type, bool (*matches)(const Component&)) {
    TypeLookup& lookup = typeLookups_[type];
    if (lookup.version != structureVersion_) {
        lookup.found.clear();
        for (Component* component : ActiveComponents()) {
            if (matches(*component)) lookup.found.push_back(component);
        }
        lookup.version = structureVersion_;
    }
    return lookup.found;
}

void Engine::AddRoot(std::shared_ptr<GameObject> object) {
    AssignIds(*object);
    roots_.push_back(std::move(object));
    TouchStructure();
}

void Engine::RemoveRoot(GameObject& object) {
    Erase(roots_, object);
    Erase(survivors_, object);
    TouchStructure();
}

bool Engine::IsLive(const GameObject& object) const {
    auto& root = RootOf(const_cast<GameObject&>(object));
    return Contains(roots_, root) || Contains(survivors_, root);
}

bool Engine::IsSurvivor(const GameObject& object) const {
    return Contains(survivors_, RootOf(const_cast<GameObject&>(object)));
}

void Engine::MarkSurvivor(GameObject& object) {
    if (EngineAccess::Parent(object) != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects: \"" + object.name + "\"");
        return;
    }
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == &object) {
            survivors_.push_back(*it);
            roots_.erase(it);
            TouchStructure();
            return;
        }
    }
}

void Engine::Destroy(Object& target, float delay) {
    if (target.destroyed()) return;
    if (dynamic_cast<Transform*>(&target) != nullptr) {
        Debug::LogError("Cannot destroy a Transform; destroy its GameObject instead");
        return;
    }
    pendingDestroy_.push_back(PendingDestroy{target.weak_from_this(), clock_.time + std::max(0.0f, delay)});
}

void Engine::FlushDestroyed() {
    auto pending = std::exchange(pendingDestroy_, {});
    for (auto& entry : pending) {
        auto target = entry.target.lock();
        if (!target || target->destroyed()) continue;
        if (entry.at > clock_.time + Clock::kEpsilon) {
            pendingDestroy_.push_back(entry);
            continue;
        }
        if (auto* object = dynamic_cast<GameObject*>(target.get())) {
            DestroyNow(*object);
        } else if (auto* component = dynamic_cast<Component*>(target.get())) {
            DestroyComponentNow(*component);
        }
    }
}

void Engine::DestroyComponentNow(Component& component) {
    auto keep = component.shared_from_this();
    TouchStructure();
    GameObject* owner = EngineAccess::Owner(component);
    NotifyDisabled(component);
    if (EngineAccess::Awoken(component)) Guard(&component, "OnDestroy", [&] { component.OnDestroy(); });
    if (auto* behaviour = AsBehaviour(component)) scheduler_.StopAll(*behaviour);
    EngineAccess::MarkDestroyed(component);
    if (owner != nullptr) {
        auto& list = EngineAccess::Components(*owner);
        std::erase_if(list, [&](const auto& entry) { return entry.get() == &component; });
    }
    TouchStructure();
}

void Engine::DestroyNow(GameObject& object) {
    auto keep = std::static_pointer_cast<GameObject>(object.shared_from_this());
    TouchStructure();
    // Everything below goes too; collect first so callbacks cannot change the walk.
    std::vector<std::shared_ptr<GameObject>> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& node) {
        subtree.push_back(std::static_pointer_cast<GameObject>(node.shared_from_this()));
        for (auto& child : EngineAccess::Children(node)) collect(*child);
    };
    collect(object);
    for (auto& node : subtree) {
        if (node->destroyed()) continue;
        auto components = EngineAccess::Components(*node);
        for (auto& component : components) NotifyDisabled(*component);
        for (auto& component : components) {
            if (EngineAccess::Awoken(*component)) Guard(component.get(), "OnDestroy", [&] { component->OnDestroy(); });
            if (auto* behaviour = AsBehaviour(*component)) scheduler_.StopAll(*behaviour);
            EngineAccess::MarkDestroyed(*component);
        }
        EngineAccess::MarkDestroyed(*node);
    }
    if (GameObject* parent = EngineAccess::Parent(object)) {
        Erase(EngineAccess::Children(*parent), object);
        EngineAccess::Parent(object) = nullptr;
        EngineAccess::Reparented(object);
    } else {
        RemoveRoot(object);
    }
    TouchStructure();
}

// ---------------------------------------------------------------------------------
// Lifecycle.

// OnDisable pairs with the OnEnable that was called: once, however it goes to sleep.
void Engine::NotifyDisabled(Component& component) {
    if (!EngineAccess::EnabledNotified(component)) return;
    EngineAccess::EnabledNotified(component) = false;
    Guard(&component, "OnDisable", [&] { component.OnDisable(); });
}

void Engine::WakeComponent(Component& component) {
    GameObject* owner = EngineAccess::Owner(component);
    if (owner == nullptr || component.destroyed() || !owner->activeInHierarchy()) return;
    if (!EngineAccess::Awoken(component)) {
        EngineAccess::Awoken(component) = true;
        Guard(&component, "Awake", [&] { component.Awake(); });
    }
    // Awake may have switched the object or the component off.
    if (component.destroyed() || !owner->activeInHierarchy()) return;
    if (component.isEnabled() && !EngineAccess::EnabledNotified(component)) {
        EngineAccess::EnabledNotified(component) = true;
        Guard(&component, "OnEnable", [&] { component.OnEnable(); });
    }
    if (!EngineAccess::Started(component)) {
        pendingStart_.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
    }
}

void Engine::WakeTree(GameObject& root) {
    Walk(root, false, [&](GameObject& object) {
        if (object.destroyed() || !object.activeInHierarchy()) return false;
        auto components = EngineAccess::Components(object);
        for (auto& component : components) WakeComponent(*component);
        return false;
    });
}

void Engine::OnAttached(GameObject& object, Component& component) {
    TouchStructure();
    if (component.GetInstanceID() == 0) EngineAccess::SetInstanceId(component, g_nextInstanceId++);
    if (IsLive(object)) WakeComponent(component);
}

void Engine::OnActiveChanged(GameObject& object) {
    TouchStructure();
    if (!IsLive(object)) return;
    if (object.activeInHierarchy()) {
        WakeTree(object);
        return;
    }
    // Now inactive: everything below that was active goes to sleep.
    Walk(object, true, [&](GameObject& node) {
        auto components = EngineAccess::Components(node);
        for (auto& component : components) {
            if (auto* behaviour = AsBehaviour(*component)) scheduler_.StopAll(*behaviour);
            NotifyDisabled(*component);
        }
        return false;
    });
}

void Engine::OnEnabledChanged(Behaviour& behaviour) {
    ++enabledChanges_;
    GameObject* owner = EngineAccess::Owner(behaviour);
    if (owner == nullptr || behaviour.destroyed() || !IsLive(*owner) || !owner->activeInHierarchy()) return;
    if (behaviour.enabled) {
        WakeComponent(behaviour);
    } else {
        NotifyDisabled(behaviour);
    }
}

}  // namespace runtime
