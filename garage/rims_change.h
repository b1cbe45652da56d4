#pragma once
// Left over from an earlier rim layout: it holds rim data and does nothing with it. Kept
// so scenes that name it still load.
#include <memory>
#include <vector>

#include "garage/rim_input.h"
#include "platform/engine.h"

class RimsChange : public Behaviour {
public:
    std::vector<Ref<RimInput>> RimsInput;
    int CarID = 0;
    int rimid = 0;
    std::vector<std::shared_ptr<Material>> color;

    static void Describe(TypeBuilder<RimsChange>& t);
};
