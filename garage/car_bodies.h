#pragma once
// Whoever holds each car's body object (the tuning shop): the spoilers take their paint
// from the body of the car they belong to.
#include <vector>

#include "platform/engine.h"

class CarBodies {
public:
    virtual ~CarBodies() = default;
    // One entry per car, in car order; an entry may be missing.
    virtual const std::vector<Ref<GameObject>>& CarBodyObjects() const = 0;
};
