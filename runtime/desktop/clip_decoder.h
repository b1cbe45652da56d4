#pragma once
// Audio clips decoded from MP3 files with mpg123, whole, into memory (the game's clips
// are short: horns, chimes, engine loops).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets.h"

namespace runtime::desktop {

struct DecodedClip {
    int rate = 0;                // frames a second
    std::vector<float> samples;  // interleaved stereo, -1..1
    size_t frames() const { return samples.size() / 2; }
    float length() const { return rate > 0 ? static_cast<float>(frames()) / static_cast<float>(rate) : 0.0f; }
};

// Nullptr with `error` set when the file is missing or holds no MPEG audio (mpg123 opens
// empty, text and random files without complaint; the format query is what refuses them).
std::shared_ptr<DecodedClip> DecodeMp3(const std::filesystem::path& file, std::string& error);

// Decodes the clip's file (its path is under `contentDir`). A clip that decodes is
// Loaded with its real length; one that does not is Failed and never plays. A clip with
// no file keeps its catalogue length and plays silence. Nullptr unless decoded.
std::shared_ptr<DecodedClip> LoadClip(AudioClip& clip, const std::filesystem::path& contentDir, std::string& error);

}  // namespace runtime::desktop
