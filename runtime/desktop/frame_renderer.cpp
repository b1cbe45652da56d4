#include "runtime/desktop/frame_renderer.h"

#include <algorithm>

#include "runtime/desktop/gl.h"

namespace runtime::desktop {

void FrameRenderer::Draw(const Engine& engine, int width, int height) {
    if (width <= 0 || height <= 0) return;
    counts_ = {};
    gpu_.atlas.BeginFrame();
    DrawWorld(gpu_, batches_, engine, width, height, counts_);
    DrawCanvases(gpu_, engine, width, height, counts_);
    DrawAdvert(gpu_, width, height, counts_);
    glFinish();
}

RgbaImage FrameRenderer::Capture(int width, int height) const {
    RgbaImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    // Rows packed tightly whatever the width; GL hands them over bottom row first.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row, &image.pixels[static_cast<size_t>(y) * row]);
    }
    // The picture is opaque whatever the blending left in the alpha channel.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace runtime::desktop
