#include "runtime/vehicle/vehicle_sim.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "runtime/physics/convert.h"
#include "runtime/physics/physics_access.h"
#include "runtime/physics/physics_world.h"

namespace runtime {

namespace {
constexpr float kDegrees = 57.2957795f;

// Wheel rays see solid things other than the car itself, in whichever world the car is in
// now (a scene change moves it into a new one).
class CarRaycaster : public btVehicleRaycaster {
public:
    CarRaycaster(std::weak_ptr<PhysicsWorld> world, const btCollisionObject* self) : world_(std::move(world)), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        auto world = world_.lock();
        btDiscreteDynamicsWorld* bullet = world ? world->bullet() : nullptr;
        if (bullet == nullptr) return nullptr;
        struct Solid : btCollisionWorld::ClosestRayResultCallback {
            Solid(const btVector3& a, const btVector3& b, const btCollisionObject* self)
                : ClosestRayResultCallback(a, b), self(self) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (object == self || !object->hasContactResponse()) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject* self;
        } callback(from, to, self_);
        // The default sub-simplex cast loses centimetres against large boxes (a city's ground).
        callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        bullet->rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        const btRigidBody* hit = btRigidBody::upcast(callback.m_collisionObject);
        if (hit == nullptr) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btRigidBody*>(hit);
    }

private:
    std::weak_ptr<PhysicsWorld> world_;
    const btCollisionObject* self_;
};

}  // namespace

// The vehicle with the ray caster it needs, as one action the body's record owns.
class CarAction : public btActionInterface {
public:
    CarAction(std::weak_ptr<PhysicsWorld> world, btRigidBody* chassis)
        : raycaster(std::move(world), chassis), vehicle(tuning, chassis, &raycaster) {}
    void updateAction(btCollisionWorld* world, btScalar dt) override {
        // Actions run after Bullet has moved the bodies, and the vehicle's impulses (the
        // springs' push above all) land in the velocity only for the next step: taken here,
        // it is the velocity the car has just moved with.
        movedWith = vehicle.getRigidBody()->getLinearVelocity();
        vehicle.updateAction(world, dt);
    }
    void debugDraw(btIDebugDraw*) override {}

    btVector3 movedWith{0, 0, 0};

    CarRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    btRaycastVehicle vehicle;
};

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

btRaycastVehicle* VehicleSim::Ensure() {
    Rigidbody* body = car_.body.get();
    BodyRecord* record = body ? PhysicsAccess::Record(*body) : nullptr;
    if (record == nullptr || record->rigid() == nullptr) {
        vehicle_ = nullptr;
        return nullptr;
    }
    if (vehicle_ != nullptr && record == record_ && !action_.expired()) return vehicle_;
    auto world = std::static_pointer_cast<PhysicsWorld>(PhysicsAccess::World(*body).lock());
    if (!world) return nullptr;
    btRigidBody* chassis = record->rigid();
    auto action = std::make_shared<CarAction>(world, chassis);
    action->vehicle.setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
    for (size_t i = 0; i < car_.wheels.size(); ++i) {
        const VehicleWheel& wheel = car_.wheels[i];
        // The axle points left so that a positive engine force drives toward +z.
        action->vehicle.addWheel(ToBt(wheel.position - body->centerOfMass), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                 wheel.suspensionDistance, wheel.radius, action->tuning, i < 2);
        // Bullet leaves a new wheel's ray result unset until the world's first step casts it,
        // yet the drawn wheels are placed from it before that step: the wheel hangs at rest.
        btWheelInfo& added = action->vehicle.getWheelInfo(action->vehicle.getNumWheels() - 1);
        added.m_raycastInfo = btWheelInfo::RaycastInfo{};
        added.m_raycastInfo.m_suspensionLength = added.getSuspensionRestLength();
        added.m_skidInfo = 1.0f;
        added.m_wheelsSuspensionForce = 0.0f;
        added.m_suspensionRelativeVelocity = 0.0f;
        added.m_clippedInvContactDotSuspension = 1.0f;
        action->vehicle.updateWheelTransform(action->vehicle.getNumWheels() - 1, false);
    }
    // A parked chassis must not fall asleep under a car that is about to drive off.
    chassis->setActivationState(DISABLE_DEACTIVATION);
    world->AddAction(*record, action);
    action_ = action;
    carAction_ = action.get();
    vehicle_ = &action->vehicle;
    record_ = record;
    return vehicle_;
}

