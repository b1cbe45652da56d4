// A game writing every frame, killed with SIGKILL at random moments, over and over, on one
// record. Each frame (50 Hz game time, as fast as the machine goes) saves the fuel level
// at once as the fuel system does, then credits coins and buys a car, which reach the file
// only through the end-of-frame commit, and writes enough to make the writer checkpoint
// often, so kills land mid-checkpoint too. The game reports each frame once it has ended.
// The writer may be behind the game by the batches of one step (its fuel save and its
// frame's commit): after every kill, everything the frames before the last reported one
// wrote must be in the file, and the file must be sound.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/session.h"
#include "platform/engine/prefs.h"
#include "platform/secure_prefs.h"
#include "runtime/storage/storage.h"
#include "soak.h"

namespace faults {

namespace {

constexpr int kCars = 40;

[[noreturn]] void Play(const std::filesystem::path& root, int report) {
    SilenceLog();
    app::SessionOptions options;
    options.deviceRoot = root;
    app::Session session(options);
    for (int frame = SecurePrefs::GetInt("SSke") + 1;; ++frame) {
        Prefs::SetFloat("Fuelvalue", static_cast<float>(frame));
        Prefs::Save();
        SecurePrefs::SetInt("SSke", frame);
        Prefs::SetInt("lock" + std::to_string(frame % kCars), frame);
        Prefs::SetString("bulk" + std::to_string(frame % 50), std::string(600, 'b').append(std::to_string(frame)));
        session.Frame(0.02);
        if (write(report, &frame, sizeof frame) != sizeof frame) _exit(3);
    }
}

}  // namespace

bool KillSoak(long long count, std::uint32_t seed, std::ostream& out) {
    SilenceLog();
    Scratch scratch;
    const auto root = scratch.path() / "device";
    const auto folder = root / "data/data/com.Velmont.Torvel2/shared_prefs";
    std::mt19937 random(seed);
    long long lost = 0, unsound = 0, kills = 0, framesSeen = 0;
    int acknowledged = 0;
    for (long long round = 0; round < count; ++round) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            Play(root, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Read reports while the game runs, then kill it at a random moment.
        const auto killAt = std::chrono::steady_clock::now() +
                            std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 250000)(random));
        int frame = 0;
        while (std::chrono::steady_clock::now() < killAt) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ++kills;
        while (read(pipeEnds[0], &frame, sizeof frame) == sizeof frame) {
            acknowledged = frame;
            ++framesSeen;
        }
        close(pipeEnds[0]);
        // Each frame's fuel save leaves only once everything before it is in the file, so
        // once a frame is reported the frame before it is whole in the file. The last
        // frame's own writes may go down with the kill, never older ones (a frame that
        // ended unreported may be there too).
        {
            runtime::Storage storage(folder);
            if (!storage.database().persistent() || storage.database().movedAside() || storage.secure().TamperDetected()) {
                ++unsound;
            }
            const int committed = acknowledged - 1;
            if (storage.secure().GetInt("SSke") < committed) ++lost;
            if (storage.prefs().GetFloat("Fuelvalue") < static_cast<float>(committed)) ++lost;
            for (int back = 0; back < kCars && committed - back > 0; ++back) {
                const int bought = committed - back;
                if (storage.prefs().GetInt("lock" + std::to_string(bought % kCars)) < bought) ++lost;
            }
            // The next round goes on from what is in the file.
            acknowledged = storage.secure().GetInt("SSke");
        }
        RawRecord raw(folder / "prefs.db");
        if (raw.Text("PRAGMA integrity_check") != "ok") ++unsound;
    }
    out << "kill: " << kills << " kills, " << framesSeen << " frames reported, " << lost << " lost committed writes, "
        << unsound << " integrity failures\n";
    return lost == 0 && unsound == 0 && framesSeen > 0;
}

}  // namespace faults
