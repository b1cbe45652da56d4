/*
 * Turns an MP3 file into float samples held in memory and records the outcome on the clip.
 * LoadClip builds the path, has DecodeMp3 read the file to its end, and then sets the clip's
 * length and load state. A failure comes back as a null pointer with the reason in the error
 * string.
 */
#include "runtime/desktop/clip_decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>

#include "runtime/audio/mp3.h"

namespace runtime::desktop {

namespace {
struct HandleCloser {
    void operator()(mpg123_handle* h) const { runtime::CloseMp3(h); }
};
}  // namespace

std::shared_ptr<DecodedClip> DecodeMp3(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<mpg123_handle, HandleCloser> handle(runtime::NewMp3Decoder(error));
    if (!handle) return nullptr;
    int status = MPG123_OK;
    if (mpg123_open(handle.get(), file.c_str()) != MPG123_OK) {
        error = "cannot open " + file.string() + ": " + mpg123_strerror(handle.get());
        return nullptr;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        error = file.string() + " is not MPEG audio";
        return nullptr;
    }
    auto clip = std::make_shared<DecodedClip>();
    clip->rate = static_cast<int>(rate);
    std::vector<unsigned char> buffer(mpg123_outblock(handle.get()));
    for (;;) {
        size_t done = 0;
        status = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
        // The bytes are taken as floats, and frames() counts them in stereo pairs, so
        // NewMp3Decoder has to set up that output: 4096 bytes are 1024 floats or 512 frames.
        const size_t count = done / sizeof(float);
        const size_t at = clip->samples.size();
        clip->samples.resize(at + count);
        std::memcpy(clip->samples.data() + at, buffer.data(), count * sizeof(float));
        // Tested only after the append, since the final read may still deliver samples.
        if (status == MPG123_DONE) break;
        if (status == MPG123_NEW_FORMAT) continue;
        if (status != MPG123_OK) {
            error = file.string() + ": " + mpg123_strerror(handle.get());
            // An error partway through discards what was already decoded.
            return nullptr;
        }
    }
    if (clip->frames() == 0) {
        error = file.string() + " holds no sound";
        return nullptr;
    }
    return clip;
}

std::shared_ptr<DecodedClip> LoadClip(AudioClip& clip, const std::filesystem::path& contentDir, std::string& error) {
    // Leaves the error and the load state untouched, which lets DesktopAudio::Decoded tell a clip
    // without a file from a failed one and give no warning.
    if (clip.path.empty()) return nullptr;
    auto decoded = DecodeMp3(contentDir / clip.path, error);
    if (!decoded) {
        clip.loadState = AudioClip::LoadState::Failed;
        return nullptr;
    }
    clip.length = decoded->length();
    clip.loadState = AudioClip::LoadState::Loaded;
    return decoded;
}

}  // namespace runtime::desktop
