#pragma once
// MP3 files held as their compressed bytes and decoded with mpg123 as they play, so a
// long track costs its file size in memory, not its minutes of samples.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets.h"

// A loaded clip's sound: the file's bytes, with what the probe learned of them.
struct AudioClipData {
    std::vector<unsigned char> bytes;
    int rate = 0;       // frames a second
    size_t frames = 0;  // stereo frames in the whole track
    size_t heldBytes() const { return bytes.capacity() + sizeof(AudioClipData); }
};

struct mpg123_handle_struct;

namespace runtime {

// A new mpg123 decoder, quiet, giving float stereo at the track's own rate (the mixer
// resamples); nullptr with `error` when mpg123 cannot start. Close with CloseMp3.
mpg123_handle_struct* NewMp3Decoder(std::string& error);
void CloseMp3(mpg123_handle_struct* handle);

// Checks that `bytes` are a whole MPEG audio track and measures it. Nullptr with `error`
// for an empty, foreign or cut-short file: mpg123 opens anything and plays a truncated
// track without complaint, so the probe compares the length the header announces with
// the length of the frames that are really there.
std::shared_ptr<AudioClipData> ProbeMp3(std::vector<unsigned char> bytes, std::string& error);

// Decodes one clip's bytes on demand, for one voice at a time. Frames come out as float
// stereo at the clip's own rate.
class Mp3Stream {
public:
    explicit Mp3Stream(std::shared_ptr<const AudioClipData> data);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // The two samples of frame `at`, or nullptr past the end or on a decode error.
    // Reading forward is cheap; a jump back or far ahead seeks.
    const float* Frame(size_t at);
    const AudioClipData& data() const { return *data_; }

private:
    bool DecodeMore();
    bool SeekTo(size_t frame);

    std::shared_ptr<const AudioClipData> data_;
    struct Reader;
    std::unique_ptr<Reader> reader_;
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    std::vector<float> window_;  // decoded frames from base_
    size_t base_ = 0;
    bool ended_ = false;
};

}  // namespace runtime
