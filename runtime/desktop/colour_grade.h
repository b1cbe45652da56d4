#pragma once
// The camera's colour-grading effect as one affine map of a pixel's colour: out = M·rgb + k.
// Saturation, contrast, brightness and tint are each affine, so their product is too, and
// an affine map commutes with alpha blending: grading every fragment as it is drawn gives
// the picture a post pass over the finished frame would, without reading the frame back.
#include "platform/color_grading.h"
#include "platform/engine/math.h"

namespace runtime::desktop {

struct ColourGrade {
    float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // column-major, as GL takes a mat3
    float offset[3] = {0, 0, 0};

    static ColourGrade Identity() { return {}; }
    // The grading's settings as a map; the identity when it is missing or switched off.
    static ColourGrade Of(const ColorGrading* grading);
    // One colour through the map, clamped to 0..1 as the framebuffer stores it; alpha kept.
    Color Apply(Color colour) const;
};

}  // namespace runtime::desktop
