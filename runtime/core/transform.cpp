// World poses are derived from the local ones up the parent chain, and kept until one changes.
#include <sstream>

#include "runtime/core/engine.h"

using runtime::EngineAccess;

namespace {
GameObject* OwnerOf(const Transform& transform) {
    return EngineAccess::Owner(const_cast<Transform&>(transform));
}
// Divides axis by axis and gives 0 where the divisor is 0. SetParent uses it to turn a world scale
// into a local one, so a parent flattened on one axis yields a local scale of 0 there instead of
// an infinity.
Vector3 Divide(const Vector3& a, const Vector3& b) {
    auto safe = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return Vector3(safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z));
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* owner = OwnerOf(*this);
    if (owner == nullptr || EngineAccess::Parent(*owner) == nullptr) return nullptr;
    return &EngineAccess::Parent(*owner)->transform();
}

// A child with no fresh bits ends the descent. Filling a cache further down goes through that
// child's own WorldMatrix, WorldRotation or WorldScale and sets a bit there, so a child with none
// has no fresh descendants to clear.
void Transform::ForgetWorld() const {
    fresh_ = 0;
    if (GameObject* owner = OwnerOf(*this)) {
        for (const auto& child : owner->children_) {
            if (child->transform_ != nullptr && child->transform_->fresh_ != 0) child->transform_->ForgetWorld();
        }
    }
}

// Each cached value has its own bit in fresh_, so only what is asked for gets computed. The call
// climbs to the nearest ancestor whose matrix is still fresh and fills the caches on the way back
// down.
const Matrix4x4& Transform::WorldMatrix() const {
    if ((fresh_ & kWorldMatrix) == 0) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (const Transform* up = parent()) worldMatrix_ = up->WorldMatrix() * local;
        else worldMatrix_ = local;
        fresh_ |= kWorldMatrix;
    }
    return worldMatrix_;
}

const Quaternion& Transform::WorldRotation() const {
    if ((fresh_ & kWorldRotation) == 0) {
        if (const Transform* up = parent()) worldRotation_ = up->WorldRotation() * localRotation_;
        else worldRotation_ = localRotation_;
        fresh_ |= kWorldRotation;
    }
    return worldRotation_;
}

