/*
 * Caches rasterised glyphs in one square alpha texture, packed left to right on shelves. Get
 * rasterises a glyph the first time its face, index and pixel size are asked for. A full atlas is
 * emptied only in BeginFrame, so texture coordinates handed out during a frame stay valid for
 * quads still queued.
 */
#include "runtime/desktop/glyph_atlas.h"

#include <algorithm>
#include <vector>

#include "runtime/desktop/gl.h"

namespace runtime::desktop {

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// Forgets every glyph, so pointers from earlier Get calls are dead after it. The first call also
// creates the texture.
void GlyphAtlas::Clear() {
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    std::vector<unsigned char> zeros(static_cast<size_t>(kSize) * kSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kSize, kSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE, zeros.data());
}

void GlyphAtlas::BeginFrame() {
    if (!texture_ || full_) Clear();
}

const AtlasGlyph* GlyphAtlas::Get(const FontFace& face, int glyph, int pixelSize) {
    if (!texture_) Clear();
    const Key key{&face, glyph, pixelSize};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
    const GlyphBitmap bitmap = face.Rasterize(glyph, face.ScaleForEm(static_cast<float>(pixelSize)));
    AtlasGlyph placed;
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    if (bitmap.width > 0 && bitmap.height > 0) {
        // One texel of clear space around each glyph keeps linear filtering off its neighbours.
        const int w = bitmap.width + 1, h = bitmap.height + 1;
        // Too big for even an empty atlas, so full_ stays unset: clearing would not help.
        if (w >= kSize || h >= kSize) return nullptr;
        // No room left on this shelf: the next starts below its tallest glyph, at y 30 if that
        // took 30 rows from y 0.
        if (shelfX_ + w > kSize) {
            shelfY_ += shelfHeight_;
            shelfX_ = shelfHeight_ = 0;
        }
        if (shelfY_ + h > kSize) {
            // Glyphs already cached are still served; this one is missing until the next frame
            // clears the atlas.
            full_ = true;
            return nullptr;
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Only the bitmap is uploaded; the spare column and row keep the zeros from Clear.
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, bitmap.width, bitmap.height, GL_ALPHA, GL_UNSIGNED_BYTE,
                        bitmap.coverage.data());
        placed.width = bitmap.width;
        placed.height = bitmap.height;
        placed.u0 = static_cast<float>(shelfX_) / kSize;
        placed.v0 = static_cast<float>(shelfY_) / kSize;
        placed.u1 = static_cast<float>(shelfX_ + bitmap.width) / kSize;
        placed.v1 = static_cast<float>(shelfY_ + bitmap.height) / kSize;
        shelfX_ += w;
        shelfHeight_ = std::max(shelfHeight_, h);
    }
    // Blank glyphs are stored too, with zero size, so a space is not rasterised again.
    return &glyphs_.emplace(key, placed).first->second;
}

}  // namespace runtime::desktop
