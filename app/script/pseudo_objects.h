#pragma once
// The pseudo-objects of script target expressions: `Time.x` (the clock) and `Scene.x` (the
// active scene), which name no object in the scene.
#include <functional>
#include <string>

#include "app/script/value_text.h"

namespace runtime {
class Engine;
}

namespace app::script {

struct PseudoAccessor {
    std::function<Reading()> get;
    std::function<void(const std::string& text, bool quoted)> set;  // empty: read-only
};

// `head` is "Time" or "Scene"; throws ScriptError naming the fields it has.
PseudoAccessor PseudoField(runtime::Engine& engine, const std::string& head, const std::string& field);

}  // namespace app::script
