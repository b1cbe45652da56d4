/*
 * Turns laid-out glyphs into textured quads in a FlatBatch. Each glyph's picture comes from the
 * atlas at a whole pixel size, its position is rounded in block pixels, and the caller's place
 * maps the corners into the batch's space.
 */
#include "runtime/desktop/text_quads.h"

#include <cmath>

namespace runtime::desktop {

int QueueGlyphs(FlatBatch& batch, GlyphAtlas& atlas, const FontSet& fonts, const TextLayout& layout,
                const std::vector<float>& lineStart, Color colour, const std::function<Vector3(float, float)>& place) {
    if (fonts.empty() || layout.glyphs.empty()) return 0;
    const int pixels = static_cast<int>(std::lround(layout.pixelSize));
    if (pixels <= 0) return 0;
    batch.Use(atlas.texture(), true);
    int queued = 0;
    for (const PlacedGlyph& placed : layout.glyphs) {
        const AtlasGlyph* glyph = atlas.Get(*fonts.faces[placed.face], placed.glyph, pixels);
        // The atlas may have been made just now: bind it only once it exists.
        batch.Use(atlas.texture(), true);
        // A glyph without a picture is neither drawn nor counted.
        if (!glyph || glyph->width == 0) continue;
        // Whole pixels keep small glyphs sharp.
        const float x0 = std::round(lineStart[placed.line] + placed.x) + glyph->left;
        const float y0 = std::round(layout.ascent + placed.line * layout.lineHeight) + glyph->top;
        const float x1 = x0 + glyph->width, y1 = y0 + glyph->height;
        // Counter-clockwise from the bottom left. Block y grows downwards, so y1 is the lower edge
        // and goes with v1.
        const Vector3 corners[4] = {place(x0, y1), place(x1, y1), place(x1, y0), place(x0, y0)};
        batch.Quad(corners, glyph->u0, glyph->v1, glyph->u1, glyph->v0, colour);
        ++queued;
    }
    return queued;
}

}  // namespace runtime::desktop
