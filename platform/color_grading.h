#pragma once
// The camera's colour effect: a grade applied to everything the camera on the same object
// draws, while the component is enabled. Headless it is only state; the desktop renderer
// applies it to the finished picture.
#include "platform/engine/object.h"

class ColorGrading : public Behaviour {
public:
    // 1 leaves colours as drawn; 0 is grey, above 1 more vivid.
    float saturation = 1.25f;
    // Around mid grey; 1 leaves the picture as drawn.
    float contrast = 1.1f;
    // Added to every channel after contrast, -1..1.
    float brightness = 0.0f;
    // Multiplies the result; white leaves it as it is.
    Color tint{1.0f, 0.96f, 0.88f, 1.0f};

    static void Describe(TypeBuilder<ColorGrading>& t);
};
