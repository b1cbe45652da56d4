#pragma once
// TrueType faces rasterised with stb_truetype, and the set of faces a text is drawn
// with: the text's own font first, then the game's Persian face (Noto Naskh Arabic,
// which has the Arabic presentation forms our stored texts use), then a Latin face.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime::desktop {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Characters with no look of their own (BOM, ZWNJ, direction marks, variation selectors):
// shaped Persian text keeps U+FEFF after lam-alef and U+200C between letters.
bool IsDefaultIgnorable(char32_t c);

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // offset from the pen on the baseline, pixels, y down
    std::vector<unsigned char> coverage;
};

class FontFace {
public:
    // Nullptr with `error` set when the file is missing or not a TrueType font.
    static std::unique_ptr<FontFace> Load(const std::filesystem::path& file, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // 0 when the face has no glyph for it.
    int GlyphIndex(char32_t c) const;
    // Scale from font units so that the em square is `pixels` tall.
    float ScaleForEm(float pixels) const;
    // Pixels at `scale`.
    float Ascent(float scale) const;
    float Descent(float scale) const;  // negative: below the baseline
    float LineGap(float scale) const;
    float Advance(int glyph, float scale) const;
    GlyphBitmap Rasterize(int glyph, float scale) const;

private:
    FontFace() = default;
    struct Info;
    std::filesystem::path file_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
};

class FontSet {
public:
    std::vector<std::shared_ptr<const FontFace>> faces;  // first that has a glyph wins

    struct Resolved {
        int face = -1;  // -1: no face has it
        int glyph = 0;
    };
    Resolved Resolve(char32_t c) const;
    bool empty() const { return faces.empty(); }
};

// Where the game's default faces are: content/fonts/ first, then the system's Noto fonts.
std::vector<std::filesystem::path> DefaultFontFiles(const std::optional<std::filesystem::path>& contentDir);

}  // namespace runtime::desktop
