/*
 * Cuts a widget's rectangle into textured quads. Both public functions go through Quads, which
 * splits each axis on its own into border, middle and border, then pairs rows with columns, so
 * without tiling at most nine quads come out. Nothing is kept between calls, and a rectangle or
 * picture without area gives an empty list.
 */
#include "runtime/desktop/image_quads.h"

#include <algorithm>
#include <array>

namespace runtime::desktop {

namespace {

struct Span {
    float p0, p1;  // screen
    float t0, t1;  // texture
    bool middle;
};

// One axis cut into border, middle, border. `size` is the picture's length, `b0`, `b1`
// its borders (picture pixels).
std::array<Span, 3> Split(float start, float length, float b0, float b1, float size, float scale) {
    // The second border gets only what the first leaves, so they never overlap in the picture: 6
    // and 8 of 10 pixels become 6 and 4.
    b0 = std::clamp(b0, 0.0f, size);
    b1 = std::clamp(b1, 0.0f, size - b0);
    float s0 = b0 * scale, s1 = b1 * scale;
    // Only the screen lengths shrink; the texture coordinates stay. Borders of 20 and 40 in a
    // length of 30 give k = 0.5, so 10 and 20, leaving no middle.
    if (s0 + s1 > length && s0 + s1 > 0.0f) {
        const float k = length / (s0 + s1);
        s0 *= k;
        s1 *= k;
    }
    const float end = start + length;
    return {Span{start, start + s0, 0.0f, b0 / size, false}, Span{start + s0, end - s1, b0 / size, 1.0f - b1 / size, true},
            Span{end - s1, end, 1.0f - b1 / size, 1.0f, false}};
}

// The middle repeated at its own size; the last copy shows only as much as fits.
std::vector<Span> Tiles(const Span& span, float sourceLength, float scale) {
    const float tile = sourceLength * scale;
    const float length = span.p1 - span.p0;
    // Past a few thousand copies (a tiny picture on a big widget) stretching looks the same.
    constexpr float kMostTiles = 2000.0f;
    if (tile <= 0.0f || length / tile > kMostTiles) return {span};
    std::vector<Span> tiles;
    // The tolerance keeps rounding from adding a sliver at the end. A span of 25 with tiles of 10
    // starts copies at 0, 10 and 20, the last showing half the texture range.
    for (float at = span.p0; at < span.p1 - 1e-3f; at += tile) {
        const float shown = std::min(tile, span.p1 - at) / tile;
        tiles.push_back({at, std::min(at + tile, span.p1), span.t0, span.t0 + (span.t1 - span.t0) * shown, true});
    }
    return tiles;
}

std::vector<ImageQuad> Quads(const Rect& r, const ImageSlices& s, bool fillCenter, bool tiled) {
    std::vector<ImageQuad> quads;
    if (r.width <= 0.0f || r.height <= 0.0f || s.pictureWidth <= 0.0f || s.pictureHeight <= 0.0f) return quads;
    const auto columns = Split(r.x, r.width, s.left, s.right, s.pictureWidth, s.scale);
    const auto rows = Split(r.y, r.height, s.bottom, s.top, s.pictureHeight, s.scale);
    auto pieces = [&](const Span& span, float pictureLength) {
        // Corners are never repeated, and an edge repeats only along its length, its other axis
        // being a border span.
        if (!tiled || !span.middle) return std::vector<Span>{span};
        return Tiles(span, (span.t1 - span.t0) * pictureLength, s.scale);
    };
    for (const Span& row : rows) {
        if (row.p1 - row.p0 <= 0.0f) continue;
        for (const Span& column : columns) {
            if (column.p1 - column.p0 <= 0.0f) continue;
            if (!fillCenter && row.middle && column.middle) continue;
            for (const Span& y : pieces(row, s.pictureHeight)) {
                for (const Span& x : pieces(column, s.pictureWidth)) {
                    quads.push_back({x.p0, y.p0, x.p1, y.p1, x.t0, y.t0, x.t1, y.t1});
                }
            }
        }
    }
    return quads;
}

}  // namespace

std::vector<ImageQuad> SlicedQuads(const Rect& r, const ImageSlices& slices, bool fillCenter) {
    return Quads(r, slices, fillCenter, false);
}

std::vector<ImageQuad> TiledQuads(const Rect& r, const ImageSlices& slices, bool fillCenter) {
    return Quads(r, slices, fillCenter, true);
}

}  // namespace runtime::desktop
