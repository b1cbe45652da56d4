#include "runtime/desktop/colour_grade.h"

#include <algorithm>

namespace runtime::desktop {

ColourGrade ColourGrade::Of(const ColorGrading* grading) {
    ColourGrade grade;
    if (!grading || !grading->isActiveAndEnabled()) return grade;
    // Saturation mixes each channel with the pixel's luminance (Rec. 709 weights); below
    // 0 it would swap hues for their opposites, which no setting means.
    const float s = std::max(grading->saturation, 0.0f);
    const float contrast = std::max(grading->contrast, 0.0f);
    const float brightness = std::clamp(grading->brightness, -1.0f, 1.0f);
    const float luminance[3] = {0.2126f, 0.7152f, 0.0722f};
    const float tint[3] = {grading->tint.r, grading->tint.g, grading->tint.b};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float saturated = (row == column ? s : 0.0f) + (1.0f - s) * luminance[column];
            grade.matrix[column * 3 + row] = tint[row] * contrast * saturated;
        }
        // Contrast pivots on mid grey; brightness shifts after it.
        grade.offset[row] = tint[row] * (0.5f - 0.5f * contrast + brightness);
    }
    return grade;
}

Color ColourGrade::Apply(Color colour) const {
    const float in[3] = {colour.r, colour.g, colour.b};
    float out[3];
    for (int row = 0; row < 3; ++row) {
        float sum = offset[row];
        for (int column = 0; column < 3; ++column) sum += matrix[column * 3 + row] * in[column];
        out[row] = std::clamp(sum, 0.0f, 1.0f);
    }
    return {out[0], out[1], out[2], colour.a};
}

}  // namespace runtime::desktop
