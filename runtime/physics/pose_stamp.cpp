/*
 * Remembers the local poses along a transform chain and compares them with the live ones, so a
 * caller can skip a node that has not moved. Changed stamps anew whenever it reports a difference,
 * so one move is reported once. Stands and Watch only read the stamp.
 */
#include "runtime/physics/pose_stamp.h"

#include "runtime/core/engine.h"

namespace runtime {

namespace {
// Exact, with no tolerance: the smallest drift counts as a move, and a NaN always does.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

bool PoseStamp::Changed(const Transform& node, const Transform* top, unsigned long long structure) {
    if (structure != structure_ || levels_.empty()) {
        Stamp(node, top, structure);
        return true;
    }
    size_t i = 0;
    for (const Transform* t = &node; t != nullptr && t != top; t = t->parent(), ++i) {
        if (i >= levels_.size()) break;
        const Level& level = levels_[i];
        if (level.transform != t || !Same(level.position, t->localPosition()) || !(level.rotation == t->localRotation()) ||
            !Same(level.scale, t->localScale())) {
            Stamp(node, top, structure);
            return true;
        }
    }
    return false;
}

bool PoseStamp::Stands(unsigned long long structure) const {
    // This test must come before the loop: the stamped pointers may be followed only while no
    // transform has been destroyed.
    if (structure == 0 || structure != structure_ || levels_.empty()) return false;
    for (const Level& level : levels_) {
        const Transform* t = level.transform;
        // The null level of an empty chain answers false, which sends the caller to Changed.
        if (t == nullptr || !Same(level.position, t->localPosition()) || !(level.rotation == t->localRotation()) ||
            !Same(level.scale, t->localScale())) {
            return false;
        }
    }
    return true;
}

void PoseStamp::Watch() const {
    for (const Level& level : levels_) {
        if (level.transform != nullptr) EngineAccess::Watch(const_cast<Transform&>(*level.transform));
    }
}

void PoseStamp::Stamp(const Transform& node, const Transform* top, unsigned long long structure) {
    levels_.clear();
    for (const Transform* t = &node; t != nullptr && t != top; t = t->parent()) {
        levels_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    }
    // An empty chain (node == top) still counts as stamped.
    if (levels_.empty()) levels_.push_back({nullptr, {}, {}, {}});
    structure_ = structure;
}

}  // namespace runtime
