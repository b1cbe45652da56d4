#pragma once
// One rim set of a car: the objects that make it up, for example one per wheel.
#include <vector>

#include "platform/engine.h"

struct RimsList {
    std::vector<Ref<GameObject>> Rims;

    static void Describe(TypeBuilder<RimsList>& t) { t.Field("Rims", &RimsList::Rims); }
};
