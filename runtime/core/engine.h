#pragma once
// The engine: the loaded scene and its survivors, the frame loop, time and the sequence
// scheduler. One engine is current at a time; the platform's static functions (Time,
// SceneManager, FindObjectOfType, ...) act on it.
#include <array>
#include <filesystem>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "runtime/core/clock.h"
#include "runtime/core/frame_services.h"
#include "runtime/core/scheduler.h"

namespace runtime {

class SceneSource;
class SceneBuild;

struct EngineOptions {
    std::uint32_t seed = 1;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string persistentDataPath;   // as the game sees it (phone path)
    std::string streamingAssetsPath;  // packaged assets folder
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; throws when none exists.
    static Engine& Current();
    static Engine* TryCurrent();

    // One frame of `seconds` real time, in the documented order.
    void Frame(double seconds);
    // Runs frames until the predicate holds or `maxFrames` pass; true if it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, double seconds);

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    FrameServices& services() { return services_; }
    // Each phase with the services in it, one line each, in frame order.
    std::string DescribeFrame() const;
    // Where Application::OpenURL goes (the phone's system); unset, it is only logged.
    std::function<void(const std::string&)>& urlOpener() { return urlOpener_; }
    EngineOptions& options() { return options_; }
    std::mt19937& random() { return random_; }
    void Reseed(std::uint32_t seed) { random_.seed(seed); }

    // ---- scenes
    void SetSceneSource(std::shared_ptr<SceneSource> source);
    SceneSource* sceneSource() const { return source_.get(); }
    // Replaces the active scene now (between frames, or from the end of a frame).
    // Returns an error message on failure; the old scene then stays.
    std::optional<std::string> LoadSceneNow(const std::string& nameOrIndex);
    void RequestLoad(const std::string& nameOrIndex);
    std::shared_ptr<AsyncOperation> StartAsyncLoad(const std::string& nameOrIndex);
    const Scene& activeScene() const { return activeScene_; }
    // Installs already built objects as the active scene (tests build scenes in code).
    void ActivateScene(Scene info, std::vector<std::shared_ptr<GameObject>> roots);

    // ---- objects
    // Root objects of the active scene, then survivors, in scene order.
    const std::vector<std::shared_ptr<GameObject>>& sceneRoots() const { return roots_; }
    const std::vector<std::shared_ptr<GameObject>>& survivors() const { return survivors_; }
    void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;
    // The components on active objects that `matches`, in scene order. Per-frame lookups by
    // type would otherwise walk the whole scene each time, so the answer is kept per type
    // until the scene's structure changes (objects or components added, removed, moved,
    // switched on or off).
    std::vector<Component*> ComponentsOfType(std::type_index type, bool (*matches)(const Component&));
    void TouchStructure() { ++structureVersion_; }
    // Changes whenever TouchStructure is called: lookups cached against it stay valid until then.
    unsigned long long structureVersion() const { return structureVersion_; }
    // Never the same for two engines of one process, unlike the address, which a new engine
    // may reuse: what is kept against structureVersion() across engines is kept against both.
    unsigned long long identity() const { return identity_; }
    void AddRoot(std::shared_ptr<GameObject> object);
    // Detaches from wherever it is (root list or parent).
    void RemoveRoot(GameObject& object);
    void MarkSurvivor(GameObject& object);
    void Destroy(Object& target, float delay);
    void FlushDestroyed();
    // Whether objects are live (in the world): components attached to live active objects
    // wake at once.
    bool IsLive(const GameObject& object) const;
    bool IsSurvivor(const GameObject& object) const;
    bool inFrame() const { return inFrame_; }

    // ---- lifecycle (used by the object model)
    void OnAttached(GameObject& object, Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Behaviour& behaviour);
    void WakeTree(GameObject& root);

