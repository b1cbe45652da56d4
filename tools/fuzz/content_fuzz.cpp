// The scene, prefab and asset loaders on arbitrary bytes. The first byte picks the file the
// rest becomes (scene, prefab or asset catalogue); the check must report, never crash.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "runtime/content/check.h"
#include "runtime/core/engine.h"
#include "runtime/engine_components.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        runtime::RegisterEngineComponents(ComponentRegistry::Instance());
        return true;
    }();
    (void)registered;
    if (size == 0) return 0;
    const auto dir = fuzz::Scratch() / "content";
    std::filesystem::remove_all(dir);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::WriteFile(dir / "build.json", R"({"scenes": [{"name": "S", "file": "scenes/s.json"}]})");
    fuzz::WriteFile(dir / "scenes/s.json", R"({"objects": [{"prefab": "p", "id": "i"}]})");
    fuzz::WriteFile(dir / "prefabs/p.json", R"({"id": "p"})");
    switch (data[0] % 3) {
        case 0: fuzz::WriteFile(dir / "scenes/s.json", text); break;
        case 1: fuzz::WriteFile(dir / "prefabs/p.json", text); break;
        default: fuzz::WriteFile(dir / "assets.json", text); break;
    }
    try {
        runtime::Engine engine;
        auto library = runtime::ContentLibrary::Open(dir);
        runtime::CheckContent(*library, runtime::ContentChecks{});
    } catch (const runtime::ContentError&) {
        // A bad build list or catalogue stops opening with its message: the sound outcome.
    }
    fuzz::ForgetLog();
    return 0;
}
