// The command's side of the desktop module (app/desktop/module.h): loading it on first use,
// and the two commands that need it.
#include <dlfcn.h>

#include <iostream>
#include <mutex>

#include "app/desktop/module.h"
#include "app/desktop/screenshot.h"

namespace app::desktop {

namespace {

// The module is looked for beside the executable; the working directory matters only when the
// /proc link cannot be read.
std::filesystem::path ModulePath() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path(".") : exe.parent_path()) / kModuleFile;
}

}  // namespace

// The first call loads and later calls get the stored result, a failure included: a module that
// could not be loaded is not tried again in this process. `error` is written only when null is
// returned.
const ModuleEntries* LoadModule(std::string& error) {
    static std::once_flag once;
    static const ModuleEntries* entries = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        const auto path = ModulePath();
        // Never closed: its code runs until the process ends.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // dlerror may return null, and a std::string must not be built from null, so the path
            // is shown instead.
            const char* why = dlerror();
            failure = std::string("cannot load the desktop module: ") + (why ? why : path.c_str());
            return;
        }
        using Get = const ModuleEntries* (*)();
        auto get = reinterpret_cast<Get>(dlsym(handle, kModuleEntriesSymbol));
        if (!get) {
            failure = "the desktop module " + path.string() + " has no " + kModuleEntriesSymbol;
            return;
        }
        entries = get();
    });
    if (!entries) error = failure;
    return entries;
}

// The call goes through the module's function table, so the module is needed only once a
// screenshot is asked for.
std::optional<std::string> WriteScreenshot(Session& session, const std::filesystem::path& file) {
    std::string error;
    const auto* module = LoadModule(error);
    if (!module) return "no offscreen rendering: " + error;
    return module->screenshot(session, file);
}

}  // namespace app::desktop

namespace app {

int PlayCommand(const CommonOptions& common, const PlayOptions& options) {
    std::string error;
    const auto* module = desktop::LoadModule(error);
    if (!module) {
        std::cerr << "torvel play: " << error << '\n';
        return 2;
    }
    return module->play(common, options);
}

}  // namespace app
