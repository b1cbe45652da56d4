/*
 * Turns UTF-8 into code points, and code points into glyph metrics and coverage bitmaps through
 * stb_truetype. A face keeps its file's bytes for life, because the parsed font info points into
 * them. A font set finds the face and glyph index for a character; the metrics and the bitmap are
 * then asked of that same face, at a scale from ScaleForEm.
 */
#include "runtime/desktop/font_face.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace runtime::desktop {

// The lead byte tells how many continuation bytes follow. On an error only one byte is skipped and
// decoding resumes at the next, so good text after a broken sequence survives: E2 82 41 gives
// U+FFFD, U+FFFD, A.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = U+00E9.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that a two-byte form must reach, so it is refused.
        if (!ok || c < kMinimum[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

bool IsDefaultIgnorable(char32_t c) {
    return c == 0x00AD || c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
           (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) ||
           (c >= 0xE0000 && c <= 0xE0FFF);
}

// Keeps stb's type out of the header. The destructor is defined below it because unique_ptr needs
// the complete type to delete it.
struct FontFace::Info {
    stbtt_fontinfo font;
};

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "font not found: " + file.string();
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->file_ = file;
    // The bytes must be in place before stbtt_InitFont, which stores a pointer to them; data_ must
    // not change afterwards.
    face->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    face->info_ = std::make_unique<Info>();
    // stb_truetype trusts its input: refuse what is plainly not a font before it looks.
    const int offset = face->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(face->data_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&face->info_->font, face->data_.data(), offset)) {
        error = "not a TrueType font: " + file.string();
        return nullptr;
    }
    return face;
}

int FontFace::GlyphIndex(char32_t c) const { return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(c)); }

// Pixels divided by units per em: a 2048-unit em at 32 pixels gives 1/64, so an advance of 1024
// units is 16 pixels.
float FontFace::ScaleForEm(float pixels) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, pixels); }

float FontFace::Ascent(float scale) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    return ascent * scale;
}

float FontFace::Descent(float scale) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    return descent * scale;
}

float FontFace::LineGap(float scale) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    return gap * scale;
}

float FontFace::Advance(int glyph, float scale) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
    return advance * scale;
}

GlyphBitmap FontFace::Rasterize(int glyph, float scale) const {
    GlyphBitmap bitmap;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is in whole pixels around the pen, y down. A glyph from 20 above the baseline to 4
    // below has y0 = -20 and y1 = 4, hence top -20 and height 24.
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    bitmap.left = x0;
    bitmap.top = y0;
    // A glyph with no outline, such as a space, gives an empty bitmap with zero offsets; its width
    // on the line comes from Advance.
    if (bitmap.width <= 0 || bitmap.height <= 0) return {};
    bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
    stbtt_MakeGlyphBitmap(&info_->font, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, scale, scale, glyph);
    return bitmap;
}

FontSet::Resolved FontSet::Resolve(char32_t c) const {
    for (size_t i = 0; i < faces.size(); ++i) {
        // Glyph 0 is the font's missing-glyph box, so it counts as not found and the next face is
        // tried.
        if (int glyph = faces[i]->GlyphIndex(c)) return {static_cast<int>(i), glyph};
    }
    return {};
}

std::vector<std::filesystem::path> DefaultFontFiles(const std::optional<std::filesystem::path>& contentDir) {
    std::vector<std::filesystem::path> found;
    const std::filesystem::path system = "/usr/share/fonts/truetype/noto";
    for (const char* name : {"NotoNaskhArabic-Regular.ttf", "NotoSans-Regular.ttf"}) {
        std::error_code ec;
        // Each name is looked up on its own, so one face may come from the content folder and the
        // other from the system. A file in neither place is left out, and the error code makes a
        // failed lookup count as absent instead of throwing.
        if (contentDir && std::filesystem::exists(*contentDir / "fonts" / name, ec)) found.push_back(*contentDir / "fonts" / name);
        else if (std::filesystem::exists(system / name, ec)) found.push_back(system / name);
    }
    return found;
}

}  // namespace runtime::desktop
