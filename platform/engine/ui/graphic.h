#pragma once
// Visible UI widgets: texts, images and raw images under a Canvas.
#include <memory>
#include <string>

#include "platform/engine/assets.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/rect.h"

// Anything the canvas draws and the pointer can hit.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Whether pointer queries (UI raycasts) see this widget.
    bool raycastTarget = true;
    UiRect rect;

    static void Describe(TypeBuilder<Graphic>& t);

    // Where the widget lies on the screen now, in pixels.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const { return screenRect().Contains(screenPoint); }
};

class Text : public Graphic {
public:
    // Shown as stored: Persian texts are stored already shaped for display.
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;  // reference pixels
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    Alignment alignment = Alignment::UpperLeft;
    // A line wider than the widget wraps onto the next between words, or runs past its
    // edge. Scenes made before wrapping existed rely on the latter, hence the default.
    enum class HorizontalWrapMode { Wrap, Overflow };
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Overflow;

    static void Describe(TypeBuilder<Text>& t);
};

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    // Fraction shown of a filled image (progress bars, fuel gauges), kept in 0..1.
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }
    // Sliced and tiled images keep the sprite's border at its size; Filled shows the
    // fill amount from the left.
    enum class Type { Simple, Sliced, Tiled, Filled };
    Type type = Type::Simple;
    // Whether a sliced or tiled image draws its middle, or only the border (a frame).
    bool fillCenter = true;

    static void Describe(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1.0f;
};

// A texture drawn as it is (camera feeds, screenshots, advert images).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;

    static void Describe(TypeBuilder<RawImage>& t);
};
