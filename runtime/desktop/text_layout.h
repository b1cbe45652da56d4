#pragma once
// Placing a text's glyphs. Stored texts are already in display order (Persian is shaped
// and reordered when it is written), so glyphs go left to right, one after another, and
// characters without a look of their own are skipped.
#include <string_view>
#include <vector>

#include "runtime/desktop/font_face.h"

namespace runtime::desktop {

struct PlacedGlyph {
    int face = 0;
    int glyph = 0;
    int line = 0;
    float x = 0.0f;  // pen position from the line's start, pixels
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;  // pixels
    float pixelSize = 0.0f;         // em height
    float ascent = 0.0f;            // pixels above the baseline
    float lineHeight = 0.0f;        // baseline to baseline
    float width() const;
    float height() const { return lineHeight * static_cast<float>(lineWidths.size()); }
};

// Lines break at '\n', and with a `wrapWidth` above 0 also between words wherever a line
// would grow wider (a word wider on its own is cut between letters). A paragraph in Arabic
// script is stored in display order, so its first words are at its right end: it is
// wrapped from there, and its first line is the rightmost part of it.
TextLayout LayOutText(const FontSet& fonts, std::string_view utf8, float pixelSize, float wrapWidth = 0.0f);

// The text drawn into a grey coverage picture (one byte a pixel), rows top first, just
// large enough for its lines.
struct CoverageImage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int Inked() const;  // pixels with any coverage
};
CoverageImage RasterizeText(const FontSet& fonts, std::string_view utf8, float pixelSize);

}  // namespace runtime::desktop
