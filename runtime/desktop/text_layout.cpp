/*
 * Places the glyphs of a UTF-8 text in lines and can paint them into a coverage image. LayOutText
 * gathers one Paragraph at a time with its running pen positions; each newline and the end of the
 * text send it through BreakLines, which wraps it using Words. Pen positions grow in the order the
 * characters come, also for right-to-left text, where only the filling of lines starts from the
 * far end. RasterizeText runs the same layout and then draws each glyph at its place.
 */
#include "runtime/desktop/text_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace runtime::desktop {

float TextLayout::width() const {
    float widest = 0.0f;
    for (float w : lineWidths) widest = std::max(widest, w);
    return widest;
}

namespace {

// Covers the presentation forms too, and stops at FEFC, short of the byte order mark FEFF. One
// such character makes its whole paragraph right-to-left.
bool IsArabicScript(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

// One paragraph's glyphs with the pen position before each (`at`, one more at the end).
struct Paragraph {
    std::vector<PlacedGlyph> glyphs;
    std::vector<bool> space;
    // Starts with one entry so that Width needs no special case at the end. Advances of 5, 7 and 4
    // give 0, 5, 12, 16, and Width(1, 3) is 11.
    std::vector<float> at{0.0f};
    bool rightToLeft = false;
    float Width(size_t first, size_t end) const { return at[end] - at[first]; }
};

// Runs of glyphs between spaces, as [first, end) pairs; a run wider than `limit` is cut
// into the longest pieces that fit, taken from the side the paragraph is read from.
std::vector<std::pair<size_t, size_t>> Words(const Paragraph& p, float limit) {
    std::vector<std::pair<size_t, size_t>> words;
    for (size_t i = 0; i < p.glyphs.size();) {
        if (p.space[i]) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < p.glyphs.size() && !p.space[end]) ++end;
        std::vector<std::pair<size_t, size_t>> pieces;
        if (p.rightToLeft) {
            for (size_t e = end; e > i;) {
                // At least one glyph is taken, even one wider than the limit, or the loop would
                // not advance. Seven glyphs 10 wide with a limit of 30 are cut here into [0,1),
                // [1,4), [4,7), and left to right into [0,3), [3,6), [6,7).
                size_t b = e - 1;
                while (b > i && p.Width(b - 1, e) <= limit) --b;
                pieces.insert(pieces.begin(), {b, e});
                e = b;
            }
        } else {
            for (size_t b = i; b < end;) {
                size_t e = b + 1;
                while (e < end && p.Width(b, e + 1) <= limit) ++e;
                pieces.push_back({b, e});
                b = e;
            }
        }
        words.insert(words.end(), pieces.begin(), pieces.end());
        i = end;
    }
    return words;
}

// The paragraph's lines in reading order, each a [first, end) span of its glyphs.
std::vector<std::pair<size_t, size_t>> BreakLines(const Paragraph& p, float wrapWidth) {
    // Text that fits keeps all its spaces, and an empty paragraph still gives one empty line. A
    // width of zero or less turns wrapping off.
    if (wrapWidth <= 0.0f || p.glyphs.empty() || p.Width(0, p.glyphs.size()) <= wrapWidth) {
        return {{0, p.glyphs.size()}};
    }
    auto words = Words(p, wrapWidth);
    // Nothing but spaces, too wide for the line: one empty line remains.
    if (words.empty()) return {{0, 0}};
    // Words come in glyph order; a right-to-left paragraph is read from the last of them, which
    // therefore goes on the first line.
    if (p.rightToLeft) std::reverse(words.begin(), words.end());
    std::vector<std::pair<size_t, size_t>> lines{words.front()};
    for (size_t w = 1; w < words.size(); ++w) {
        auto& line = lines.back();
        // The span may grow to either side and takes in the spaces between the words. Two words 40
        // wide with a space of 10 need 90: one line at a width of 100, two at 80, where the space
        // belongs to neither.
        const size_t first = std::min(line.first, words[w].first), end = std::max(line.second, words[w].second);
        if (p.Width(first, end) <= wrapWidth) line = {first, end};
        else lines.push_back(words[w]);
    }
    return lines;
}

}  // namespace

TextLayout LayOutText(const FontSet& fonts, std::string_view utf8, float pixelSize, float wrapWidth) {
    TextLayout layout;
    layout.pixelSize = pixelSize;
    // Even without fonts there is one line, of width zero.
    if (fonts.empty() || pixelSize <= 0.0f) {
        layout.lineWidths.push_back(0.0f);
        return layout;
    }
    // Line metrics come from the first face so that mixed Persian and Latin lines keep
    // one baseline.
    const FontFace& main = *fonts.faces.front();
    const float mainScale = main.ScaleForEm(pixelSize);
    layout.ascent = main.Ascent(mainScale);
    layout.lineHeight = main.Ascent(mainScale) - main.Descent(mainScale) + main.LineGap(mainScale);
    Paragraph paragraph;
    auto finish = [&] {
        for (const auto& [first, end] : BreakLines(paragraph, wrapWidth)) {
            const int line = static_cast<int>(layout.lineWidths.size());
            for (size_t i = first; i < end; ++i) {
                PlacedGlyph placed = paragraph.glyphs[i];
                placed.line = line;
                // Measured from the line's own start, so every line begins at 0 whichever way it
                // is read.
                placed.x = paragraph.at[i] - paragraph.at[first];
                layout.glyphs.push_back(placed);
            }
            layout.lineWidths.push_back(paragraph.Width(first, end));
        }
        // Puts back the single 0 in `at` and the left-to-right default, so each paragraph settles
        // its own direction.
        paragraph = {};
    };
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\n') {
            finish();
            continue;
        }
        // Dropping the carriage return makes CR LF break the line once and draw no box.
        if (c == U'\r' || IsDefaultIgnorable(c)) continue;
        if (IsArabicScript(c)) paragraph.rightToLeft = true;
        const FontSet::Resolved found = fonts.Resolve(c);
        // A character no face has takes the main face's missing-glyph box.
        const int face = found.face < 0 ? 0 : found.face;
        const FontFace& font = *fonts.faces[face];
        // The three lists grow together, `at` staying one longer. Line and x are filled in by
        // `finish`.
        paragraph.glyphs.push_back({face, found.glyph, 0, 0.0f});
        paragraph.space.push_back(c == U' ' || c == U'\t');
        paragraph.at.push_back(paragraph.at.back() + font.Advance(found.glyph, font.ScaleForEm(pixelSize)));
    }
    // The last paragraph has no newline to close it. A text that ends in one gets an empty last
    // line: "a\n" has two.
    finish();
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
                // Ink may reach outside the measured advances; whatever falls beyond the image is
                // cut off.
                if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                unsigned char& out = image.pixels[static_cast<size_t>(py) * image.width + px];
                // Taking the larger value keeps a glyph's empty pixels from wiping out a neighbour
                // it overlaps, and cannot overflow as a sum could.
                out = std::max(out, bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x]);
            }
        }
    }
    return image;
}

}  // namespace runtime::desktop
