#pragma once
// Draws the engine's scene model with GL into the current framebuffer (a window's or an
// offscreen one) and reads the frame back for screenshots.
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/core/engine.h"
#include "runtime/desktop/draw_passes.h"
#include "runtime/desktop/gpu_resources.h"
#include "runtime/desktop/image.h"
#include "runtime/desktop/scene_target.h"

namespace runtime::desktop {

class FrameRenderer {
public:
    // Textures and fonts named by assets are read from `contentDir`.
    explicit FrameRenderer(std::optional<std::filesystem::path> contentDir) : gpu_(std::move(contentDir)) {}

    // Needs the GL context current. False with `error` set when the shaders fail.
    bool Init(std::string& error) { return gpu_.Init(error); }
    // The world through its cameras, then the UI; width × height pixels.
    void Draw(const Engine& engine, int width, int height);
    // What the framebuffer holds now, rows top first.
    RgbaImage Capture(int width, int height) const;
    const DrawCounts& lastCounts() const { return counts_; }
    // The share of the width and height the world is drawn at (clamped to 0.25..1), then
    // stretched over the frame; the UI is drawn at full size either way.
    void SetSceneScale(float scale);
    float sceneScale() const { return sceneScale_; }
    // Pieces of one mesh drawn together in one call where the context can (the default);
    // off, each is drawn on its own, as on a context without instancing.
    void SetInstancing(bool on) { gpu_.instancing = on && gpu_.canInstance(); }
    bool instancing() const { return gpu_.instancing; }

private:
    GpuResources gpu_;
    StaticBatches batches_;
    WorldPass world_;
    DrawCounts counts_;
    SceneTarget sceneTarget_;
    std::vector<Canvas*> canvases_;  // this frame's, from the world's walk of the scene
    float sceneScale_ = 1.0f;
};

}  // namespace runtime::desktop
