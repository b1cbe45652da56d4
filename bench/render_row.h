#pragma once
// The 1080p rendering row of the performance table: a scene reached as a player reaches
// it, drawn offscreen at 1920×1080 by the software renderer, frame after frame.
#include <optional>
#include <string>

namespace torvel_bench {

enum class RenderScene { Garage, City1, City2 };

struct RenderFigures {
    double frameMs = 0;     // wall time of a frame with drawing, the median frame
    double submitMs = 0;    // the game thread's CPU time in drawing (the GL calls), median
    double allCoresMs = 0;  // the process's CPU time a frame, every thread, mean
    int meshes = 0, triangles = 0;
    float scale = 1.0f;  // of the world's width and height
    double fps() const { return frameMs > 0 ? 1000.0 / frameMs : 0.0; }
};

// `frames` frames of `scene` at world scale `scale` (the game's default when unset).
// The renderer's threads are LP_NUM_THREADS's, read when the process makes its first GL
// context: set it (4 for the table) before the first call. Nullopt with `error` when
// there is no offscreen GL or the scene cannot be reached.
std::optional<RenderFigures> MeasureRender(RenderScene scene, std::optional<float> scale, int frames, std::string& error);

}  // namespace torvel_bench
