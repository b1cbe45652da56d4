/*
 * Lists the plate object references by name for the type description; the component has no logic
 * of its own and only holds these references for one car.
 */
#include "garage/pelak_input.h"

void PelakInput::Describe(TypeBuilder<PelakInput>& t) {
    t.Field("DefultPelak", &PelakInput::DefultPelak);
    t.Field("CustomPelak", &PelakInput::CustomPelak);
    t.Field("FCustomCity", &PelakInput::FCustomCity);
    t.Field("FCustomNum1", &PelakInput::FCustomNum1);
    t.Field("FCustomChar", &PelakInput::FCustomChar);
    t.Field("FCustomNum2", &PelakInput::FCustomNum2);
    t.Field("RCustomCity", &PelakInput::RCustomCity);
    t.Field("RCustomNum1", &PelakInput::RCustomNum1);
    t.Field("RCustomChar", &PelakInput::RCustomChar);
    t.Field("RCustomNum2", &PelakInput::RCustomNum2);
}
