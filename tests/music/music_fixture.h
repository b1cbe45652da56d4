#pragma once
// A session on a temporary device whose scene holds the music panels, built in code, with
// MP3 files generated into the device's Music folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "music/music_player.h"
#include "music/music_player3.h"
#include "music/new_music_player.h"
#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"
#include "support/code_scenes.h"
#include "support/mp3_files.h"
#include "support/scene_objects.h"
#include "support/temp_folder.h"

#include <unistd.h>

namespace music_test {

using testing_support::Mp3Files;

using testing_support::Attach;
using testing_support::Child;

// The folder player's panel: its buttons, the shown Play/Pause controls, the loading
// indicator, the track name and the progress bar.
struct Panel {
    std::shared_ptr<GameObject> root;
    Ref<Button> play, pause, next, back;
    Ref<Text> name;
    std::shared_ptr<GameObject> playShown, pauseShown, loading;
    Ref<Slider> bar;
    Ref<Animator> anim;

    template <class Player>
    static Panel Build(Ref<Player>& player) {
        Panel p;
        p.root = std::make_shared<GameObject>("MusicPanel");
        player = Attach<Player>(p.root);
        p.play = Attach<Button>(Child(p.root, "Play"));
        p.pause = Attach<Button>(Child(p.root, "Pause"));
        p.next = Attach<Button>(Child(p.root, "Next"));
        p.back = Attach<Button>(Child(p.root, "Back"));
        p.name = Attach<Text>(Child(p.root, "Name"));
        p.playShown = Child(p.root, "PlayShown");
        p.pauseShown = Child(p.root, "PauseShown");
        p.loading = Child(p.root, "Loading");
        p.bar = Attach<Slider>(Child(p.root, "Progress"));
        p.anim = Attach<Animator>(p.root);
        player->Play = p.play;
        player->Pause = p.pause;
        player->Next = p.next;
        player->Back = p.back;
        player->NameMusic = p.name;
        return p;
    }
};

class MusicSession : public ::testing::Test {
protected:
    using Builder = std::function<std::vector<std::shared_ptr<GameObject>>()>;

    // The session goes before its folder does.
    void TearDown() override { session_.reset(); }

    // A new session on an empty device, for the next case of a table.
    void Restart() {
        session_.reset();
        std::filesystem::remove_all(device());
        runtime::LogSink::Instance().Clear();
    }

    std::filesystem::path device() const { return folder_.path() / "device"; }
    // The device's Music folder, made on first use.
    std::filesystem::path music() const {
        auto path = device() / "storage/emulated/0/Music";
        std::filesystem::create_directories(path);
        return path;
    }

    // Opens the session (once) and loads a scene built by `build`.
    void Open(Builder build, const std::string& scene = "City1") {
        builders_[scene] = std::move(build);
        if (!session_) {
            auto scenes = std::make_shared<testing_support::CodeScenes>();
            for (const char* name : {"City1", "City2"}) {
                scenes->Add(name, [this, n = std::string(name)] { return builders_.at(n)(); });
            }
            app::SessionOptions options;
            options.deviceRoot = device();
            options.scenes = scenes;
            options.settings.music_folder = mappedMusic;
            session_ = std::make_unique<app::Session>(options);
        }
        if (auto error = session_->engine().LoadSceneNow(scene)) FAIL() << *error;
        Frames(1);
    }

    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) session_->Frame(seconds);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    static int Logged(const std::string& fragment) {
        const auto& lines = runtime::LogSink::Instance().Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const runtime::LogLine& line) {
            return line.text.find(fragment) != std::string::npos;
        }));
    }
    static std::vector<std::string> LoggedStartingWith(const std::string& prefix) {
        std::vector<std::string> found;
        for (const auto& line : runtime::LogSink::Instance().Lines()) {
            if (line.text.rfind(prefix, 0) == 0) found.push_back(line.text);
        }
        return found;
    }

    app::Session& session() { return *session_; }
    // The music_folder setting of the next session.
    std::optional<std::filesystem::path> mappedMusic;
    std::filesystem::path folder() const { return folder_.path(); }

private:
    testing_support::TempFolder folder_{"music"};
    std::map<std::string, Builder> builders_;
    std::unique_ptr<app::Session> session_;
};

}  // namespace music_test
