#include "app/session.h"

#include <stdexcept>

#include "app/content_source.h"
#include "app/game_components.h"
#include "app/phone_services.h"
#include "runtime/ads/advert_catalogue.h"
#include "runtime/base/log_sink.h"
#include "runtime/content/library.h"
#include "runtime/ui/frame_services.h"
#include "runtime/vehicle/vehicle_input.h"

namespace app {

namespace {
runtime::DeviceFs MakeDevice(const SessionOptions& options) {
    runtime::DeviceFs device(options.deviceRoot);
    if (options.settings.music_folder) device.MapMusicFolder(*options.settings.music_folder);
    if (options.contentDir) device.SetAssetsFolder(*options.contentDir);
    std::string error;
    if (!device.CreateDirectories(error)) throw std::runtime_error("device root " + options.deviceRoot.string() + ": " + error);
    return device;
}

void RegisterOnce() {
    static const bool registered = [] {
        RegisterAllComponents(ComponentRegistry::Instance());
        return true;
    }();
    (void)registered;
}
}  // namespace

Session::Session(SessionOptions options) : device_(MakeDevice(options)), renderScale_(options.settings.render_scale) {
    RegisterOnce();
    // The game's folder calls (Directory, AudioClipLoader) go to this session's device.
    runtime::DeviceFs::SetCurrent(&device_);
    // `expect log` asks about this session's lines only.
    runtime::LogSink::Instance().Clear();
    // Scripted driving input belongs to one session.
    runtime::ClearDriveInput();
    storage_ = runtime::Storage::ForDevice(device_, options.settings);
    if (options.throwawayDevice) storage_->database().SetThrowaway();
    storage_->Install();

    runtime::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    // The game sees phone paths; the device maps them under the root. Printing them
    // never shows the host's folders, so output stays the same from run to run.
    engineOptions.persistentDataPath = runtime::DeviceFs::kDataFolder;
    engineOptions.streamingAssetsPath = options.contentDir ? options.contentDir->string() : std::string();
    engine_ = std::make_unique<runtime::Engine>(engineOptions);

    auto scenes = options.scenes;
    if (!scenes && options.contentDir) scenes = OpenContent(*options.contentDir);
    if (scenes) engine_->SetSceneSource(std::move(scenes));

    // Input and audio in the input phase; the saved record commits once the frame is over.
    runtime::AttachUiServices(*engine_, input_, audio_);
    engine_->services().endOfFrame.Join("saved record commit", [this] { storage_->CommitPending(); });
    // Ledger lines carry the session's own clock, never the wall clock, so a replayed
    // session leaves the same record.
    storage_->ledger().SetClock([this] { return std::pair{engine_->clock().realtime, static_cast<long long>(engine_->clock().frameCount)}; });
    phone_ = std::make_unique<PhoneServices>(*this, options.settings);
    if (auto* library = dynamic_cast<runtime::ContentLibrary*>(engine_->sceneSource())) {
        phone_->adverts().SetCatalogue(runtime::ads::AdvertCatalogue::Load(
            library->directory() / "adverts.json", library->Display("adverts.json"),
            [library](const std::string& name) { return library->FindAsset(name); }));
    }
}

Session::~Session() {
    Quit();
    // Objects go before the record they may write to.
    phone_.reset();
    engine_.reset();
    if (runtime::DeviceFs::TryCurrent() == &device_) runtime::DeviceFs::SetCurrent(nullptr);
}

void Session::Frame(double seconds) { engine_->Frame(seconds); }

void Session::Quit() {
    if (quit_) return;
    quit_ = true;
    engine_->RequestQuit();
    engine_->ForEachObject(false, [&](GameObject& object) {
        for (const auto& component : std::vector(object.components())) {
            if (component->destroyed() || !component->isEnabled()) continue;
            engine_->Guard(component.get(), "OnApplicationQuit", [&] { component->OnApplicationQuit(); });
        }
        return false;
    });
    storage_->OnPauseOrQuit();
}

}  // namespace app
