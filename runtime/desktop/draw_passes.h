#pragma once
// The two halves of a frame: the world through each camera, then the UI canvases on top.
#include <memory>
#include <vector>

#include "platform/engine/ui.h"
#include "runtime/core/engine.h"
#include "runtime/desktop/gpu_resources.h"
#include "runtime/desktop/scene_walk.h"
#include "runtime/desktop/static_batches.h"

namespace runtime::desktop {

struct DrawCounts {
    int meshes = 0;     // sub-meshes drawn, all cameras
    int calls = 0;      // the GL draw calls that drew them (many pieces of one mesh share one)
    int triangles = 0;  // of those draws
    int glyphs = 0;   // glyph quads, 3D text and UI
    int widgets = 0;  // UI rectangles
};

// Clears to the first camera's background (black with no camera) and draws every active,
// enabled mesh renderer and 3D text through every enabled camera, in depth order.
// Still pieces of the world are drawn through `batches`, which lasts from frame to frame.
// The same walk of the scene hands the enabled canvases to `canvases`, in hierarchy
// order, for DrawCanvases: a city has thousands of objects, and one walk is cheaper.
// The pass keeps its walk of the scene and its buffers from one frame to the next.
class WorldPass {
public:
    WorldPass();
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    void Draw(GpuResources& gpu, StaticBatches& batches, const Engine& engine, int width, int height, DrawCounts& counts,
              std::vector<Canvas*>& canvases);

private:
    struct Frame;
    std::unique_ptr<Frame> frame_;
    SceneWalk walk_;
};

// Screen-space canvases, lowest sortingOrder first, widgets in hierarchy order; a canvas
// inside another is drawn with it.
void DrawCanvases(GpuResources& gpu, const std::vector<Canvas*>& canvases, int width, int height, DrawCounts& counts);

// The shown rewarded advert over everything: its picture, countdown and close control.
void DrawAdvert(GpuResources& gpu, int width, int height, DrawCounts& counts);

// Objects active in the hierarchy, depth first in scene order (active scene, then survivors).
template <class F>
void ForEachActive(const Engine& engine, F&& visit) {
    struct Walker {
        F& visit;
        void operator()(GameObject& object) const {
            if (!object.activeSelf()) return;
            visit(object);
            for (const auto& child : object.children()) (*this)(*child);
        }
    } walk{visit};
    for (const auto& root : engine.sceneRoots()) walk(*root);
    for (const auto& root : engine.survivors()) walk(*root);
}

}  // namespace runtime::desktop
