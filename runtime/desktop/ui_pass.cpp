// The UI: every screen-space canvas over the world, widgets in hierarchy order.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "platform/engine/ui.h"
#include "runtime/desktop/draw_passes.h"
#include "runtime/desktop/flat_batch.h"
#include "runtime/desktop/gl.h"
#include "runtime/desktop/image_quads.h"
#include "runtime/desktop/text_quads.h"

namespace runtime::desktop {

namespace {

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// What the controls change in how their parts look: a toggle's check mark shows only
// while it is on, a field's placeholder only while it is empty, and a slider's fill and
// handle follow its value along the slider's own rectangle.
struct ControlLooks {
    // Keyed by the graphic's address, which is how Widget looks itself up.
    std::set<const Graphic*> hidden;
    // The handle flag picks between moving a part's centre to the value and stretching its right
    // edge there.
    struct Along {
        Rect bar;
        float fraction;
        bool handle;
    };
    std::map<const Graphic*, Along> sliders;

    // Looks at one object only. DrawCanvases runs it over a whole canvas before anything is drawn,
    // because a control can come later in the hierarchy than the graphic it changes.
    void Collect(GameObject& object) {
        for (const auto& component : object.components()) {
            if (auto* toggle = dynamic_cast<Toggle*>(component.get())) {
                if (!toggle->isOn() && toggle->graphic) hidden.insert(toggle->graphic.get());
            } else if (auto* field = dynamic_cast<InputField*>(component.get())) {
                if (!field->text().empty() && field->placeholder) hidden.insert(field->placeholder.get());
            } else if (auto* slider = dynamic_cast<Slider*>(component.get())) {
                // The bar is the slider's own graphic, or else its targetGraphic. With neither
                // there is no rectangle to follow, and the fill and handle stay where they were
                // laid out.
                auto own = object.GetComponent<Graphic>();
                const Graphic* barGraphic = own ? own.get() : slider->targetGraphic.get();
                if (!barGraphic) continue;
                const Rect bar = barGraphic->screenRect();
                const float fraction = slider->normalizedValue();
                if (slider->fillRect) sliders[slider->fillRect.get()] = {bar, fraction, false};
                if (slider->handleRect) sliders[slider->handleRect.get()] = {bar, fraction, true};
            }
        }
    }
};

// Draws one canvas through references to the caller's batch and counters, so quads and counts of
// successive canvases add up.
struct CanvasDrawer {
    GpuResources& gpu;
    FlatBatch& batch;
    DrawCounts& counts;
    const ControlLooks& looks;

    // Hiding applies to this graphic alone: Walk still goes on to the object's children.
    void Widget(const Graphic& graphic) {
        if (!graphic.enabled || looks.hidden.count(&graphic)) return;
        Rect r = graphic.screenRect();
        if (auto along = looks.sliders.find(&graphic); along != looks.sliders.end()) {
            const auto& a = along->second;
            // For a bar at x 100, 200 wide, with fraction 0.25, the value lies at 150. A handle 20
            // wide moves to x 140, and a fill starting at 100 becomes 50 wide. The max stops a
            // fill that starts right of the value from getting a negative width.
            if (a.handle) r.x = a.bar.x + a.bar.width * a.fraction - r.width * 0.5f;
            else r.width = std::max(0.0f, a.bar.x + a.bar.width * a.fraction - r.x);
        }
        if (auto* text = dynamic_cast<const Text*>(&graphic)) return Words(*text, r);
        Color colour = graphic.color;
        unsigned texture = 0;
        float u1 = 1.0f;
        if (auto* image = dynamic_cast<const Image*>(&graphic)) {
            if (image->sprite) {
                colour = Times(colour, image->sprite->tint);
                const auto& loaded = gpu.Loaded(image->sprite->texture.get());
                texture = loaded.id;
                // Slicing and tiling need the picture's size; a plain-colour sprite is drawn simple.
                if (texture && (image->type == Image::Type::Sliced || image->type == Image::Type::Tiled)) {
                    return Pieces(*image, r, colour, loaded);
                }
            }
            // A filled image (a gauge, a progress bar) fills from its left edge.
            if (image->type == Image::Type::Filled) {
                // Width and right texture edge shrink by the same share, so the picture is cut and
                // not squeezed: at 0.25 an image 200 wide draws its left quarter in 50 pixels.
                r.width *= image->fillAmount();
                u1 = image->fillAmount();
            }
        } else if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
            texture = gpu.TextureFor(raw->texture.get());
        }
        // Tested after the slider and fill changes, so a gauge at zero queues nothing and is not
        // counted.
        if (colour.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
        batch.Use(texture, false);
        batch.Rect(r.x, r.y, r.width, r.height, 0.0f, 0.0f, u1, 1.0f, colour);
        ++counts.widgets;
    }

