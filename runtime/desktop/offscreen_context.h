#pragma once
// A GL context that needs no display at all: EGL on Mesa's surfaceless platform,
// drawing into a framebuffer object. Headless screenshots, tests and benches use it.
#include <memory>
#include <string>

namespace runtime::desktop {

class OffscreenContext {
public:
    // Nullptr with `error` set when no offscreen GL is available (no EGL, no Mesa driver).
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current and its framebuffer the draw target.
    void MakeCurrent();
    // A new size for the framebuffer (its contents are lost).
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

private:
    OffscreenContext() = default;
    void AllocateBuffers();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace runtime::desktop
