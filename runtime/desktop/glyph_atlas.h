#pragma once
// Rasterised glyphs packed into one GL alpha texture, made on first use. When the
// texture fills up, glyphs that do not fit are left out for that frame and the atlas
// starts afresh at the next BeginFrame, so quads already queued never lose their glyph.
#include <map>
#include <tuple>

#include "runtime/desktop/font_face.h"

namespace runtime::desktop {

struct AtlasGlyph {
    int width = 0, height = 0;   // pixels
    int left = 0, top = 0;       // from the pen on the baseline, y down
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;  // texels a side

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    void BeginFrame();
    // Nullptr when it does not fit this frame. A glyph with no ink has width 0.
    const AtlasGlyph* Get(const FontFace& face, int glyph, int pixelSize);
    unsigned texture() const { return texture_; }

private:
    void Clear();
    using Key = std::tuple<const FontFace*, int, int>;
    std::map<Key, AtlasGlyph> glyphs_;
    unsigned texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace runtime::desktop