void VehicleSim::Step(float dt) {
    btRaycastVehicle* vehicle = Ensure();
    if (vehicle == nullptr) return;
    const auto settings = VehicleSettings::Global();
    const auto preset = VehicleSettings::PresetOf(settings ? settings->handling : VehicleSettings::Handling::Racing);
    ReadOutputs(*vehicle, dt);
    Tune(*vehicle, preset);
    Drive(*vehicle, preset, dt);
    Assist(preset, dt);
    PlaceVisuals(*vehicle);
}

void VehicleSim::ReadOutputs(btRaycastVehicle& vehicle, float dt) {
    Rigidbody& body = *car_.body;
    const btRigidBody* chassis = vehicle.getRigidBody();
    car_.speedKmh = (action_.expired() ? body.velocity : FromBt(carAction_->movedWith)).magnitude() * 3.6f;
    // The springs' push the velocity carries into the next step: at rest it is g × step
    // upward, which the step's gravity takes away again.
    btVector3 lift(0, 0, 0);
    const float inverseMass = body.isKinematic ? 0.0f : chassis->getInvMass();
    for (int i = 0; i < vehicle.getNumWheels(); ++i) {
        const btWheelInfo& info = vehicle.getWheelInfo(i);
        if (!info.m_raycastInfo.m_isInContact) continue;
        const float force = std::min(info.m_wheelsSuspensionForce, info.m_maxSuspensionForce);
        lift += info.m_raycastInfo.m_contactNormalWS * (force * dt * inverseMass);
    }
    lift_ = FromBt(lift);
    bool drifting = false;
    const int count = std::min<int>(vehicle.getNumWheels(), static_cast<int>(car_.wheels.size()));
    for (int i = 0; i < count; ++i) {
        const btWheelInfo& info = vehicle.getWheelInfo(i);
        VehicleWheel& wheel = car_.wheels[static_cast<size_t>(i)];
        wheel.grounded = info.m_raycastInfo.m_isInContact;
        wheel.grip = wheel.grounded ? info.m_skidInfo : 1.0f;
        wheel.sideSlip = 0.0f;
        if (!wheel.grounded) continue;
        const btVector3 at = info.m_raycastInfo.m_contactPointWS;
        const btVector3 velocity = chassis->getVelocityInLocalPoint(at - chassis->getCenterOfMassPosition());
        const btVector3 axle = info.m_worldTransform.getBasis().getColumn(0).normalized();
        const btVector3 normal = info.m_raycastInfo.m_contactNormalWS;
        const float side = std::fabs(velocity.dot(axle));
        const float along = std::fabs(velocity.dot(normal.cross(axle).normalized()));
        wheel.sideSlip = std::atan2(side, along) * kDegrees;
        if (i >= 2 && wheel.sideSlip > VehicleController::kDriftSlipDegrees && side > VehicleController::kDriftSideSpeed) {
            drifting = true;
        }
    }
    car_.isDrifting = drifting && car_.speedKmh > VehicleController::kDriftMinimumKmh;
}

