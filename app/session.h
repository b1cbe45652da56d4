#pragma once
// One running game: the engine, the saved record of a device root, the input the game
// reads, the scenes of a content folder and every registered component class. The
// headless runner drives it frame by frame; the desktop front end will drive it from
// its window loop.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "runtime/audio/audio_system.h"
#include "runtime/core/engine.h"
#include "runtime/input/input_state.h"
#include "runtime/storage/device_fs.h"
#include "runtime/storage/settings.h"
#include "runtime/storage/storage.h"
#include "runtime/ui/pointer_router.h"

namespace app {

class PhoneServices;

struct SessionOptions {
    std::filesystem::path deviceRoot;
    runtime::Settings settings;
    // The content folder (the one holding build.json); none means no scenes to load.
    std::optional<std::filesystem::path> contentDir;
    // Scenes from elsewhere (tests build them in code); wins over contentDir.
    std::shared_ptr<runtime::SceneSource> scenes;
    std::uint32_t seed = 1;
    // The device is removed when the session ends (a headless run's own): its record
    // need not survive a kill (RecordDatabase::SetThrowaway).
    bool throwawayDevice = false;
};

class Session {
public:
    // Throws std::runtime_error when the device root or the content cannot be opened.
    explicit Session(SessionOptions options);
    // Quits if Quit was not called.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    runtime::Engine& engine() { return *engine_; }
    runtime::Storage& storage() { return *storage_; }
    runtime::InputState& input() { return input_; }
    // The player's pointers on the UI: the window's clicks, or a script's `pointer` lines.
    runtime::PointerRouter& pointer() { return pointer_; }
    runtime::AudioSystem& audio() { return audio_; }
    const runtime::DeviceFs& device() const { return device_; }
    bool hasScenes() const { return engine_->sceneSource() != nullptr; }
    PhoneServices& phone() { return *phone_; }
    // The share of the frame the 3D world is drawn at (the settings' render.scale).
    float renderScale() const { return renderScale_; }

    // One frame of `seconds` real time; the frame ends with the saved record's commit.
    void Frame(double seconds);
    // The app closes: components hear OnApplicationQuit, then the record is committed and
    // checkpointed. Later calls do nothing.
    void Quit();

private:
    runtime::DeviceFs device_;
    // The record outlives the engine: components may still write prefs while they are
    // destroyed.
    std::unique_ptr<runtime::Storage> storage_;
    runtime::InputState input_;
    runtime::PointerRouter pointer_;
    runtime::AudioSystem audio_;
    std::unique_ptr<runtime::Engine> engine_;
    std::unique_ptr<PhoneServices> phone_;
    bool quit_ = false;
    float renderScale_ = runtime::Settings::kDefaultRenderScale;
};

}  // namespace app
