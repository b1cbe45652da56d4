#pragma once
// Shapes that collide. A collider belongs to the nearest Rigidbody on its object or a
// parent; without one it is static scenery. Sizes are local and scale with the transform.
// A body re-reads its colliders' shapes every step; scenery reads its shape when enabled
// and follows its transform.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

class Rigidbody;
namespace runtime {
struct BodyRecord;
class PhysicsAccess;
}  // namespace runtime

class Collider : public Behaviour {
public:
    ~Collider() override;

    // Reports overlaps (OnTrigger...) and pushes nothing.
    bool isTrigger = false;
    float friction = 0.6f;    // Coulomb coefficient; the two sides' values multiply
    float bounciness = 0.0f;  // 0 absorbs, 1 keeps all the speed

    static void Describe(TypeBuilder<Collider>& t);

    // The body that carries it, or missing for static scenery.
    Ref<Rigidbody> attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shape kinds the runtime builds; the values are local, before the transform's scale.
    struct ShapePart {
        enum class Kind { Box, Sphere, Capsule, Cylinder } kind = Kind::Box;
        Vector3 center;
        Vector3 size{1.0f, 1.0f, 1.0f};  // box, cylinder: full extents; sphere: x = radius
        float radius = 0.5f;             // capsule
        float height = 2.0f;             // capsule, end to end
        int axis = 1;                    // capsule, cylinder: 0 x, 1 y, 2 z
    };
    virtual std::vector<ShapePart> Parts() const = 0;
    // The same parts added to the end of `out`: bodies read their shapes every step, and a
    // list they keep saves making one each time.
    virtual void AppendParts(std::vector<ShapePart>& out) const {
        for (const ShapePart& part : Parts()) out.push_back(part);
    }

private:
    friend class runtime::PhysicsAccess;
    runtime::BodyRecord* record_ = nullptr;  // static or trigger body of its own
    std::weak_ptr<void> world_;
    Rigidbody* joined_ = nullptr;            // the body whose shape includes it
    bool live_ = false;                      // between OnEnable and OnDisable
};

class BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
    static void Describe(TypeBuilder<BoxCollider>& t);
    std::vector<ShapePart> Parts() const override { return {OnlyPart()}; }
    void AppendParts(std::vector<ShapePart>& out) const override { out.push_back(OnlyPart()); }

private:
    ShapePart OnlyPart() const;
};

class SphereCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    static void Describe(TypeBuilder<SphereCollider>& t);
    std::vector<ShapePart> Parts() const override { return {OnlyPart()}; }
    void AppendParts(std::vector<ShapePart>& out) const override { out.push_back(OnlyPart()); }

private:
    ShapePart OnlyPart() const;
};

class CapsuleCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;  // end to end, including the caps
    int direction = 1;    // 0 x, 1 y, 2 z
    static void Describe(TypeBuilder<CapsuleCollider>& t);
    std::vector<ShapePart> Parts() const override { return {OnlyPart()}; }
    void AppendParts(std::vector<ShapePart>& out) const override { out.push_back(OnlyPart()); }

private:
    ShapePart OnlyPart() const;
};

// One box of a mesh collider built from boxes.
struct ColliderBox {
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
    static void Describe(TypeBuilder<ColliderBox>& t) {
        t.Field("center", &ColliderBox::center);
        t.Field("size", &ColliderBox::size);
    }
};

// Scenery from a primitive mesh (box, cylinder, sphere, plane, quad, capsule, wheel, as
// drawn) or from a list of boxes. Without either it takes its object's MeshFilter mesh.
class MeshCollider final : public Collider {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<ColliderBox> boxes;
    static void Describe(TypeBuilder<MeshCollider>& t);
    std::vector<ShapePart> Parts() const override;
};