void VehicleSim::Tune(btRaycastVehicle& vehicle, const VehicleSettings::Preset& preset) {
    Rigidbody& body = *car_.body;
    const float mass = std::max(body.mass, 1.0f);
    const float weight = mass * std::fabs(Physics::gravity().y);
    const int count = std::min<int>(vehicle.getNumWheels(), static_cast<int>(car_.wheels.size()));
    for (int i = 0; i < count; ++i) {
        const VehicleWheel& wheel = car_.wheels[static_cast<size_t>(i)];
        btWheelInfo& info = vehicle.getWheelInfo(i);
        const bool front = i < 2;
        info.m_chassisConnectionPointCS = ToBt(wheel.position - body.centerOfMass);
        // The ray reaches only to the rest point, so the rest length is how far the wheel
        // hangs below its mount: the target position moves it, and the car's height with it.
        const float travel = std::max(0.01f, wheel.suspensionDistance);
        info.m_suspensionRestLength1 = (1.0f - Clamp01(wheel.spring.targetPosition)) * travel + 0.005f;
        info.m_maxSuspensionTravelCm = info.m_suspensionRestLength1 * 100.0f;
        info.m_wheelsRadius = std::max(0.05f, wheel.radius);
        // Bullet's spring and damper act per kilogram of chassis.
        info.m_suspensionStiffness = wheel.spring.strength / mass;
        info.m_wheelsDampingCompression = wheel.spring.damper / mass;
        info.m_wheelsDampingRelaxation = wheel.spring.damper / mass;
        // Its 6000 N default would let a heavy car sink to the stops.
        info.m_maxSuspensionForce = weight * 3.0f;
        float grip = front ? preset.frontGrip : preset.rearGrip;
        if (!front && car_.handbrakeInput && car_.canControl) grip *= preset.handbrakeGrip;
        info.m_frictionSlip = grip;
        info.m_rollInfluence = 0.1f;  // keeps the raycast car from rolling over in a hard turn
    }
}

