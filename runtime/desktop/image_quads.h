#pragma once
// Where the pieces of a sliced or tiled UI image go. A sliced image keeps its picture's
// border (the corners and edges) at their size and stretches the middle; a tiled one
// repeats the middle at its own size from the lower-left corner, cutting the last row and
// column short. Both shrink the border evenly when the widget is smaller than it.
#include <vector>

#include "platform/engine/ui/rect.h"

namespace runtime::desktop {

struct ImageQuad {
    float x0, y0, x1, y1;  // screen pixels, origin bottom-left
    float u0, v0, u1, v1;  // texture coordinates, v up the picture
};

struct ImageSlices {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;  // border, picture pixels
    float pictureWidth = 0.0f, pictureHeight = 0.0f;             // picture pixels
    float scale = 1.0f;                                           // screen pixels a picture pixel
};

std::vector<ImageQuad> SlicedQuads(const Rect& r, const ImageSlices& slices, bool fillCenter);
std::vector<ImageQuad> TiledQuads(const Rect& r, const ImageSlices& slices, bool fillCenter);

}  // namespace runtime::desktop
