#pragma once
// What `torvel check` asks of the tuning shop's scene lists beyond equal lengths: each car's
// rim sets have prices and lock overlays, the defaults the refresh writes point at items the
// lists hold, the spoiler family has all its positions, the sounds it plays exist, and
// nothing is free.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace garage {

// One message per gap, for every SportiManager on or below the roots (inactive ones too),
// such as `SportiManager on "TuningShop": car 29 has 3 rim sets; it owns set 12 from the start`.
std::vector<std::string> ShopListGaps(const std::vector<std::shared_ptr<GameObject>>& roots);

}  // namespace garage
