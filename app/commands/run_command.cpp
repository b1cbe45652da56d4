// `torvel run`: a headless session from a script.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/commands/commands.h"
#include "app/commands/settings_loader.h"
#include "app/content_source.h"
#include "app/script/runner.h"
#include "app/session.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Where a run's throwaway device goes: $TMPDIR when set, otherwise memory (/dev/shm) when
// the system has it. The record is removed when the run ends, so the syncs that make a
// record durable buy nothing there; on a disk they were most of a short run's wall time.
fs::path TemporaryDeviceFolder() {
    std::error_code ec;
    const char* chosen = std::getenv("TMPDIR");
    if ((chosen == nullptr || *chosen == '\0') && fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0) {
        return "/dev/shm";
    }
    return fs::temp_directory_path(ec);
}

// A fresh device root for one run: a new, empty record, gone afterwards.
class TemporaryDevice {
public:
    TemporaryDevice() {
        std::string pattern = (TemporaryDeviceFolder() / "torvel-run-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary device root in " + pattern);
        path_ = pattern;
    }
    ~TemporaryDevice() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TemporaryDevice(const TemporaryDevice&) = delete;
    TemporaryDevice& operator=(const TemporaryDevice&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

int RunCommand(const CommonOptions& common, const RunOptions& options) {
    std::ifstream file(options.script, std::ios::binary);
    std::stringstream source;
    if (!file || !(source << file.rdbuf())) {
        // An empty file reads as a failed stream insert; it is still a valid script.
        if (!file || fs::file_size(options.script) != 0) {
            std::cerr << "torvel run: cannot read script " << options.script.string() << '\n';
            return 2;
        }
    }
    try {
        auto settings = LoadSettings(common);
        if (!settings) return 2;
        std::optional<TemporaryDevice> temporary;
        SessionOptions sessionOptions;
        sessionOptions.settings = *settings;
        sessionOptions.contentDir = FindContent(common.content);
        sessionOptions.seed = options.seed;
        if (options.device) {
            sessionOptions.deviceRoot = *options.device;
        } else {
            temporary.emplace();
            sessionOptions.deviceRoot = temporary->path();
            sessionOptions.throwawayDevice = true;
        }
        int result;
        {
            Session session(sessionOptions);
            script::RunnerOptions runner{options.script.string(), options.frameTime, options.hashEvery};
            result = script::RunScript(session, source.str(), runner, std::cout, std::cerr);
            session.Quit();
        }
        std::cout.flush();
        return result;
    } catch (const std::exception& error) {
        std::cerr << "torvel run: " << error.what() << '\n';
        return 2;
    }
}

}  // namespace app
