/*
 * Decodes MP3 data held in memory by giving mpg123 read and seek callbacks over a byte buffer
 * instead of a file. ProbeMp3 checks and measures a track; Mp3Stream then decodes the same bytes
 * piece by piece into window_, a run of stereo frames that starts at frame base_. Frame seeks,
 * decodes or drops old frames until the wanted one is in the window. The decoder holds a pointer
 * to the MemoryFile, so that and the bytes must outlive it.
 */
#include "runtime/audio/mp3.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace runtime {

namespace {

// The announced and the scanned lengths of a whole file differ by less than a frame or
// two (an untagged file's length is estimated from its size); a cut-off one by far more.
constexpr off_t kLengthSlackSamples = 2 * 1152;

struct MemoryFile {
    const unsigned char* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

mpg123_ssize_t ReadMemory(void* handle, void* out, size_t count) {
    auto& file = *static_cast<MemoryFile*>(handle);
    // SeekMemory keeps position within size, so the subtraction cannot wrap. At the end n is 0,
    // which mpg123 takes as the end of the file.
    const size_t n = std::min(count, file.size - file.position);
    std::memcpy(out, file.data + file.position, n);
    file.position += n;
    return static_cast<mpg123_ssize_t>(n);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
    auto& file = *static_cast<MemoryFile*>(handle);
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(file.position) : static_cast<off_t>(file.size);
    const off_t target = base + offset;
    if (target < 0 || target > static_cast<off_t>(file.size)) return -1;
    file.position = static_cast<size_t>(target);
    return target;
}

struct HandleCloser {
    void operator()(mpg123_handle* h) const { CloseMp3(h); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

// A decoder reading `file`.
Handle OpenMemory(MemoryFile& file, std::string& error) {
    Handle handle(NewMp3Decoder(error));
    if (!handle) return nullptr;
    if (mpg123_replace_reader_handle(handle.get(), ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &file) != MPG123_OK) {
        error = std::string("cannot open: ") + mpg123_strerror(handle.get());
        return nullptr;
    }
    return handle;
}

}  // namespace

mpg123_handle* NewMp3Decoder(std::string& error) {
    // mpg123_init is a no-op since 1.27 but harmless, and older libraries need it once.
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    int status = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &status);
    if (handle == nullptr) {
        error = "mpg123 cannot start: " + std::string(mpg123_plain_strerror(status));
        return nullptr;
    }
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clearing the formats and then allowing just float stereo makes mpg123 turn mono into stereo,
    // so the code below can count on two floats a frame. Listing each supported rate avoids
    // resampling.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(handle, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);
    return handle;
}

void CloseMp3(mpg123_handle* handle) {
    if (handle == nullptr) return;
    mpg123_close(handle);
    mpg123_delete(handle);
}

std::shared_ptr<AudioClipData> ProbeMp3(std::vector<unsigned char> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return nullptr;
    }
    MemoryFile file{bytes.data(), bytes.size(), 0};
    Handle handle = OpenMemory(file, error);
    if (!handle) return nullptr;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        error = "it holds no MPEG audio";
        return nullptr;
    }
    // Taken before the scan, which replaces this figure with a count of the frames present. With
    // 100000 samples scanned, an announced 102304 still passes and 102305 is refused.
    const off_t announced = mpg123_length(handle.get());
    if (mpg123_scan(handle.get()) != MPG123_OK) {
        error = std::string("it cannot be read through: ") + mpg123_strerror(handle.get());
        return nullptr;
    }
    const off_t scanned = mpg123_length(handle.get());
    if (scanned <= 0) {
        error = "it holds no sound";
        return nullptr;
    }
    if (announced > scanned + kLengthSlackSamples) {
        error = "it is cut short (" + std::to_string(scanned) + " of " + std::to_string(announced) + " samples)";
        return nullptr;
    }
    // The decoder reads through file into bytes, so it must go before the buffer is shrunk and
    // moved.
    handle.reset();
    auto data = std::make_shared<AudioClipData>();
    // Whoever read the file may have grown the buffer past it; keep only the file.
    bytes.shrink_to_fit();
    data->bytes = std::move(bytes);
    data->rate = static_cast<int>(rate);
    data->frames = static_cast<size_t>(scanned);
    return data;
}

struct Mp3Stream::Reader : MemoryFile {};
struct Mp3Stream::Decoder {
    Handle handle;
    std::vector<unsigned char> buffer;
};

Mp3Stream::Mp3Stream(std::shared_ptr<const AudioClipData> data) : data_(std::move(data)), reader_(std::make_unique<Reader>()) {
    reader_->data = data_->bytes.data();
    reader_->size = data_->bytes.size();
    std::string error;
    decoder_ = std::make_unique<Decoder>();
    decoder_->handle = OpenMemory(*reader_, error);
    if (!decoder_->handle) {
        ended_ = true;
        return;
    }
    decoder_->buffer.resize(mpg123_outblock(decoder_->handle.get()));
}

// Defined here, where Reader and Decoder are complete types. Members go in reverse order, so the
// decoder closes before the reader and the bytes it uses.
Mp3Stream::~Mp3Stream() = default;

bool Mp3Stream::DecodeMore() {
    if (ended_) return false;
    for (;;) {
        size_t done = 0;
        const int status = mpg123_read(decoder_->handle.get(), decoder_->buffer.data(), decoder_->buffer.size(), &done);
        const size_t count = done / sizeof(float);
        if (count > 0) {
            const size_t at = window_.size();
            window_.resize(at + count);
            std::memcpy(window_.data() + at, decoder_->buffer.data(), count * sizeof(float));
        }
        // mpg123 can announce the format before it delivers samples; that is not the end, so read
        // again.
        if (status == MPG123_NEW_FORMAT && count == 0) continue;
        // The last read may bring samples together with the end status. They are still handed on,
        // and the next call returns false.
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) ended_ = true;
        return count > 0;
    }
}

bool Mp3Stream::SeekTo(size_t frame) {
    if (!decoder_->handle) return false;
    const off_t landed = mpg123_seek(decoder_->handle.get(), static_cast<off_t>(frame), SEEK_SET);
    window_.clear();
    ended_ = landed < 0;
    base_ = landed < 0 ? frame : static_cast<size_t>(landed);
    return !ended_;
}

// The pointer leads into window_, so it is good only until the next call, which may grow, trim or
// clear the window.
const float* Mp3Stream::Frame(size_t at) {
    if (at >= data_->frames) return nullptr;
    // A second of slack ahead is cheaper to decode through than to seek over.
    const size_t ahead = static_cast<size_t>(data_->rate);
    // The window holds two floats a frame, hence the halving. With base_ 1000, 1000 frames held
    // and a rate of 44100, frame 46100 is reached by decoding on and 46101 by a seek.
    if (at < base_ || at > base_ + window_.size() / 2 + ahead) {
        if (!SeekTo(at)) return nullptr;
    }
    while (at >= base_ + window_.size() / 2) {
        // Keep the window short: drop what lies behind the reader.
        if (window_.size() > 2 * 8192) {
            // The loop runs only while the frame lies past the window, so the whole window goes:
            // with 9000 frames held from 0 and frame 9000 wanted, base_ becomes 9000.
            const size_t drop = std::min(at - base_, window_.size() / 2);
            window_.erase(window_.begin(), window_.begin() + static_cast<long>(drop * 2));
            base_ += drop;
            continue;
        }
        if (!DecodeMore()) return nullptr;
    }
    return window_.data() + (at - base_) * 2;
}

}  // namespace runtime
