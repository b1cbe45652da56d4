#pragma once
// The local poses of a transform and its ancestors as they stood when stamped. A collider's
// pose (in the world, or within its body) changes only when one of these does or the
// hierarchy above it changes, so comparing them tells a still collider from a moved one
// without composing its world pose every step.
#include <vector>

#include "platform/engine/object.h"

namespace runtime {

class PoseStamp {
public:
    // Whether the chain from `node` up to `top` (excluded; null: the root) differs from the
    // one stamped, or `structure` (the engine's structure version) moved on. Stamps anew.
    bool Changed(const Transform& node, const Transform* top, unsigned long long structure);
    void Clear() { levels_.clear(); structure_ = 0; }

private:
    struct Level {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    void Stamp(const Transform& node, const Transform* top, unsigned long long structure);

    std::vector<Level> levels_;
    unsigned long long structure_ = 0;
};

}  // namespace runtime
