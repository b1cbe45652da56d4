#pragma once
// A car's rim sets: entry r of RimsInputs is rim set r. The tuning shop holds one per car.
#include <memory>
#include <vector>

#include "garage/rims_list.h"
#include "platform/engine.h"

class RimInput : public Behaviour {
public:
    std::vector<RimsList> RimsInputs;

    // Hides every object of every set (sets may differ in size), then shows set `set`.
    // False, with a log line and nothing changed, when the car has no such set.
    bool ShowSet(int set);
    // Gives the first mesh renderer on or below each object of set `set` the material.
    bool PaintSet(int set, const std::shared_ptr<Material>& material);

    static void Describe(TypeBuilder<RimInput>& t);

private:
    const RimsList* Set(int set) const;
};
