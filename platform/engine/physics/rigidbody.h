#pragma once
// A body moved by the physics step. Its fields are the body's state as of the last step;
// assigning one (velocity, isKinematic, mass, ...) takes effect at the next step, and a
// transform moved by game code teleports the body there.
#include <memory>

#include "platform/engine/object.h"

namespace runtime {
struct BodyRecord;
class PhysicsAccess;
}  // namespace runtime

enum class ForceMode {
    Force,           // newtons, over the step
    Acceleration,    // m/s², over the step, mass ignored
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

// Freezes along world axes; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass = 1.0f;               // kg
    float drag = 0.0f;               // 1/s: linear velocity decays as exp(-drag·t)
    float angularDrag = 0.05f;       // 1/s, the same for spin
    bool useGravity = true;
    // Moved only by game code (MovePosition, its transform); pushes dynamic bodies.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 velocity;                // m/s, world
    Vector3 angularVelocity;         // rad/s, world
    // Local offset from the object's origin, metres. A car wants it low.
    Vector3 centerOfMass;

    static void Describe(TypeBuilder<Rigidbody>& t);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);  // N·m (or its modes)
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // Kinematic bodies travel there over the next step (pushing what is in the way);
    // dynamic ones are placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Pose of the body, as of the last step (or the transform before the first).
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;
    // m/s of the body's material at a world point.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    // Whether a physics world simulates this body now.
    bool simulated() const { return record_ != nullptr; }
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class runtime::PhysicsAccess;
    runtime::BodyRecord* record_ = nullptr;
    std::weak_ptr<void> world_;
    // Forces gathered since the last step, world frame.
    Vector3 pendingForce_;
    Vector3 pendingTorque_;
    bool hasPendingMove_ = false;
    Vector3 movePosition_;
    bool hasPendingTurn_ = false;
    Quaternion moveRotation_;
};
