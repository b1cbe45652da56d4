#include "app/desktop/play.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/commands/settings_loader.h"
#include "app/content_source.h"
#include "app/desktop/display.h"
#include "app/desktop/module.h"
#include "app/desktop/screenshot.h"
#include "app/phone_services.h"
#include "app/replay/session_recorder.h"
#include "app/script/runner.h"
#include "app/session.h"
#include "platform/engine/input.h"
#include "runtime/desktop/desktop_audio.h"
#include "runtime/desktop/game_pad.h"
#include "runtime/desktop/mouse_tilt.h"
#include "runtime/input/input_state.h"
#include "runtime/ui/input_event.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
using desktop::AttachDisplay;
using desktop::Display;

// The window, sound and pointer routing around one session: drawn in phase 7 of every
// frame, whoever runs the frames (the real-time loop or a script). The real-time loop
// takes the window's events between frames, where a replayed script applies them too;
// under a script they are taken while drawing.
class Front {
public:
    Front(Session& session, Display& display, runtime::desktop::DesktopAudio& audio, bool pumpWhileDrawing)
        : session_(session), display_(display), audio_(audio), pumpWhileDrawing_(pumpWhileDrawing) {
        AttachDisplay(session, &display);
        drawing_ = session.engine().services().render.Join("window", [this] { Render(); });
    }
    ~Front() {
        session_.engine().services().render.Leave(drawing_);
        AttachDisplay(session_, nullptr);
    }
    Front(const Front&) = delete;
    Front& operator=(const Front&) = delete;

    bool closed() const { return closed_; }

    // Feeds the window's events to the game (and to the recorder, first). Events fed now
    // take effect in the next frame's input phase, as on the phone.
    void Pump(SessionRecorder* recorder) {
        auto* window = display_.window();
        events_.clear();
        if (!window->PumpEvents(events_)) {
            closed_ = true;
            session_.engine().RequestQuit();
        }
        runtime::SetScreenSize(window->width(), window->height());
        if (recorder) recorder->Screen(window->width(), window->height());
        for (const auto& event : events_) {
            if (recorder) recorder->Event(event);
            runtime::ApplyInputEvent(event, session_.input(), session_.pointer());
            tilt_.Take(event, window->width());
        }
        pad_.Read();
        // The mouse's tilt goes in with the controller's: one input a recording writes down
        // as its `drive` lines, so a replay steers the same without a mouse of its own.
        runtime::VehicleInput drive = pad_.last();
        drive.steer = std::clamp(drive.steer + tilt_.steer(), -1.0f, 1.0f);
        runtime::SetPadInput(drive);
        if (recorder) recorder->Pad(drive);
    }

private:
    void Render() {
        if (pumpWhileDrawing_) Pump(nullptr);
        display_.Draw(session_.engine(), true);
        audio_.Sync(session_.engine(), session_.audio());
    }

    Session& session_;
    Display& display_;
    runtime::desktop::DesktopAudio& audio_;
    bool pumpWhileDrawing_;
    std::vector<runtime::InputEvent> events_;
    bool closed_ = false;
    int drawing_ = 0;
    runtime::desktop::GamePad pad_;
    runtime::desktop::MouseTilt tilt_;
};

// Frames at the game's own rate: real elapsed time each frame, the engine taking its
// fixed steps from it; without vsync or a target rate, at most 60 frames a second.
// A recorder writes down each frame's time as the session runs it.
void RealTimeLoop(Session& session, Front& front, bool vsync, SessionRecorder* recorder) {
    auto last = Clock::now();
    while (!front.closed() && !session.engine().quitRequested()) {
        const int target = session.engine().targetFrameRate;
        const double period = target > 0 ? 1.0 / target : (vsync ? 0.0 : 1.0 / 60.0);
        if (period > 0.0) std::this_thread::sleep_until(last + std::chrono::duration<double>(period));
        front.Pump(recorder);
        if (front.closed()) break;
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        session.Frame(recorder ? recorder->FrameTime(seconds) : seconds);
        if (recorder) recorder->FrameDone();
        last = now;
    }
}

}  // namespace

int desktop::PlayInWindow(const CommonOptions& common, const PlayOptions& options) {
    std::string script;
    if (options.script) {
        std::ifstream file(*options.script, std::ios::binary);
        if (!file) {
            std::cerr << "torvel play: cannot read script " << options.script->string() << '\n';
            return 2;
        }
        std::stringstream text;
        text << file.rdbuf();
        script = text.str();
    }
    if (options.script && options.record) {
        std::cerr << "torvel play: --record writes down a session played by hand; it does not go with --script\n";
        return 2;
    }
    try {
        auto settings = LoadSettings(common);
        if (!settings) return 2;
        SessionOptions sessionOptions;
        sessionOptions.settings = *settings;
        sessionOptions.contentDir = FindContent(common.content);
        sessionOptions.deviceRoot = options.device ? *options.device : settings->device_root;

        runtime::desktop::WindowOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.fullscreen = options.fullscreen;
        std::string error;
        auto display = desktop::Display::OpenWindow(windowOptions, sessionOptions.contentDir, error);
        if (!display) {
            std::cerr << "torvel play: " << error << " (without a display, use torvel run)\n";
            return 2;
        }
        runtime::SetScreenSize(display->width(), display->height());
        display->SetSceneScale(settings->render_scale);
        Session session(sessionOptions);
        runtime::desktop::DesktopAudio audio(sessionOptions.contentDir.value_or("."));
        // The window never waits for a file being read: a clip is ready when it is. A
        // recorded session waits as a headless one does, or the frame a clip became ready
        // would be the reading thread's, which no replay could know.
        session.audio().loads().set_waitsAtFrameStart(options.record.has_value());
        if (!audio.deviceError().empty()) std::cerr << "torvel play: " << audio.deviceError() << '\n';
        int result = 0;
        {
            Front front(session, *display, audio, options.script.has_value());
            if (options.script) {
                script::RunnerOptions runner{options.script->string(), options.scriptFrameTime};
                result = script::RunScript(session, script, runner, std::cout, std::cerr);
            } else {
                // Played for real: the computer's clock, its browser and mail app.
                session.phone().UseDesktop(options.record.has_value());
                if (!session.hasScenes()) {
                    std::cerr << "torvel play: no content folder with scenes found (use --content)\n";
                    return 2;
                }
                std::unique_ptr<SessionRecorder> recorder;
                if (options.record) {
                    recorder = std::make_unique<SessionRecorder>(*options.record, session, sessionOptions.seed, options.hashEvery);
                    recorder->Screen(display->width(), display->height());
                    recorder->Load("0");
                }
                if (auto failed = session.engine().LoadSceneNow("0")) {
                    std::cerr << "torvel play: " << *failed << '\n';
                    return 2;
                }
                RealTimeLoop(session, front, display->window()->vsync(), recorder.get());
            }
            session.Quit();
        }
        std::cout.flush();
        return result;
    } catch (const std::exception& error) {
        std::cerr << "torvel play: " << error.what() << '\n';
        return 2;
    }
}

}  // namespace app
