// The shown rewarded advert: over everything, as the phone's advert screen covers the game.
#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/ads/advert_network.h"
#include "runtime/desktop/draw_passes.h"
#include "runtime/desktop/flat_batch.h"
#include "runtime/desktop/gl.h"
#include "runtime/desktop/text_quads.h"

namespace runtime::desktop {

namespace {

// Queues the text centred in the rectangle, going by the width of its first line. Layout y runs
// downwards and the screen's upwards, hence top - y: a 20 pixel high layout in a box from 100 to
// 140 gets its top at 130 and ends at 110.
void Words(FlatBatch& batch, GpuResources& gpu, const std::string& words, const Rect& r, float pixels, Color colour,
           DrawCounts& counts) {
    const FontSet& fonts = gpu.FontsFor(nullptr);
    const TextLayout layout = LayOutText(fonts, words, pixels);
    if (layout.lineWidths.empty()) return;
    const float left = r.x + (r.width - layout.lineWidths[0]) * 0.5f;
    const float top = std::round(r.y + (r.height + layout.height()) * 0.5f);
    counts.glyphs += QueueGlyphs(batch, gpu.atlas, fonts, layout, {0.0f}, colour,
                                 [&](float x, float y) { return Vector3(left + x, top - y, 0.0f); });
}

}  // namespace

// Draws back to front, since the depth test is off and later quads cover earlier ones: black
// backdrop, picture, close control, countdown. Nothing is drawn and no GL state is touched unless
// an advert is showing.
void DrawAdvert(GpuResources& gpu, int width, int height, DrawCounts& counts) {
    const auto* network = ads::AdvertNetwork::TryCurrent();
    if (network == nullptr || !network->showing()) return;
    const auto& shown = *network->shown();
    const float w = static_cast<float>(width), h = static_cast<float>(height);

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Maps pixels, with the origin at the bottom left, to clip space: on a screen 800 wide, x = 0
    // becomes -1, 400 becomes 0 and 800 becomes 1.
    Matrix4x4 pixels = Matrix4x4::identity();
    pixels(0, 0) = 2.0f / w;
    pixels(1, 1) = 2.0f / h;
    pixels(0, 3) = -1.0f;
    pixels(1, 3) = -1.0f;
    FlatBatch batch(gpu);
    batch.Begin(pixels);

    batch.Use(0, false);
    batch.Rect(0.0f, 0.0f, w, h, 0.0f, 0.0f, 1.0f, 1.0f, Color(0.0f, 0.0f, 0.0f, 1.0f));
    ++counts.widgets;
    // The picture as large as the screen allows, its shape kept.
    if (shown.creative && shown.creative->picture) {
        const auto& picture = gpu.Loaded(shown.creative->picture.get());
        if (picture.id != 0 && picture.width > 0 && picture.height > 0) {
            // The smaller ratio makes the whole picture fit. A 500 x 500 picture on a 1000 x 2000
            // screen has ratios 2 and 4, so it is drawn 1000 x 1000 with 500 pixels of backdrop
            // above and below.
            const float scale = std::min(w / static_cast<float>(picture.width), h / static_cast<float>(picture.height));
            const float pw = static_cast<float>(picture.width) * scale, ph = static_cast<float>(picture.height) * scale;
            batch.Use(picture.id, false);
            batch.Rect((w - pw) * 0.5f, (h - ph) * 0.5f, pw, ph, 0.0f, 0.0f, 1.0f, 1.0f, Color::white());
            ++counts.widgets;
        }
    }
    // The close control; the countdown of whole seconds left beside it, gone at the end.
    const Rect close = ads::AdvertNetwork::CloseControl(width, height);
    const double left = network->SecondsLeft();
    // The box is dark grey while seconds remain and green once none do; the X is drawn in both
    // cases.
    batch.Use(0, false);
    batch.Rect(close.x, close.y, close.width, close.height, 0.0f, 0.0f, 1.0f, 1.0f,
               left > 0.0 ? Color(0.1f, 0.1f, 0.1f, 0.8f) : Color(0.15f, 0.6f, 0.3f, 0.95f));
    ++counts.widgets;
    Words(batch, gpu, "X", close, close.height * 0.55f, Color::white(), counts);
    if (left > 0.0) {
        // The countdown box is as large as the close control and sits to its left with a gap of a
        // fifth of its width: for a control at x = 900 and 50 wide, it covers 840 to 890.
        const Rect count{close.x - close.width * 1.2f, close.y, close.width, close.height};
        batch.Use(0, false);
        batch.Rect(count.x, count.y, count.width, count.height, 0.0f, 0.0f, 1.0f, 1.0f, Color(0.1f, 0.1f, 0.1f, 0.8f));
        ++counts.widgets;
        // Slack for the frames' summed times: 12 s left after 180 frames of 1/60 s shows 12.
        Words(batch, gpu, std::to_string(static_cast<int>(std::ceil(left - 1e-6))), count, count.height * 0.5f,
              Color(0.96f, 0.82f, 0.25f, 1.0f), counts);
    }
    // What is still queued must be drawn while the blend and depth states set above hold. Depth
    // writes come back on afterwards, because GL's depth clear obeys the mask too and would do
    // nothing with it off.
    batch.Flush();
    glDepthMask(GL_TRUE);
}

}  // namespace runtime::desktop
