#include "runtime/desktop/text_layout.h"

#include <algorithm>
#include <cmath>

namespace runtime::desktop {

float TextLayout::width() const {
    float widest = 0.0f;
    for (float w : lineWidths) widest = std::max(widest, w);
    return widest;
}

TextLayout LayOutText(const FontSet& fonts, std::string_view utf8, float pixelSize) {
    TextLayout layout;
    layout.pixelSize = pixelSize;
    layout.lineWidths.push_back(0.0f);
    if (fonts.empty() || pixelSize <= 0.0f) return layout;
    // Line metrics come from the first face so that mixed Persian and Latin lines keep
    // one baseline.
    const FontFace& main = *fonts.faces.front();
    const float mainScale = main.ScaleForEm(pixelSize);
    layout.ascent = main.Ascent(mainScale);
    layout.lineHeight = main.Ascent(mainScale) - main.Descent(mainScale) + main.LineGap(mainScale);
    float pen = 0.0f;
    int line = 0;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\n') {
            layout.lineWidths.back() = pen;
            layout.lineWidths.push_back(0.0f);
            pen = 0.0f;
            ++line;
            continue;
        }
        if (c == U'\r' || IsDefaultIgnorable(c)) continue;
        const FontSet::Resolved found = fonts.Resolve(c);
        // A character no face has takes the main face's missing-glyph box.
        const int face = found.face < 0 ? 0 : found.face;
        const FontFace& font = *fonts.faces[face];
        const float scale = font.ScaleForEm(pixelSize);
        layout.glyphs.push_back({face, found.glyph, line, pen});
        pen += font.Advance(found.glyph, scale);
    }
    layout.lineWidths.back() = pen;
    return layout;
}

int CoverageImage::Inked() const {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](unsigned char p) { return p != 0; }));
}

CoverageImage RasterizeText(const FontSet& fonts, std::string_view utf8, float pixelSize) {
    const TextLayout layout = LayOutText(fonts, utf8, pixelSize);
    CoverageImage image;
    image.width = static_cast<int>(std::ceil(layout.width())) + 2;
    image.height = static_cast<int>(std::ceil(layout.height())) + 2;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (const PlacedGlyph& placed : layout.glyphs) {
        const FontFace& font = *fonts.faces[placed.face];
        const GlyphBitmap bitmap = font.Rasterize(placed.glyph, font.ScaleForEm(pixelSize));
        const int originX = static_cast<int>(std::lround(placed.x)) + bitmap.left;
        const int originY = static_cast<int>(std::lround(layout.ascent + placed.line * layout.lineHeight)) + bitmap.top;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const int px = originX + x, py = originY + y;
                if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                unsigned char& out = image.pixels[static_cast<size_t>(py) * image.width + px];
                out = std::max(out, bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x]);
            }
        }
    }
    return image;
}

}  // namespace runtime::desktop
