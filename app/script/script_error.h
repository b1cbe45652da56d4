#pragma once
#include <stdexcept>

namespace app::script {

// Bad input in a session script: an unknown command, a target that does not resolve, a
// value of the wrong type. The runner reports it with the line and exits 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace app::script
