#include "runtime/desktop/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/desktop/gl.h"

namespace runtime::desktop {

void FrameRenderer::Draw(const Engine& engine, int width, int height) {
    if (width <= 0 || height <= 0) return;
    counts_ = {};
    gpu_.atlas.BeginFrame();
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(width * sceneScale_)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(height * sceneScale_)));
    if (sceneWidth < width || sceneHeight < height) {
        // The window's own framebuffer, or an offscreen one: the stretch lands where the
        // frame was asked for.
        GLint target = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        sceneTarget_.Bind(sceneWidth, sceneHeight);
        world_.Draw(gpu_, batches_, engine, sceneWidth, sceneHeight, counts_, canvases_);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        sceneTarget_.Stretch(gpu_, width, height);
    } else {
        world_.Draw(gpu_, batches_, engine, width, height, counts_, canvases_);
    }
    DrawCanvases(gpu_, canvases_, width, height, counts_);
    DrawAdvert(gpu_, width, height, counts_);
    // Handed to the render threads now, not waited for: they draw this frame while the game
    // thread plays the next one (a swap, or reading the picture back, waits for them).
    glFlush();
}

void FrameRenderer::SetSceneScale(float scale) {
    sceneScale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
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
