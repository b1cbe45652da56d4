// A played session written down by the recorder and replayed headless: the same hashes
// and the same saved record, and a changed session caught at the first frame and value
// that differ. The player here is a stand-in for the window: it hands the recorder the
// same events a mouse and keyboard make, between frames of uneven length.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/replay/session_recorder.h"
#include "app/replay/state_snapshot.h"
#include "app/script/field_path.h"
#include "app/script/runner.h"
#include "app/session.h"
#include "platform/engine/ui.h"
#include "runtime/base/log_sink.h"
#include "tests/app/torvel_process.h"

namespace {

using Kind = runtime::InputEvent::Kind;

runtime::InputEvent Event(Kind kind, int id = 0, Vector2 at = {}, std::string text = {}) {
    return runtime::InputEvent{kind, id, at, std::move(text), 0.0f};
}

class Player {
public:
    Player(app::Session& session, app::SessionRecorder& recorder) : session_(session), recorder_(recorder) {}

    void Events(const std::vector<runtime::InputEvent>& events) {
        for (const auto& event : events) {
            recorder_.Event(event);
            runtime::ApplyInputEvent(event, session_.input(), session_.pointer());
        }
    }
    // Frame times wander as a real display's do.
    void Frames(int count) {
        static const double kJitter[] = {0.01667, 0.01702, 0.01631, 0.01667, 0.03334};
        for (int i = 0; i < count; ++i) {
            session_.Frame(recorder_.FrameTime(kJitter[next_++ % 5]));
            recorder_.FrameDone();
        }
    }
    // A left click on a widget, as the window reports it: press, a frame, release.
    void Click(const std::string& path) {
        auto object = app::script::ResolveObject(session_.engine(), path);
        auto graphic = object->GetComponent<Graphic>();
        ASSERT_TRUE(graphic) << path;
        const Vector2 at = graphic->screenRect().center();
        Events({Event(Kind::MouseMove, 0, at), Event(Kind::MouseDown), Event(Kind::TouchBegin, 0, at),
                Event(Kind::PointerDown, -1, at)});
        Frames(1);
        Events({Event(Kind::MouseMove, 0, at), Event(Kind::MouseUp), Event(Kind::TouchMove, 0, at), Event(Kind::TouchEnd),
                Event(Kind::PointerUp, -1, at)});
        Frames(2);
    }
    void Key(const char* name, bool down) { Events({Event(down ? Kind::KeyDown : Kind::KeyUp, 0, {}, name)}); }

private:
    app::Session& session_;
    app::SessionRecorder& recorder_;
    size_t next_ = 0;
};

struct Played {
    std::string script;
    std::string saved;  // the record at the end: prefs, secure values, ledger lines
};

std::string SavedRecord(app::Session& session) {
    std::string text;
    for (const auto& entry : app::TakeSnapshot(session)) {
        if (entry.name.rfind("prefs ", 0) == 0 || entry.name.rfind("secure ", 0) == 0 || entry.name.rfind("ledger ", 0) == 0) {
            text += entry.name + " = " + entry.value + "\n";
        }
    }
    return text;
}

app::SessionOptions Options(const std::filesystem::path& device) {
    app::SessionOptions options;
    options.deviceRoot = device;
    options.contentDir = app_test::kShippedContent;
    // The draw of this seed puts the car on the spawn point that faces the city wall.
    options.seed = 5;
    return options;
}

// A player with coins from earlier sessions buys the second car; with `drive`, takes it
// into the first city in drift mode, runs through the traffic into the city wall at full
// throttle and slides off it with the handbrake.
Played Play(const std::filesystem::path& folder, long long hashEvery, bool drive) {
    Played played;
    const auto file = folder / "session.txt";
    {
        app::Session session(Options(folder / "device"));
        runtime::SetScreenSize(1920, 1080);
        session.storage().secure().SetInt("SSke", 2600);
        session.storage().prefs().SetInt("New_CityUnlock", 2);
        app::SessionRecorder recorder(file, session, 5, hashEvery);
        recorder.Screen(1920, 1080);
        recorder.Load("Garage");
        EXPECT_FALSE(session.engine().LoadSceneNow("Garage"));
        Player player(session, recorder);
        player.Frames(3);
        player.Click("/Canvas/CarSelection/NextButton");
        player.Click("/Canvas/BuyPanel/BuyButton");
        player.Frames(10);
        if (drive) {
            player.Click("/Canvas/DriveButton");
            player.Click("/Canvas/CityPanel/City1DriftToggle");
            player.Click("/Canvas/CityPanel/City1Button");
            player.Frames(40);
            player.Key("up", true);
            player.Frames(700);
            player.Key("right", true);
            player.Key("space", true);
            player.Frames(30);
            player.Key("space", false);
            player.Key("right", false);
            player.Key("up", false);
            player.Frames(20);
        }
        session.Quit();
        recorder.Finish();
        played.saved = SavedRecord(session);
    }
    played.script = testing_support::ReadFile(file);
    return played;
}

struct Replayed {
    int code;
    std::string out;
    std::string saved;
};

Replayed ReplayHeadless(const std::filesystem::path& script, const std::filesystem::path& device, long long hashEvery) {
    app::Session session(Options(device));
    std::ostringstream out, err;
    const int code = app::script::RunScript(session, testing_support::ReadFile(script), {script.string(), 1.0 / 60.0, hashEvery}, out, err);
    session.Quit();
    return {code, out.str() + err.str(), SavedRecord(session)};
}

// The "hash FRAME HEX" lines of a recording, and the "hash at frame FRAME = HEX" lines of a
// replay, as "FRAME HEX".
std::vector<std::string> HashStream(const std::string& text, const std::string& prefix, const std::string& separator) {
    std::vector<std::string> hashes;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        line = line.substr(prefix.size());
        const auto at = line.find(separator);
        hashes.push_back(line.substr(0, at) + " " + line.substr(at + separator.size()));
    }
    return hashes;
}

