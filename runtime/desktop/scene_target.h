#pragma once
// The picture the 3D world is drawn into when it is drawn smaller than the window: a
// colour texture with its depth buffer, stretched over the window afterwards. The
// software rasteriser's cost grows with the pixels it shades, and a phone-sized window
// has two million of them; the UI on top stays sharp at full size.
namespace runtime::desktop {

class GpuResources;

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes the picture width × height (kept while the size stays) and draws into it.
    void Bind(int width, int height);
    // Draws the picture over the whole of the framebuffer bound now, width × height
    // pixels, filtered linearly between its pixels.
    void Stretch(GpuResources& gpu, int width, int height) const;

    unsigned fb() const { return framebuffer_; }
private:
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    unsigned corners_ = 0;  // two triangles over clip space, position then uv
    int width_ = 0, height_ = 0;
};

}  // namespace runtime::desktop