void VehicleSim::Drive(btRaycastVehicle& vehicle, const VehicleSettings::Preset& preset, float dt) {
    Rigidbody& body = *car_.body;
    VehicleController& car = car_;
    const float mass = std::max(body.mass, 1.0f);
    const Vector3 forward = body.transform().forward();
    const float forwardSpeed = Vector3::Dot(body.velocity, forward);  // m/s
    const float speed = body.velocity.magnitude();
    const float forwardKmh = forwardSpeed * 3.6f;

    const bool control = car.canControl;
    float throttle = control ? Clamp01(car.throttleInput) : 0.0f;
    float brake = control ? Clamp01(car.brakeInput) : 1.0f;  // a car out of the player's hands stays put
    const bool handbrake = control && car.handbrakeInput;
    if (!car.engineRunning) throttle = 0.0f;

    // The gearbox shifts itself; each shift is the controller's timed sequence. Reverse is
    // a gear like the others: the brake held at a standstill shifts into it, the throttle
    // from a standstill shifts back into first.
    const int gears = std::max(1, car.gearCount);
    auto gearTop = [&](int gear) { return car.topSpeedKmh * static_cast<float>(gear + 1) / static_cast<float>(gears); };
    const bool standstill = std::fabs(forwardSpeed) < 0.5f;
    const bool driving = control && car.engineRunning;
    if (!car.changingGear && car.isActiveAndEnabled()) {
        if (car.currentGear < 0) {
            if (driving && throttle > 0.0f && forwardSpeed > -0.5f) car.StartGearChange(0);
        } else if (driving && standstill && brake > 0.0f && throttle == 0.0f) {
            car.StartGearChange(-1);
        } else if (car.currentGear < gears - 1 && forwardKmh > 0.95f * gearTop(car.currentGear)) {
            car.StartGearChange(car.currentGear + 1);
        } else if (car.currentGear > 0 && forwardKmh < 0.5f * gearTop(car.currentGear - 1)) {
            car.StartGearChange(car.currentGear - 1);
        }
    }
    float drive = 0.0f;
    if (car.currentGear < 0 && driving) {
        // In reverse the pedals swap roles: the brake backs the car up (no faster than first
        // gear's top, so a damage cap holds here too) and the throttle stops it.
        if (!car.changingGear && -forwardKmh < gearTop(0)) drive = -car.reverseForce * brake;
        brake = throttle;
        throttle = 0.0f;
    }
    if (throttle > 0.0f && !car.changingGear && car.speedKmh < car.topSpeedKmh) {
        const float gearShare = 1.0f - 0.1f * static_cast<float>(std::max(0, car.currentGear));
        drive = throttle * car.maxEngineForce * gearShare;
    }

    const float gain = preset.assistGain;
    float slideDrive = 0.0f;
    for (int i = 0; i < vehicle.getNumWheels() && i < 4; ++i) {
        const VehicleWheel& wheel = car.wheels[static_cast<size_t>(i)];
        const bool rear = i >= 2;
        float force = rear ? drive * 0.5f : 0.0f;  // rear-wheel drive
        if (rear && car.traction.enabled && drive > 0.0f) {
            force *= std::max(0.0f, 1.0f - Clamp01(car.traction.strength * gain) * (1.0f - wheel.grip));
        }
        // Bullet's brake is the most impulse a wheel may spend stopping itself in a step.
        float stop = brake * car.brakeForce * 0.25f * dt;
        if (car.abs.enabled && stop > 0.0f && 1.0f - wheel.grip > car.abs.threshold) stop *= 0.3f;
        if (rear && handbrake) {
            force = 0.0f;
            stop = car.handbrakeForce * 0.5f * dt;
        }
        if (!car.engineRunning && !control) stop = std::max(stop, car.brakeForce * 0.25f * dt);
        // Bullet takes a sliding wheel's drive away with its grip; a tyre spinning on the
        // asphalt still pushes, and drift handling gives that push back to hold a power slide.
        if (rear && preset.holdsDrift && force > 0.0f && wheel.grounded) slideDrive += force * (1.0f - wheel.grip);
        vehicle.applyEngineForce(force, i);
        vehicle.setBrake(stop, i);
    }

    if (slideDrive > 0.0f) body.AddForce(forward * slideDrive);

    // Steering turns toward its target at steerSpeed, less of it the faster the car goes.
    const float reach = car.maxSteerAngle * (1.0f - 0.5f * Clamp01(car.speedKmh / std::max(1.0f, car.topSpeedKmh)));
    const float target = (control ? std::clamp(car.steerInput, -1.0f, 1.0f) : 0.0f) * reach;
    const float turn = car.steerSpeed * dt;
    car.steerAngle_ += std::clamp(target - car.steerAngle_, -turn, turn);
    vehicle.setSteeringValue(car.steerAngle_ / kDegrees, 0);
    vehicle.setSteeringValue(car.steerAngle_ / kDegrees, 1);

    // Air drag and rolling resistance, which Bullet has none of.
    if (speed > 0.1f) {
        const bool grounded = std::any_of(car.wheels.begin(), car.wheels.end(), [](const auto& w) { return w.grounded; });
        const float resist = car.dragCoefficient * speed * speed +
                             (grounded ? car.rollingResistance * mass * std::fabs(Physics::gravity().y) : 0.0f);
        body.AddForce(body.velocity * (-resist / speed));
    }
    // The cap holds the motion the next step starts with; the springs' push is left as it
    // was, or a car held to a crawl by the damage caps would sag on its springs.
    const Vector3 motion = body.velocity - lift_;
    const float motionKmh = motion.magnitude() * 3.6f;
    if (motionKmh > car.topSpeedKmh && motionKmh > 0.0f) {
        body.velocity = motion * (car.topSpeedKmh / motionKmh) + lift_;
    }
}