    // However many quads the picture is cut into, it counts as one widget.
    void Pieces(const Image& image, const Rect& r, Color colour, const GpuResources::GpuTexture& picture) {
        if (colour.a <= 0.0f) return;
        const Sprite::Border& border = image.sprite->border;
        auto canvas = image.GetComponentInParent<Canvas>();
        // A picture pixel is a reference pixel of the canvas.
        const ImageSlices slices{border.left, border.bottom, border.right, border.top,
                                 static_cast<float>(picture.width), static_cast<float>(picture.height),
                                 canvas ? canvas->scaleFactor() : 1.0f};
        const auto quads = image.type == Image::Type::Tiled ? TiledQuads(r, slices, image.fillCenter)
                                                            : SlicedQuads(r, slices, image.fillCenter);
        batch.Use(picture.id, false);
        for (const ImageQuad& q : quads) batch.Rect(q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0, q.u0, q.v0, q.u1, q.v1, colour);
        ++counts.widgets;
    }

    void Words(const Text& text, const Rect& r) {
        if (text.text.empty() || text.color.a <= 0.0f) return;
        auto canvas = text.GetComponentInParent<Canvas>();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const FontSet& fonts = gpu.FontsFor(text.font.get());
        // At least 1, because LayOutText takes 0 as no wrapping: a rectangle collapsed to no width
        // must still wrap.
        const float wrapWidth = text.horizontalOverflow == Text::HorizontalWrapMode::Wrap ? std::max(r.width, 1.0f) : 0.0f;
        const TextLayout layout = LayOutText(fonts, text.text, static_cast<float>(text.fontSize) * scale, wrapWidth);
        // The alignment values run row by row, three to a row, so 5 gives column 2 and row 1:
        // right, at middle height. Reordering that enum would break this.
        const int a = static_cast<int>(text.alignment);
        const int column = a % 3, row = a / 3;  // 0 left / upper, 1 centre, 2 right / lower
        std::vector<float> starts;
        // In a rectangle 200 wide, a line of 120 starts at 0, 40 or 80. A line wider than the
        // rectangle gets a negative start when centred or right-aligned, and so sticks out on the
        // left.
        for (float w : layout.lineWidths) starts.push_back(column == 0 ? 0.0f : column == 1 ? (r.width - w) * 0.5f : r.width - w);
        // Screen y grows upwards, so this is the block's upper edge. With y 100, height 60 and a
        // text 20 high it is 160, 140 or 120 for upper, middle and lower.
        const float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + layout.height()) * 0.5f : r.y + layout.height();
        // QueueGlyphs rounds heights within the block, so a whole blockTop keeps the glyph rows on
        // whole pixels.
        const float left = r.x, blockTop = std::round(top);
        counts.glyphs += QueueGlyphs(batch, gpu.atlas, fonts, layout, starts, text.color,
                                     [&](float x, float y) { return Vector3(left + x, blockTop - y, 0.0f); });
    }

    // An object is drawn before its children, so children cover their parent. An inactive object
    // takes its whole subtree with it.
    void Walk(GameObject& object) {
        if (!object.activeSelf()) return;
        for (const auto& component : object.components()) {
            if (auto* graphic = dynamic_cast<Graphic*>(component.get())) Widget(*graphic);
        }
        for (const auto& child : object.children()) Walk(*child);
    }
};

// Starts at the parent, so the object's own canvas does not count.
bool InsideAnotherCanvas(const GameObject& object) {
    for (auto parent = object.parent(); parent; parent = parent->parent()) {
        if (parent->GetComponent<Canvas>()) return true;
    }
    return false;
}

}  // namespace

void DrawCanvases(GpuResources& gpu, const std::vector<Canvas*>& enabled, int width, int height, DrawCounts& counts) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : enabled) {
        // A canvas inside another is drawn with it, in hierarchy order.
        if (!InsideAnotherCanvas(canvas->gameObject())) canvases.push_back(canvas);
    }
    // Lower orders are drawn first and end up underneath. The stable sort keeps canvases of equal
    // order in the caller's order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    glViewport(0, 0, width, height);
    // Overlap is settled by drawing order alone, so depth is neither tested nor written.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Pixels, origin bottom-left, onto clip space.
    Matrix4x4 pixels = Matrix4x4::identity();
    // At a width of 1920, x 0 maps to -1, 960 to 0 and 1920 to 1. Height works the same way.
    pixels(0, 0) = 2.0f / static_cast<float>(width);
    pixels(1, 1) = 2.0f / static_cast<float>(height);
    pixels(0, 3) = -1.0f;
    pixels(1, 3) = -1.0f;
    FlatBatch batch(gpu);
    batch.Begin(pixels, ColourGrade::Identity(), FlatPictures::WhenGiven);
    for (Canvas* canvas : canvases) {
        ControlLooks looks;
        // A std::function, because the lambda has to call itself. It skips inactive objects just
        // as Walk does, so a control that is switched off changes no looks.
        std::function<void(GameObject&)> collect = [&](GameObject& object) {
            if (!object.activeSelf()) return;
            looks.Collect(object);
            for (const auto& child : object.children()) collect(*child);
        };
        collect(canvas->gameObject());
        CanvasDrawer drawer{gpu, batch, counts, looks};
        drawer.Walk(canvas->gameObject());
    }
    // The queued quads must be drawn while the blend and depth settings above still hold.
    batch.Flush();
    // glClear obeys the depth mask too: left off, a later depth clear would do nothing.
    glDepthMask(GL_TRUE);
}

}  // namespace runtime::desktop
