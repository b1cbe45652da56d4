#pragma once
// Small MP3 files for tests, made with sox and lame (lame writes the length tag that the
// loader checks a file against). Each length is encoded once per test process and copied
// from the cache after that; 8 kHz mono at 24 kbit/s keeps even a 3-minute track quick
// (at lower rates lame leaves out the tag).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "support/temp_folder.h"

namespace testing_support {

class Mp3Files {
public:
    // A tone of `seconds`, written to `target`.
    static void Tone(const std::filesystem::path& target, int seconds) {
        std::filesystem::copy_file(Cached(seconds), target, std::filesystem::copy_options::overwrite_existing);
    }
    // The first `bytes` of a tone: a cut-off download.
    static void Truncated(const std::filesystem::path& target, int seconds, size_t bytes) {
        std::ifstream in(Cached(seconds), std::ios::binary);
        std::string head(bytes, '\0');
        in.read(head.data(), static_cast<std::streamsize>(bytes));
        std::ofstream(target, std::ios::binary).write(head.data(), in.gcount());
    }
    static void Text(const std::filesystem::path& target, const std::string& content) {
        std::ofstream(target, std::ios::binary) << content;
    }

private:
    static const std::filesystem::path& Cached(int seconds) {
        static std::map<int, std::filesystem::path> made;
        auto found = made.find(seconds);
        if (found != made.end()) return found->second;
        static const TempFolder folder{"mp3"};
        const auto wav = folder / (std::to_string(seconds) + ".wav");
        const auto mp3 = folder / (std::to_string(seconds) + ".mp3");
        const std::string command = "sox -n -r 8000 -c 1 -b 16 '" + wav.string() + "' synth " + std::to_string(seconds) +
                                    " sine 440 gain -6 && lame --quiet -b 24 '" + wav.string() + "' '" + mp3.string() + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make a test MP3: " + command);
        std::filesystem::remove(wav);
        return made.emplace(seconds, mp3).first->second;
    }
};

}  // namespace testing_support
