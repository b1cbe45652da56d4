// Scene loading: at once, at the end of the frame that asked, or in the background over
// several frames. A load that fails leaves the old scene in place.
#include <algorithm>

#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"
#include "runtime/core/scene_source.h"

namespace runtime {

namespace {
std::string CannotLoad(const Scene& info, const std::exception& error) {
    return std::string("cannot load scene \"") + info.name + "\": " + error.what();
}

// A background load that fails ends at once, with the reason logged and kept.
void FailLoad(AsyncOperation& operation, std::string message) {
    // The progress is left where it stood, so a caller must look at isDone and error to tell a
    // failed load from a slow one.
    operation.error = std::move(message);
    operation.isDone = true;
    Debug::LogError(operation.error);
}
}  // namespace

std::optional<Scene> Engine::ResolveScene(const std::string& nameOrIndex, std::string& error) const {
    if (!source_) {
        error = "no scenes are available to load \"" + nameOrIndex + "\"";
        return std::nullopt;
    }
    auto info = source_->Resolve(nameOrIndex);
    if (!info) error = "scene \"" + nameOrIndex + "\" is not in the build list";
    return info;
}

void Engine::SetSceneSource(std::shared_ptr<SceneSource> source) { source_ = std::move(source); }

// The new scene is built completely before the active one is unloaded, which is what lets a failed
// build return with the old scene untouched.
std::optional<std::string> Engine::LoadSceneNow(const std::string& nameOrIndex) {
    std::string why;
    auto info = ResolveScene(nameOrIndex, why);
    if (!info) return why;
    FlushDestroyed();
    std::vector<std::shared_ptr<GameObject>> roots;
    try {
        // Each Step gets a budget of 1,048,576 objects, so a scene of ordinary size is built in
        // one pass of the loop.
        auto build = source_->Begin(*info);
        while (!build->Done()) build->Step(1 << 20);
        roots = build->Finish();
    } catch (const std::exception& error) {
        return CannotLoad(*info, error);
    }
    UnloadActiveScene();
    ActivateScene(*info, std::move(roots));
    return std::nullopt;
}

void Engine::RequestLoad(const std::string& nameOrIndex) {
    if (inFrame_) {
        // Only one request is kept: a second one in the same frame replaces the first.
        pendingLoad_ = nameOrIndex;
    } else if (auto error = LoadSceneNow(nameOrIndex)) {
        Debug::LogError(*error);
    }
}

// The returned operation is never null. If the scene can't be resolved or its build can't begin,
// it comes back already done with its error set.
std::shared_ptr<AsyncOperation> Engine::StartAsyncLoad(const std::string& nameOrIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    std::string why;
    auto info = ResolveScene(nameOrIndex, why);
    if (!info) {
        FailLoad(*operation, std::move(why));
        return operation;
    }
    try {
        asyncLoads_.push_back(AsyncLoad{operation, source_->Begin(*info), *info});
    } catch (const std::exception& error) {
        FailLoad(*operation, CannotLoad(*info, error));
    }
    return operation;
}

void Engine::AdvanceAsyncLoads() {
    // A scene read to the end waits at exactly 0.9 until its activation is allowed.
    if (readyLoad_) {
        // While a finished scene waits here, the queue behind it doesn't move either.
        if (!readyLoad_->operation->allowSceneActivation) return;
        // The slot is emptied before Finish and activation, so a failure can't leave a spent build
        // behind to be finished again on the next call.
        auto load = std::move(*readyLoad_);
        readyLoad_.reset();
        std::vector<std::shared_ptr<GameObject>> roots;
        try {
            roots = load.build->Finish();
        } catch (const std::exception& error) {
            FailLoad(*load.operation, CannotLoad(load.info, error));
            return;
        }
        FlushDestroyed();
        UnloadActiveScene();
        ActivateScene(load.info, std::move(roots));
        load.operation->progress = 1.0f;
        load.operation->isDone = true;
        return;
    }
    if (asyncLoads_.empty()) return;
    // Queued loads are built one at a time, in the order they were requested.
    auto& load = asyncLoads_.front();
    try {
        // Spread over frames so the progress is real, but never longer than a handful.
        constexpr int kFramesPerLoad = 12;
        // The added 1 keeps the budget above zero for small scenes. With 100 objects each step
        // builds 9 and the twelfth completes the scene; with 5 objects the budget is 1, so it
        // takes five steps.
        load.build->Step(load.build->Total() / kFramesPerLoad + 1);
    } catch (const std::exception& error) {
        FailLoad(*load.operation, CannotLoad(load.info, error));
        asyncLoads_.erase(asyncLoads_.begin());
        return;
    }
    if (load.build->Done()) {
        load.operation->progress = 0.9f;
        // The erase below ends the life of what load refers to, so its progress is set and its
        // contents moved out first.
        readyLoad_ = std::move(load);
        asyncLoads_.erase(asyncLoads_.begin());
    } else {
        // Half built reads as 0.45. The cap at 0.89 keeps an unfinished build from showing the 0.9
        // that means ready.
        load.operation->progress = std::min(0.9f * load.build->Fraction(), 0.89f);
    }
}

void Engine::UnloadActiveScene() {
    // The list is emptied first, so code run by the destruction finds no roots of the old scene,
    // while the local copy keeps the objects alive until the loop is done.
    auto roots = std::exchange(roots_, {});
    TouchStructure();
    for (auto& root : roots) DestroyNow(*root);
}

void Engine::ActivateScene(Scene info, std::vector<std::shared_ptr<GameObject>> roots) {
    activeScene_ = std::move(info);
    for (auto& root : roots) {
        // Every root is detached and has its ids before the first one wakes, so waking code can
        // already reach the other roots.
        EngineAccess::Parent(*root) = nullptr;
        EngineAccess::Reparented(*root);
        AssignIds(*root);
    }
    roots_ = std::move(roots);
    TouchStructure();
    // Waking may run code that adds or removes roots, so the loop walks a copy that also keeps
    // each object alive.
    for (auto& root : std::vector(roots_)) WakeTree(*root);
    services_.sceneChanged.Run(survivors_);
}

}  // namespace runtime