    // Calls `fn` inside the dispatch boundary: an exception is logged with the component
    // and operation names and the frame goes on.
    template <class F>
    void Guard(const Component* component, const char* operation, F&& fn) {
        try {
            fn();
        } catch (...) {
            LogFailure(component, operation, std::current_exception());
        }
    }
    static void LogFailure(const Component* component, const char* operation, std::exception_ptr error);
    static std::string TypeName(const Component& component);

    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    int targetFrameRate = -1;

private:
    using Hook = void (Component::*)();
    void RunStarts();
    void RunPhase(Hook hook, unsigned char hookBit, const char* name);
    void RunFixedSteps();
    void AdvanceAsyncLoads();
    std::optional<Scene> ResolveScene(const std::string& nameOrIndex, std::string& error) const;
    void UnloadActiveScene();
    static void AssignIds(GameObject& object);
    void NotifyDisabled(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CollectLive(unsigned char hookBit, std::vector<Component*>& out);
    void WakeComponent(Component& component);

    EngineOptions options_;
    Clock clock_;
    Scheduler scheduler_;
    FrameServices services_;
    std::function<void(const std::string&)> urlOpener_;
    std::mt19937 random_;
    std::shared_ptr<SceneSource> source_;
    Scene activeScene_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::shared_ptr<GameObject>> survivors_;
    std::vector<std::weak_ptr<Component>> pendingStart_;
    struct PendingDestroy {
        std::weak_ptr<Object> target;
        double at;  // scaled time
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::optional<std::string> pendingLoad_;
    struct AsyncLoad {
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<SceneBuild> build;
        Scene info;
    };
    std::vector<AsyncLoad> asyncLoads_;
    std::optional<AsyncLoad> readyLoad_;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    size_t lastLiveCount_ = 0;
    struct TypeLookup {
        unsigned long long version = 0;
        std::vector<Component*> found;
    };
    // Every component on an active object, in scene order, walked once per structure change
    // and shared by all lookups and phases.
    const std::vector<Component*>& ActiveComponents();
    unsigned long long structureVersion_ = 1;
    unsigned long long identity_;
    TypeLookup active_;
    std::unordered_map<std::type_index, TypeLookup> typeLookups_;
    std::array<TypeLookup, 8> phaseLookups_;  // by hook bit
    // Components that could not start when last asked (switched off, or under an inactive
    // object), and the structure version and switch count they were last asked at: they can
    // start only after one of them moves.
    std::vector<std::weak_ptr<Component>> waitingStart_;
    unsigned long long waitingStructure_ = 0;
    unsigned long long enabledChanges_ = 0;
    unsigned long long waitingEnabled_ = 0;
    Engine* previous_ = nullptr;
};

// Access to the object model's engine-only state.
class EngineAccess {
public:
    static void SetInstanceId(Object& object, long long id) { object.instanceId_ = id; }
    static void MarkDestroyed(Object& object) { object.destroyed_ = true; }
    static bool& Awoken(Component& component) { return component.awoken_; }
    static bool& Started(Component& component) { return component.started_; }
    static bool& EnabledNotified(Component& component) { return component.enabledNotified_; }
    static GameObject*& Owner(Component& component) { return component.owner_; }
    static unsigned char& FrameHooks(Component& component) { return component.frameHooks_; }
    static void Watch(Transform& transform) { transform.watched_ = true; }
    // How many times a watched transform's local pose was set, ever.
    static unsigned long long WatchedMoves() { return Transform::watchedMoves_; }
    static GameObject*& Parent(GameObject& object) { return object.parent_; }
    static std::vector<std::shared_ptr<GameObject>>& Children(GameObject& object) { return object.children_; }
    static std::vector<std::shared_ptr<Component>>& Components(GameObject& object) { return object.components_; }
    static Transform*& TransformOf(GameObject& object) { return object.transform_; }
    // After the object's parent changed: its world values and its children's are stale.
    static void Reparented(GameObject& object) {
        if (object.transform_ != nullptr) object.transform_->ForgetWorld();
    }
    static bool& ActiveSelf(GameObject& object) { return object.activeSelf_; }
    static bool& EnabledValue(EnabledFlag& flag) { return flag.value_; }
    // Builds hierarchy for objects that are not live yet (scene builds): no lifecycle.
    static void AddChild(GameObject& parent, std::shared_ptr<GameObject> child) {
        child->parent_ = &parent;
        Reparented(*child);
        parent.children_.push_back(std::move(child));
        if (auto* engine = Engine::TryCurrent()) engine->TouchStructure();
    }
};

}  // namespace runtime
