/*
 * Turns its object to face the car, if one is set.
 */
#include "flow/look.h"

void look::Update() {
    if (car) transform().LookAt(*car);
}

void look::Describe(TypeBuilder<look>& t) { t.Field("car", &look::car); }
