#pragma once
// Shared pieces of the engine components' descriptions.
#include "platform/engine/reflect.h"

namespace runtime {

// `enabled` as scenes and scripts see it; assigning runs OnEnable/OnDisable.
template <class T>
void DescribeEnabled(TypeBuilder<T>& t) {
    t.template Property<bool>("enabled", [](T& x) { return static_cast<bool>(x.enabled); },
                              [](T& x, const bool& value) { x.enabled = value; });
}

}  // namespace runtime
