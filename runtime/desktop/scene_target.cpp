/*
 * Renders into an off-screen framebuffer, then draws its colour texture scaled over another one.
 * Bind creates the GL objects on its first call and reallocates storage when the size changes;
 * Stretch uses the texture and vertices Bind made, so it needs an earlier Bind. Between the two
 * the caller must bind the destination, or the picture would be sampled while being drawn into.
 */
#include "runtime/desktop/scene_target.h"

#include "runtime/desktop/gl.h"
#include "runtime/desktop/gpu_resources.h"

namespace runtime::desktop {

SceneTarget::~SceneTarget() {
    // Zero means never created, so a target that was never bound makes no GL calls here.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (corners_) glDeleteBuffers(1, &corners_);
}

void SceneTarget::Bind(int width, int height) {
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        // Made once: filled again each frame, it would wait for the frame before to be drawn.
        const float corners[] = {-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, -1, 0, 0, 1, 1, 1, 1, -1, 1, 0, 1};
        glGenBuffers(1, &corners_);
        glBindBuffer(GL_ARRAY_BUFFER, corners_);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The framebuffer is bound before this return because callers need it even when the size is
    // unchanged. The viewport is left to them.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, colour_);
    // Linear both ways: the stretch samples between the picture's pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, linear filtering at an edge would blend in texels from the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void SceneTarget::Stretch(GpuResources& gpu, int width, int height) const {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(gpu.stretchProgram.id());
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    const GLsizei stride = 4 * sizeof(float);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kUv);
    // Each vertex is four floats, x, y, u, v, so uv starts 8 bytes into a 16-byte stride.
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glDisableVertexAttribArray(kNormal);
    glDisableVertexAttribArray(kColour);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // Depth clears obey this mask too, so it is turned back on; depth testing and blending stay
    // off for the next pass to set.
    glDepthMask(GL_TRUE);
}

}  // namespace runtime::desktop