// Scales multiply axis by axis and rotation is left out: a parent of (2, 1, 1) over a child of (3,
// 1, 1) gives (6, 1, 1), however the child is turned.
const Vector3& Transform::WorldScale() const {
    if ((fresh_ & kWorldScale) == 0) {
        if (const Transform* up = parent()) worldScale_ = Vector3::Scale(up->WorldScale(), localScale_);
        else worldScale_ = localScale_;
        fresh_ |= kWorldScale;
    }
    return worldScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

Matrix4x4 Transform::worldToLocalMatrix() const {
    if ((fresh_ & kWorldInverse) == 0) {
        worldInverse_ = WorldMatrix().inverse();
        fresh_ |= kWorldInverse;
    }
    return worldInverse_;
}

// Needs the parent's matrix but not this transform's own, since its rotation and scale do not move
// its origin. Without a parent the local position is the answer as it stands.
Vector3 Transform::position() const {
    if ((fresh_ & kWorldPosition) == 0) {
        if (const Transform* up = parent()) worldPosition_ = up->WorldMatrix().MultiplyPoint3x4(localPosition_);
        else worldPosition_ = localPosition_;
        fresh_ |= kWorldPosition;
    }
    return worldPosition_;
}

Quaternion Transform::rotation() const { return WorldRotation(); }

Vector3 Transform::lossyScale() const { return WorldScale(); }

// Only local values are stored, so a world position first goes through the parent's inverse
// matrix. Under an unturned, unscaled parent at (10, 0, 0), a value of (12, 0, 0) is stored as (2,
// 0, 0).
void Transform::set_position(const Vector3& value) {
    if (const Transform* up = parent()) {
        localPosition_ = up->worldToLocalMatrix().MultiplyPoint3x4(value);
    } else {
        localPosition_ = value;
    }
    Moved();
}

void Transform::set_rotation(const Quaternion& value) {
    if (const Transform* up = parent()) {
        // World rotation is parent times local, so the parent's inverse has to stand on the left
        // to solve for the local one.
        localRotation_ = Quaternion::Inverse(up->rotation()) * value;
    } else {
        localRotation_ = value;
    }
    Moved();
}

void Transform::SetPositionAndRotation(const Vector3& newPosition, const Quaternion& newRotation) {
    set_position(newPosition);
    set_rotation(newRotation);
}

Vector3 Transform::TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, bool relativeToSelf) {
    set_position(position() + (relativeToSelf ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToSelf) {
    const Quaternion turn = Quaternion::Euler(eulers);
    if (relativeToSelf) {
        // Multiplying on the right turns about the transform's own axes; the other branch
        // multiplies the world rotation on the left, which turns about the world's.
        localRotation_ = localRotation_ * turn;
        Moved();
    } else {
        set_rotation(turn * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // The offset from the pivot is turned and added back: half a turn about the y axis through (1,
    // 0, 0) takes (2, 0, 0) to the origin. The same turn is then applied to the rotation, so the
    // object keeps its side towards the pivot.
    set_position(point + turn * (position() - point));
    set_rotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // Within about a millionth of a unit there is no usable direction, so the rotation is kept.
    if (direction.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(direction, worldUp));
}

// Relinks the object under the end of the new parent's children, or as a root when newParent is
// null, then solves the local values again if the world pose is to stay. Asking for the parent it
// already has changes nothing, not even its place among its siblings.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* owner = OwnerOf(*this);
    if (owner == nullptr) return;
    GameObject* target = newParent ? OwnerOf(*newParent) : nullptr;
    if (target == EngineAccess::Parent(*owner)) return;
    // The walk starts at the target itself, so an object cannot become its own parent either. A
    // loop here would make every climb up the parent chain endless.
    for (GameObject* up = target; up != nullptr; up = EngineAccess::Parent(*up)) {
        if (up == owner) {
            Debug::LogError("Cannot parent \"" + owner->name + "\" under its own descendant");
            return;
        }
    }
    // Read while the old parent is still linked; after the relink the same calls would answer for
    // the new chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = owner->activeInHierarchy();
    auto* engine = runtime::Engine::TryCurrent();
    const bool wasSurvivor = engine && engine->IsSurvivor(*owner);

    // The list erased from below may hold the last other reference, so this one keeps the object
    // alive until it is linked again.
    auto keep = std::static_pointer_cast<GameObject>(owner->shared_from_this());
    if (GameObject* old = EngineAccess::Parent(*owner)) {
        std::erase_if(EngineAccess::Children(*old), [&](const auto& child) { return child.get() == owner; });
    } else if (engine) {
        engine->RemoveRoot(*owner);
    }
    EngineAccess::Parent(*owner) = target;
    // The reads above filled the caches from the old chain, here and possibly in descendants.
    ForgetWorld();
    if (target != nullptr) {
        EngineAccess::Children(*target).push_back(keep);
    } else if (engine) {
        engine->AddRoot(keep);
        // The mark was read before the unlinking and is put back only when the object ends up as a
        // root.
        if (wasSurvivor) engine->MarkSurvivor(*owner);
    }
    if (engine) engine->TouchStructure();

    if (worldPositionStays) {
        set_position(worldPosition);
        set_rotation(worldRotation);
        // A world scale of 6 under a parent scale of 2 leaves a local scale of 3.
        if (const Transform* up = parent()) localScale_ = Divide(worldScale, up->lossyScale());
        else localScale_ = worldScale;
        Moved();
    }
    if (engine && wasActive != owner->activeInHierarchy()) engine->OnActiveChanged(*owner);
}

int Transform::childCount() const {
    GameObject* owner = OwnerOf(*this);
    return owner ? static_cast<int>(EngineAccess::Children(*owner).size()) : 0;
}

Transform& Transform::GetChild(int index) const {
    GameObject* owner = OwnerOf(*this);
    if (owner == nullptr || index < 0 || index >= childCount()) {
        throw std::out_of_range("child index " + std::to_string(index) + " is out of range");
    }
    return EngineAccess::Children(*owner)[static_cast<size_t>(index)]->transform();
}

// Goes down one level per segment and skips empty ones, so "a//b/" means "a/b" and an empty path
// returns this transform. The first child with a matching name is taken without backtracking: if
// only the second of two children named "a" has a "b", "a/b" finds nothing.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::stringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/')) {
        if (segment.empty()) continue;
        GameObject* owner = OwnerOf(*current);
        const Transform* next = nullptr;
        for (auto& child : EngineAccess::Children(*owner)) {
            if (child->name == segment) {
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::root() const {
    const Transform* current = this;
    while (const Transform* up = current->parent()) current = up;
    return const_cast<Transform&>(*current);
}

// A transform counts as a child of itself, since the walk begins here and not at the parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* current = this; current != nullptr; current = current->parent()) {
        if (current == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject* owner = OwnerOf(*this);
    GameObject* up = owner ? EngineAccess::Parent(*owner) : nullptr;
    // Roots have no sibling list to search here, so they report 0.
    if (up == nullptr) return 0;
    auto& siblings = EngineAccess::Children(*up);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == owner) return static_cast<int>(i);
    }
    return 0;
}
