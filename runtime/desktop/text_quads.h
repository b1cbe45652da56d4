#pragma once
// Glyph quads of a laid-out text, for the UI and for 3D text alike.
#include <functional>
#include <vector>

#include "runtime/desktop/flat_batch.h"
#include "runtime/desktop/text_layout.h"

namespace runtime::desktop {

// `lineStart[i]`: where line i begins, pixels from the block's left (alignment).
// `place(x, y)`: a point of the block (pixels, x right, y down from its top-left) in the
// batch's space. Returns the number of glyph quads queued.
int QueueGlyphs(FlatBatch& batch, GlyphAtlas& atlas, const FontSet& fonts, const TextLayout& layout,
                const std::vector<float>& lineStart, Color colour, const std::function<Vector3(float, float)>& place);

}  // namespace runtime::desktop
