/*
 * Registers the component's four data fields by name; it has no operations.
 */
#include "garage/rims_change.h"

void RimsChange::Describe(TypeBuilder<RimsChange>& t) {
    t.Field("RimsInput", &RimsChange::RimsInput);
    t.Field("CarID", &RimsChange::CarID);
    t.Field("rimid", &RimsChange::rimid);
    t.Field("color", &RimsChange::color);
}
