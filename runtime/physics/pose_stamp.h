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
    // The same answer read through the transforms stamped, without finding the node: only
    // while `structure` is the one stamped (any reparenting or destruction moves it), and
    // only to say "unchanged" (false: ask Changed).
    bool Stands(unsigned long long structure) const;
    // Whether the stamp was taken at `structure` (a structure version of an engine).
    bool Current(unsigned long long structure) const { return structure != 0 && structure == structure_ && !levels_.empty(); }
    // Marks the stamped transforms watched (see Transform): any later change to their local
    // poses shows in the engine's count of watched moves.
    void Watch() const;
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
