#pragma once
// Parallel scene lists: every list a class marks as covering a family ("car") must have an
// entry for each member that the family's counting list holds (Menumanager.Cars).
#include <string>
#include <vector>

#include "runtime/content/check.h"

namespace runtime {

void CheckParallelLists(const CheckedScene& scene, std::vector<std::string>& errors);

}  // namespace runtime
