/*
 * Enters colliders into the physics world as they are enabled, takes them out again, and describes
 * their shapes as parts. OnEnable remembers the world it joined; OnDisable and the destructor
 * leave that same world, and do nothing if it has gone. The part functions only translate a
 * collider's own fields or its mesh's primitive name, without applying the transform's scale.
 */
#include "platform/engine/physics/collider.h"

#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/renderer.h"
#include "runtime/physics/physics_access.h"
#include "runtime/physics/physics_world.h"

using Part = Collider::ShapePart;

Collider::~Collider() {
    // With neither pointer set there is nothing to take out, so the world is not looked up.
    if (record_ == nullptr && joined_ == nullptr) return;
    if (auto world = std::static_pointer_cast<runtime::PhysicsWorld>(world_.lock())) world->RemoveCollider(*this);
}

Ref<Rigidbody> Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
    live_ = true;
    auto world = runtime::PhysicsWorld::Current(true);
    if (!world) return;
    world_ = world;
    world->AddCollider(*this);
}

void Collider::OnDisable() {
    live_ = false;
    if (auto world = std::static_pointer_cast<runtime::PhysicsWorld>(world_.lock())) world->RemoveCollider(*this);
}

void Collider::OnDestroy() {}

Part BoxCollider::OnlyPart() const { return Part{Part::Kind::Box, center, size}; }

// A sphere carries its radius in all three fields of `size`, as the "sphere" primitive below does
// with 0.5; a capsule uses `radius` and `height` instead.
Part SphereCollider::OnlyPart() const {
    Part part{Part::Kind::Sphere, center};
    part.size = Vector3(radius, radius, radius);
    return part;
}

Part CapsuleCollider::OnlyPart() const {
    Part part{Part::Kind::Capsule, center};
    part.radius = radius;
    part.height = height;
    part.axis = direction;
    return part;
}

// Explicit boxes win over any mesh. Otherwise `sharedMesh` is used, then the mesh of a MeshFilter
// beside it, and with no mesh at all a unit box.
std::vector<Part> MeshCollider::Parts() const {
    if (!boxes.empty()) {
        std::vector<Part> parts;
        for (const auto& box : boxes) parts.push_back(Part{Part::Kind::Box, box.center, box.size});
        return parts;
    }
    std::shared_ptr<Mesh> mesh = sharedMesh;
    if (!mesh) {
        if (auto filter = GetComponent<MeshFilter>()) mesh = filter->mesh;
    }
    const std::string primitive = mesh ? mesh->primitive : "box";
    // The primitives' sizes as drawn: unit box and sphere, 2 m tall cylinder and capsule,
    // 10 m plane; the plane is given a metre of depth below its surface.
    if (primitive == "sphere") return {Part{Part::Kind::Sphere, {}, {0.5f, 0.5f, 0.5f}}};
    if (primitive == "cylinder") return {Part{Part::Kind::Cylinder, {}, {1.0f, 2.0f, 1.0f}}};
    // A cylinder lying along x (axis 0), 0.3 wide and 1 across.
    if (primitive == "wheel") {
        Part part{Part::Kind::Cylinder, {}, {0.3f, 1.0f, 1.0f}};
        part.axis = 0;
        return {part};
    }
    if (primitive == "capsule") return {Part{Part::Kind::Capsule, {}, {1.0f, 1.0f, 1.0f}, 0.5f, 2.0f, 1}};
    // Centre -0.5 with height 1 puts the top face exactly at y = 0.
    if (primitive == "plane") return {Part{Part::Kind::Box, {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}}};
    if (primitive == "quad") return {Part{Part::Kind::Box, {}, {1.0f, 1.0f, 0.01f}}};
    // Also the answer for a primitive name not listed above.
    return {Part{Part::Kind::Box, {}, {1.0f, 1.0f, 1.0f}}};
}
