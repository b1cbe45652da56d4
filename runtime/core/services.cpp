// The platform's static services (Time, Application, SceneManager, Random), answered by
// the current engine. Without an engine they read as a stopped clock.
#include <limits>

#include "runtime/core/engine.h"
#include "runtime/core/scene_source.h"

using runtime::Engine;

namespace {
const runtime::Clock* ClockOrNull() {
    auto* engine = Engine::TryCurrent();
    return engine ? &engine->clock() : nullptr;
}
}  // namespace

// During a fixed step this gives the physics time instead of the frame time, so the same code
// works in both kinds of update; deltaTime switches in the same way.
float Time::time() {
    const auto* clock = ClockOrNull();
    if (clock == nullptr) return 0.0f;
    return static_cast<float>(clock->inFixedStep ? clock->fixedTime : clock->time);
}
float Time::deltaTime() {
    const auto* clock = ClockOrNull();
    if (clock == nullptr) return 0.0f;
    return clock->inFixedStep ? clock->fixedDeltaTime : static_cast<float>(clock->deltaTime);
}
float Time::unscaledTime() { return ClockOrNull() ? static_cast<float>(ClockOrNull()->unscaledTime) : 0.0f; }
float Time::unscaledDeltaTime() { return ClockOrNull() ? static_cast<float>(ClockOrNull()->unscaledDeltaTime) : 0.0f; }
float Time::realtimeSinceStartup() { return ClockOrNull() ? static_cast<float>(ClockOrNull()->realtime) : 0.0f; }
// The double keeps detail that a float loses in a long run: from 131072 seconds on, neighbouring
// float values are 1/64 second apart.
double Time::timeAsDouble() { return ClockOrNull() ? ClockOrNull()->time : 0.0; }
double Time::realtimeAsDouble() { return ClockOrNull() ? ClockOrNull()->realtime : 0.0; }
// With no engine the step reads as 0.02, which is 50 steps a second.
float Time::fixedDeltaTime() { return ClockOrNull() ? ClockOrNull()->fixedDeltaTime : 0.02f; }
void Time::set_fixedDeltaTime(float seconds) {
    // Zero and negative steps are ignored and the previous step stays in force.
    if (auto* engine = Engine::TryCurrent(); engine && seconds > 0.0f) engine->clock().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return ClockOrNull() ? static_cast<float>(ClockOrNull()->fixedTime) : 0.0f; }
float Time::timeScale() { return ClockOrNull() ? ClockOrNull()->timeScale : 1.0f; }
void Time::set_timeScale(float scale) {
    // A negative scale is stored as 0, so time can be halted but not turned back.
    if (auto* engine = Engine::TryCurrent()) engine->clock().timeScale = scale < 0.0f ? 0.0f : scale;
}
int Time::frameCount() { return ClockOrNull() ? ClockOrNull()->frameCount : 0; }

// ---------------------------------------------------------------------------------

int Application::targetFrameRate() {
    auto* engine = Engine::TryCurrent();
    return engine ? engine->targetFrameRate : -1;
}
void Application::set_targetFrameRate(int fps) {
    if (auto* engine = Engine::TryCurrent()) engine->targetFrameRate = fps;
}
void Application::Quit() {
    // This only files a request with the engine; isQuitting reports it from then on.
    if (auto* engine = Engine::TryCurrent()) engine->RequestQuit();
}
bool Application::isQuitting() {
    auto* engine = Engine::TryCurrent();
    return engine && engine->quitRequested();
}
std::string Application::persistentDataPath() {
    auto* engine = Engine::TryCurrent();
    return engine ? engine->options().persistentDataPath : std::string();
}
std::string Application::streamingAssetsPath() {
    auto* engine = Engine::TryCurrent();
    return engine ? engine->options().streamingAssetsPath : std::string();
}
RuntimePlatform Application::platform() {
    auto* engine = Engine::TryCurrent();
    return engine ? engine->options().platform : RuntimePlatform::LinuxPlayer;
}
void Application::OpenURL(const std::string& url) {
    auto* engine = Engine::TryCurrent();
    // With no engine, or an engine with no opener set, the address is only written to the log.
    if (engine && engine->urlOpener()) {
        engine->urlOpener()(url);
    } else {
        Debug::Log("Application.OpenURL " + url);
    }
}

// ---------------------------------------------------------------------------------

Scene SceneManager::GetActiveScene() {
    auto* engine = Engine::TryCurrent();
    return engine ? engine->activeScene() : Scene{};
}
// The index travels as decimal text, so 2 becomes "2" and takes the same path as a name.
void SceneManager::LoadScene(int buildIndex) { LoadScene(std::to_string(buildIndex)); }
// Inside a frame the request is only stored, so the code after this call still runs in the old
// scene.
void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestLoad(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return LoadSceneAsync(std::to_string(buildIndex));
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    // A load that can't start still returns an operation, already done and carrying its error.
    return Engine::Current().StartAsyncLoad(name);
}
int SceneManager::sceneCountInBuildSettings() {
    auto* engine = Engine::TryCurrent();
    // Both the engine and its scene source may be absent, and either case counts as no scenes.
    return engine && engine->sceneSource() ? engine->sceneSource()->SceneCount() : 0;
}

// ---------------------------------------------------------------------------------

int Random::Range(int min, int maxExclusive) {
    // An empty or reversed range returns min without drawing, so it doesn't advance the random
    // sequence.
    if (maxExclusive <= min) return min;
    auto& generator = Engine::Current().random();
    // Rejection sampling keeps every value equally likely and the sequence the same on
    // every standard library (std::uniform_int_distribution is not specified to be).
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // The limit is the largest multiple of span within 2^32. For Range(1, 7) the span is 6 and the
    // limit 4294967292, so the four highest draws are thrown away; keeping them would make the
    // results 1 to 4 slightly more likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = generator();
    } while (draw >= limit);
    // With that range a draw of 20 leaves remainder 2 and gives 3. The sum is made in 64 bits
    // because the remainder can be larger than an int holds.
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    // One draw is used per call, and the division is done in double because a float can't hold
    // every 32-bit value exactly.
    auto& generator = Engine::Current().random();
    // Both ends included: 0 and 2^32-1 map to exactly 0 and 1.
    return static_cast<float>(static_cast<double>(generator()) / static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
}

// Since value() can be exactly 1, max itself can come up, unlike in the integer overload. Range(2,
// 4) with a value of 0.25 gives 2.5. A draw is used even when both ends are equal.
float Random::Range(float min, float max) { return min + (max - min) * value(); }

// Integer and real draws share the engine's one generator, so reseeding affects both.
void Random::InitState(unsigned int seed) { Engine::Current().Reseed(seed); }
