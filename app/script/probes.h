#pragma once
// The values `print` and `expect` can name, besides target expressions:
//   prefs int|float|string KEY    prefs has KEY
//   secure KEY                    secure has KEY
//   text OBJ                      the first text, input field or 3D text on OBJ or below it
//   active OBJ  visible OBJ       the object's own flag / active in the hierarchy
//   count tag TAG                 active objects with that tag
#include <string>
#include <vector>

#include "app/script/commands.h"

namespace app::script {

// Words the probe at args[at] takes; throws ScriptError when its shape is wrong.
size_t ProbeLength(const std::vector<Token>& args, size_t at);
Reading ReadProbe(Context& context, const std::vector<Token>& args, size_t at);
// The probe's words as `print` names them.
std::string ProbeName(const std::vector<Token>& args, size_t at);

}  // namespace app::script
