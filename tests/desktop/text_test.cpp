// Glyphs of stored texts: pre-shaped Persian in display order, drawn glyph by glyph.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/desktop/text_layout.h"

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
    const auto bogus = std::filesystem::temp_directory_path() / "torvel-not-a-font.ttf";
    std::ofstream(bogus) << "this is not a font at all";
    error.clear();
    EXPECT_EQ(FontFace::Load(bogus, error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
    std::filesystem::remove(bogus);
}

}  // namespace
