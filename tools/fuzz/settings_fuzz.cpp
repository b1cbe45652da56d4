// The settings file on arbitrary bytes: a malformed file gives its error, never a crash.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "runtime/storage/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::Scratch() / "settings.toml";
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    if (auto settings = runtime::Settings::Load(file, error)) {
        settings->Get("secure_key");
        settings->Get("mail.password");
    }
    return 0;
}
