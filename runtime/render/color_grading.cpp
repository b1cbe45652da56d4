/*
 * Registers the colour grading settings by name for generic access; the grading itself is not done
 * here.
 */
#include "platform/color_grading.h"

#include "runtime/ui/describe.h"

void ColorGrading::Describe(TypeBuilder<ColorGrading>& t) {
    runtime::DescribeEnabled(t);
    t.Field("saturation", &ColorGrading::saturation);
    t.Field("contrast", &ColorGrading::contrast);
    t.Field("brightness", &ColorGrading::brightness);
    t.Field("tint", &ColorGrading::tint);
}
