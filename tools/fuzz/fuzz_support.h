#pragma once
// What the fuzz targets share: a scratch folder for the files they write each run.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/base/log_sink.h"

namespace fuzz {

// One folder for the whole fuzzing process; each run overwrites its files.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        runtime::LogSink::Instance().SetEchoToStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "torvel-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The log keeps its last lines; a long fuzzing run must not grow it.
inline void ForgetLog() { runtime::LogSink::Instance().Clear(); }

}  // namespace fuzz
