// Glyphs of stored texts: pre-shaped Persian in display order, drawn glyph by glyph.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/desktop/text_layout.h"
#include "support/temp_folder.h"

namespace {

using namespace runtime::desktop;

FontSet GameFonts() {
    FontSet fonts;
    for (const auto& file : DefaultFontFiles(std::nullopt)) {
        std::string error;
        if (auto face = FontFace::Load(file, error)) fonts.faces.push_back(std::move(face));
    }
    return fonts;
}

// "سکه کافی ندارید!" as the game stores it: shaped into presentation forms, visual order.
const char* kNotEnoughCoins = "!\uFEA9\uFBFF\uFEAD\uFE8E\uFEA9\uFEE7 \uFBFD\uFED3\uFE8E\uFB8F \uFEEA\uFB91\uFEB3";

TEST(GlyphText, PreShapedPersianDrawsEveryLetterFromTheNaskhFace) {
    const FontSet fonts = GameFonts();
    ASSERT_FALSE(fonts.empty()) << "install fonts-noto-core";
    ASSERT_NE(fonts.faces.front()->file().filename().string().find("Naskh"), std::string::npos);
    const TextLayout layout = LayOutText(fonts, kNotEnoughCoins, 32.0f);
    ASSERT_EQ(layout.glyphs.size(), 16u);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        EXPECT_EQ(glyph.face, 0);
        EXPECT_NE(glyph.glyph, 0);
    }
    // Left to right, each glyph after the one before.
    for (size_t i = 1; i < layout.glyphs.size(); ++i) EXPECT_GT(layout.glyphs[i].x, layout.glyphs[i - 1].x);
    const CoverageImage picture = RasterizeText(fonts, kNotEnoughCoins, 32.0f);
    EXPECT_GT(picture.Inked(), 400);
}

TEST(GlyphText, DefaultIgnorableCharactersTakeNoGlyphAndNoSpace) {
    const FontSet fonts = GameFonts();
    ASSERT_FALSE(fonts.empty());
    // Lam-alef leaves U+FEFF behind after shaping; ZWNJ and direction marks stay as they are.
    const std::string plain = "\uFEFB\uFEE3 \uFB90\uFEE8\uFBFF\uFEA9";
    const std::string marked = "\uFEFB\uFEFF\uFEE3 \u200C\uFB90\uFEE8\u200F\uFBFF\uFEA9\u200C";
    const TextLayout a = LayOutText(fonts, plain, 24.0f), b = LayOutText(fonts, marked, 24.0f);
    EXPECT_EQ(a.glyphs.size(), b.glyphs.size());
    EXPECT_FLOAT_EQ(a.width(), b.width());
    EXPECT_EQ(RasterizeText(fonts, plain, 24.0f).pixels, RasterizeText(fonts, marked, 24.0f).pixels);
    const TextLayout onlyMarks = LayOutText(fonts, "\uFEFF\u200C\u200D", 24.0f);
    EXPECT_TRUE(onlyMarks.glyphs.empty());
    EXPECT_FLOAT_EQ(onlyMarks.width(), 0.0f);
}

TEST(GlyphText, LatinDigitsFallBackToTheLatinFaceOnOneBaseline) {
    const FontSet fonts = GameFonts();
    ASSERT_GE(fonts.faces.size(), 2u);
    const TextLayout layout = LayOutText(fonts, "Coins: 1500\n\uFEB3", 20.0f);
    ASSERT_EQ(layout.lineWidths.size(), 2u);
    for (const PlacedGlyph& glyph : layout.glyphs) EXPECT_NE(glyph.glyph, 0);
    EXPECT_EQ(layout.glyphs.back().line, 1);
    EXPECT_FLOAT_EQ(layout.glyphs.back().x, 0.0f);
}

TEST(GlyphText, MalformedUtf8ReadsAsReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xFF" "b", U"\uFFFDb"},
        {"\xC3", U"\uFFFD"},                  // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},        // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xF0\x9F\x9A\x97", U"\U0001F697"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
}

TEST(GlyphText, MissingOrBogusFontFilesAreRefusedWithTheirName) {
    std::string error;
    EXPECT_EQ(FontFace::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    const testing_support::TempFolder folder{"font"};
    const auto bogus = folder / "not-a-font.ttf";
    std::ofstream(bogus) << "this is not a font at all";
    error.clear();
    EXPECT_EQ(FontFace::Load(bogus, error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

// Each case wraps a text at the width of its widest expected line (plus a hair) and
// expects exactly those lines, in reading order, each laid out as it would be alone.
TEST(GlyphText, WrappingBreaksBetweenWordsInReadingOrder) {
    const FontSet fonts = GameFonts();
    ASSERT_FALSE(fonts.empty());
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"latin from the left", "alpha beta gamma", {"alpha beta", "gamma"}},
        {"spaces at a break go", "alpha   beta", {"alpha", "beta"}},
        {"a long word is cut", "abcdefgh", {"abc", "def", "gh"}},
        {"paragraphs wrap apart", "ab cd\nef", {"ab", "cd", "ef"}},
        // Display order: the sentence starts at the right, so its first line is the right end.
        {"persian from the right", kNotEnoughCoins,
         {"\uFBFD\uFED3\uFE8E\uFB8F \uFEEA\uFB91\uFEB3", "!\uFEA9\uFBFF\uFEAD\uFE8E\uFEA9\uFEE7"}},
        {"a long persian word is cut from the right", "\uFEEA\uFB91\uFEB3", {"\uFB91\uFEB3", "\uFEEA"}},
    };
    const float size = 24.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float widest = 0.0f;
        for (const auto& line : c.lines) widest = std::max(widest, LayOutText(fonts, line, size).width());
        const TextLayout wrapped = LayOutText(fonts, c.text, size, widest + 0.01f);
        ASSERT_EQ(wrapped.lineWidths.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const TextLayout alone = LayOutText(fonts, c.lines[i], size);
            EXPECT_FLOAT_EQ(wrapped.lineWidths[i], alone.width()) << "line " << i;
            std::vector<PlacedGlyph> got;
            for (const PlacedGlyph& g : wrapped.glyphs) {
                if (g.line == static_cast<int>(i)) got.push_back(g);
            }
            ASSERT_EQ(got.size(), alone.glyphs.size()) << "line " << i;
            for (size_t k = 0; k < got.size(); ++k) {
                EXPECT_EQ(got[k].glyph, alone.glyphs[k].glyph) << "line " << i << " glyph " << k;
                EXPECT_NEAR(got[k].x, alone.glyphs[k].x, 1e-3f) << "line " << i << " glyph " << k;
            }
        }
    }
    // No width, or a text that fits: one line as stored.
    EXPECT_EQ(LayOutText(fonts, "alpha beta gamma", size).lineWidths.size(), 1u);
    EXPECT_EQ(LayOutText(fonts, kNotEnoughCoins, size, 10000.0f).lineWidths.size(), 1u);
}

}  // namespace