void VehicleSim::Assist(const VehicleSettings::Preset& preset, float dt) {
    VehicleController& car = car_;
    Rigidbody& body = *car.body;
    const Transform& t = body.transform();
    const Vector3 up = t.up(), right = t.right(), forward = t.forward();
    const float along = Vector3::Dot(body.velocity, forward);
    const float side = Vector3::Dot(body.velocity, right);
    // How fast the path itself turns: the heading of the motion, step to step.
    const float heading = std::atan2(body.velocity.x, body.velocity.z);
    float pathYaw = 0.0f;
    if (headingKnown_) pathYaw = std::remainder(heading - lastHeading_, 6.2831853f) / std::max(dt, 1e-4f);
    lastHeading_ = heading;
    headingKnown_ = true;
    const bool grounded = std::count_if(car.wheels.begin(), car.wheels.end(), [](const auto& w) { return w.grounded; }) >= 3;
    if (!grounded || car.speedKmh < 5.0f) {
        headingKnown_ = false;
        return;
    }
    const float slip = std::atan2(std::fabs(side), std::fabs(along));  // rad
    const float yaw = Vector3::Dot(body.angularVelocity, up);  // rad/s, positive turning right
    const float wheelbase = std::max(0.5f, std::fabs(car.wheels[0].position.z - car.wheels[2].position.z));
    const float wanted = along * std::tan(car.steerAngle_ / kDegrees) / wheelbase;
    const float gain = preset.assistGain;

    float yawChange = 0.0f;
    if (car.stability.enabled && slip > car.stability.threshold) {
        const float share = Clamp01(car.stability.strength * gain * dt / 0.1f);
        if (preset.holdsDrift && car.throttleInput > 0.0f && car.canControl) {
            // Drift handling on the power: the car's rotation is kept with its path's, so the
            // slip it has reached neither grows into a spin nor dies away; off the throttle
            // the car straightens.
            yawChange += (pathYaw - yaw) * share;
            // and the tyres' scrub at that angle is paid for by the throttle, so a held slide
            // keeps its pace.
            const float speed = body.velocity.magnitude();
            const float pay = 0.5f * Clamp01(car.throttleInput) * car.maxEngineForce * std::sin(slip);
            if (speed > 1.0f) body.AddForce(body.velocity * (pay / speed));
        } else {
            // Otherwise it only ever takes rotation away: a spin beyond what the steering
            // asks for, or against it, is turned back toward the steering's yaw rate (or none).
            const float target = yaw * wanted > 0.0f ? wanted : 0.0f;
            if (std::fabs(yaw) > std::fabs(target)) yawChange += (target - yaw) * share;
        }
    }
    if (car.steeringAssist.enabled) {
        if (std::fabs(yaw) > std::fabs(wanted)) {
            yawChange += (wanted - yaw) * Clamp01(car.steeringAssist.angularStrength * gain * dt / 0.5f);
        }
        const float speed = body.velocity.magnitude();
        const Vector3 turned = body.velocity - right * side * Clamp01(car.steeringAssist.linearStrength * gain * dt / 0.5f);
        if (turned.magnitude() > 1e-3f) body.velocity = turned.normalized() * speed;
    }
    // The drift preset's catch: past its slip the spin is damped away within about 0.2 s.
    if (preset.slideHold > 0.0f && slip * kDegrees > preset.slideHold) yawChange -= (yaw - pathYaw) * Clamp01(dt / 0.2f);
    if (yawChange != 0.0f) body.angularVelocity = body.angularVelocity + up * yawChange;
}

void VehicleSim::PlaceVisuals(btRaycastVehicle& vehicle) {
    for (int i = 0; i < vehicle.getNumWheels() && i < 4; ++i) {
        VehicleWheel& wheel = car_.wheels[static_cast<size_t>(i)];
        GameObject* visual = wheel.visual.get();
        if (visual == nullptr) continue;
        const btTransform& pose = vehicle.getWheelInfo(i).m_worldTransform;
        // Camber tilts the top of each wheel toward the car's middle. Bullet's wheel frame
        // has its axle pointing left, so a left wheel leans in by turning the negative way
        // about its forward axis and a right wheel the positive way.
        const float camber = i < 2 ? car_.frontCamber : car_.rearCamber;
        const float sign = (i % 2 == 0) ? -1.0f : 1.0f;  // left wheels, then right
        const Quaternion tilt = Quaternion::AngleAxis(camber * sign, Vector3::forward());
        visual->transform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()) * tilt);
    }
}

}  // namespace runtime
