#pragma once
// Unlit quads queued and drawn together while they share a texture: UI widgets, glyphs
// and 3D text. A change of texture or matrix draws what is queued first.
#include <vector>

#include "platform/engine/math.h"
#include "runtime/desktop/colour_grade.h"
#include "runtime/desktop/gpu_resources.h"

namespace runtime::desktop {

struct FlatVertex {
    float position[3];
    float uv[2];
    float colour[4];
};

// What the queued quads take from a picture.
enum class FlatPictures {
    Always,  // every quad samples one (white when none is given)
    Never,   // vertex colours alone: Use does nothing
    // Vertex colours alone for quads without a picture: the UI's plain rectangles, where
    // a fetch of a white texel per pixel is most of the software rasteriser's work.
    WhenGiven,
};

class FlatBatch {
public:
    explicit FlatBatch(GpuResources& gpu) : gpu_(gpu) {}
    ~FlatBatch() { Flush(); }
    FlatBatch(const FlatBatch&) = delete;
    FlatBatch& operator=(const FlatBatch&) = delete;

    // Draws with this matrix (clip = matrix × position), colours graded.
    void Begin(const Matrix4x4& matrix, const ColourGrade& grade = ColourGrade::Identity(),
               FlatPictures pictures = FlatPictures::Always);
    // `glyph`: the texture's alpha is coverage and the colour is the glyph's. Texture 0 is
    // no picture.
    void Use(unsigned texture, bool glyph);
    // Corners in the order lower-left, lower-right, upper-right, upper-left.
    void Quad(const Vector3 corners[4], float u0, float v0, float u1, float v1, Color colour);
    // Untextured, a colour at each corner (same order), blended across.
    void Quad(const Vector3 corners[4], const Color colours[4]);
    // A screen rectangle (x, y lower-left, pixels) at depth 0.
    void Rect(float x, float y, float w, float h, float u0, float v0, float u1, float v1, Color colour);
    void Flush();

private:
    GpuResources& gpu_;
    std::vector<FlatVertex> vertices_;
    unsigned texture_ = 0;
    bool glyph_ = false;
    FlatPictures pictures_ = FlatPictures::Always;
    bool coloured_ = false;  // the queued quads take the program without a picture
    unsigned program_ = 0;   // the one in use
};

}  // namespace runtime::desktop