class Replay : public ::testing::Test {
protected:
    testing_support::TempFolder first, second, replay;
};

TEST_F(Replay, ARecordedDriveReplaysWithTheSameHashesAndTheSameRecord) {
    constexpr long long kEvery = 200;
    const Played once = Play(first.path(), kEvery, true);
    const Played twice = Play(second.path(), kEvery, true);
    EXPECT_EQ(once.script, twice.script) << "two plays of the same input must hash the same";
    EXPECT_EQ(once.saved, twice.saved);

    const auto recorded = HashStream(once.script, "hash ", " ");
    ASSERT_EQ(recorded.size(), 4u);
    // The drive did what it says: the purchase, the slide and the hit on the wall.
    EXPECT_NE(once.saved.find("BuyCar (car 1)"), std::string::npos) << once.saved;
    EXPECT_NE(once.saved.find("prefs CurrentDamage1 = int "), std::string::npos) << once.saved;
    EXPECT_NE(once.script.find("key down space"), std::string::npos);
    EXPECT_NE(once.script.find("pointer up -1"), std::string::npos);

    const Replayed replayed = ReplayHeadless(first.path() / "session.txt", replay.path() / "device", kEvery);
    EXPECT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_EQ(HashStream(replayed.out, "hash at frame ", " = "), recorded);
    EXPECT_EQ(replayed.saved, once.saved);
}

// The recording with the release of the buy button taken out: the replay runs as recorded
// up to there and stops at the first hash after it, naming what differs.
TEST_F(Replay, AChangedSessionStopsAtTheFirstDifferingFrameAndNamesTheValue) {
    constexpr long long kEvery = 10;
    Play(first.path(), kEvery, false);
    const auto file = first.path() / "session.txt";
    std::istringstream lines(testing_support::ReadFile(file));
    std::string edited;
    long long framesBefore = 0;
    int pointerUps = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("pointer up", 0) == 0 && ++pointerUps == 2) continue;
        if (line.rfind("frames ", 0) == 0 && pointerUps < 2) framesBefore += std::stoll(line.substr(7));
        edited += line + "\n";
    }
    std::ofstream(file) << edited;
    const long long firstDiffering = (framesBefore / kEvery + 1) * kEvery;

    const Replayed replayed = ReplayHeadless(file, replay.path() / "device", kEvery);
    EXPECT_EQ(replayed.code, 1) << replayed.out;
    EXPECT_NE(replayed.out.find("expectation failed: state differs from the recording at frame " +
                                std::to_string(firstDiffering) + " "),
              std::string::npos)
        << replayed.out;
    EXPECT_NE(replayed.out.find("; first "), std::string::npos) << replayed.out;
    EXPECT_NE(replayed.out.find(": recorded "), std::string::npos) << replayed.out;
}

}  // namespace
