#pragma once
// The vehicle-physics platform as the game sees it: one controller per car, its camera
// mounts, the fixed trackside camera and the one settings asset whose handling preset the
// menus choose. With a simulated Rigidbody (a physics world in the scene) the controller
// drives a raycast car; without one its outputs (speedKmh, isDrifting, ...) are plain
// fields that tests and scripts set by hand.
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/physics.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace runtime {
class VehicleSim;
}

// A driving scene's car camera is created under this name and is left behind when the
// player returns to the garage; the garage looks it up by this name and destroys it.
inline constexpr const char* kVehicleCameraObjectName = "VehicleCamera";

// The scene's damage component, which the game provides: the car's collision handling
// reports each damaging hit to the first active one it finds, and keeps it while it lives.
class VehicleDamageReceiver {
public:
    virtual ~VehicleDamageReceiver() = default;
    // One damaging hit.
    virtual void Damaged() = 0;
    // After each hit: the car's damage-effect object, for the receiver to show.
    virtual void TakeDamageEffect(const Ref<GameObject>& effect) = 0;
};

// A wheel's suspension spring. Read it, change it and write it back.
struct JointSpring {
    float strength = 50000.0f;  // N/m
    float damper = 4500.0f;     // N·s/m
    // The spring's rest point along the travel: 0 fully extended (the car rides highest),
    // 1 fully compressed (lowest).
    float targetPosition = 0.5f;
    static void Describe(TypeBuilder<JointSpring>& t);
};

struct VehicleWheel {
    JointSpring spring;
    // Where the suspension is mounted: the wheel centre at the top of its travel, metres,
    // in the car's own frame.
    Vector3 position;
    float radius = 0.34f;               // m
    float suspensionDistance = 0.3f;    // m of travel
    Ref<GameObject> visual;             // the drawn wheel: steered, spun and cambered

    // Outputs of the last step.
    bool grounded = false;
    float sideSlip = 0.0f;  // degrees between where the wheel points and where it goes
    float grip = 1.0f;      // 1 holding; below 1 sliding (share of the force it could take)

    static void Describe(TypeBuilder<VehicleWheel>& t);
};

// Anti-lock braking: a wheel whose slide passes `threshold` (0..1 of its grip lost) has its
// brake eased for the next step, so the car still steers while braking.
struct AbsAssist {
    bool enabled = true;
    float threshold = 0.35f;
    static void Describe(TypeBuilder<AbsAssist>& t);
};
// Stability control: when the car's side slip passes `threshold` (rad) it turns the yaw
// rate toward what the steering asks for, `strength` (0..1) of the error per 0.1 s; the
// drift preset's holds the slide's angle on the throttle instead.
struct StabilityAssist {
    bool enabled = true;
    float threshold = 0.17f;
    float strength = 0.5f;
    static void Describe(TypeBuilder<StabilityAssist>& t);
};
// Steering assist: `linearStrength` (0..1) of the sideways speed turned into the heading
// per 0.5 s, `angularStrength` (0..1) of the spin beyond the steering's damped per 0.5 s.
struct SteeringAssist {
    bool enabled = false;
    float linearStrength = 0.1f;
    float angularStrength = 0.1f;
    static void Describe(TypeBuilder<SteeringAssist>& t);
};
// Traction control: a sliding driven wheel's engine force is cut by `strength` (0..1)
// times the share of grip it lost.
struct TractionAssist {
    bool enabled = true;
    float strength = 0.5f;
    static void Describe(TypeBuilder<TractionAssist>& t);
};

// A dent in the body: where it was hit, in the body's own frame, and how deep, metres.
struct BodyDent {
    Vector3 point;
    Vector3 normal;
    float depth = 0.0f;
};

// The camera mounts the chase camera's hood and wheel views attach to. The hood mount
// sways against the body's acceleration, as a camera bolted to the bonnet would, until a
// camera that wants a steady picture fixes its shake.
class HoodCameraMount : public Behaviour {
public:
    bool shakeFixed = false;
    float shakeAmount = 0.004f;  // m of sway per m/s² of the body's acceleration
    float maxShake = 0.05f;      // m
    // Called once when a camera attaches: the mount stops swaying and returns to rest.
    void FixShake();
    // Moves the mount's rest point (car's own frame), e.g. for the car's camera settings.
    void PlaceAt(const Vector3& localPosition);
    void Awake() override;
    void FixedUpdate() override;
    static void Describe(TypeBuilder<HoodCameraMount>& t);

private:
    Ref<Rigidbody> body_;
    Vector3 rest_;
    Vector3 lastVelocity_;
    bool velocityKnown_ = false;
};
class WheelCameraMount : public Behaviour {
public:
    static void Describe(TypeBuilder<WheelCameraMount>& t);
};
// A camera fixed beside the track that turns to watch `target` while `tracking` is on.
class TracksideCamera : public Behaviour {
public:
    Ref<GameObject> target;
    bool tracking = false;
    Vector3 aimOffset{0.0f, 1.0f, 0.0f};  // world, above the target's origin
    void LateUpdate() override;
    static void Describe(TypeBuilder<TracksideCamera>& t);
};
// A car's own camera settings: where its hood and wheel mounts sit, in its own frame.
class VehicleCameraSettings : public Behaviour {
public:
    Vector3 hoodPosition{0.0f, 1.1f, 0.6f};
    Vector3 wheelPosition{0.9f, 0.5f, 1.2f};
    // Places the car's mounts; the chase camera runs it when it takes the car.
    void Apply();
    static void Describe(TypeBuilder<VehicleCameraSettings>& t);
};

class VehicleController : public Behaviour {
public:
    VehicleController();
    ~VehicleController() override;

    // ---- as the game reads and writes them
    Ref<Rigidbody> body;  // the car's own, found on its object when left empty
    // Whether driving input reaches the car; the garage clears it so its cars sit still.
    bool canControl = true;
    bool engineRunning = false;
    // True while the starter turns; the switch is ignored until the engine has caught.
    bool engineStarting = false;
    float speedKmh = 0.0f;      // |velocity| × 3.6
    float topSpeedKmh = 180.0f;
    // A grounded rear wheel slides sideways at more than kDriftSlipDegrees of slip angle and
    // more than kDriftSideSpeed, with the car above kDriftMinimumKmh.
    bool isDrifting = false;
    static constexpr float kDriftSlipDegrees = 12.0f;
    static constexpr float kDriftSideSpeed = 1.5f;  // m/s
    static constexpr float kDriftMinimumKmh = 15.0f;
    AbsAssist abs;
    StabilityAssist stability;
    SteeringAssist steeringAssist;
    TractionAssist traction;
    // Set to have the body repaired; `repaired` turns true when it is whole again and
    // false at the next damaging hit.
    bool repairRequested = false;
    bool repaired = true;
    // Front-left, front-right, rear-left, rear-right.
    std::vector<VehicleWheel> wheels;
    float frontCamber = 0.0f;  // degrees, top of the wheel inward
    float rearCamber = 0.0f;
    // While set, the physics step leaves the car's body where it is, at rest.
    bool bodyAsleep = false;
    Ref<HoodCameraMount> hoodMount;
    Ref<WheelCameraMount> wheelMount;
    // What this game adds: the parking colliders, the damage effect shown at low health,
    // and the scene's damage component (a VehicleDamageReceiver), found at the first hit.
    Ref<GameObject> parkingColliders;
    Ref<GameObject> damageEffect;
    Ref<Component> damageManager;

    // ---- tuning
    float maxEngineForce = 7000.0f;  // N at the wheels in first gear
    float brakeForce = 9000.0f;      // N, all four wheels together
    float handbrakeForce = 6000.0f;  // N, rear wheels
    float reverseForce = 3000.0f;    // N
    float maxSteerAngle = 35.0f;     // degrees at standstill; half of it at top speed
    float steerSpeed = 150.0f;       // degrees per second the front wheels turn
    float dragCoefficient = 0.45f;   // N per (m/s)²: aerodynamic drag
    float rollingResistance = 0.015f;  // share of the car's weight
    int gearCount = 5;
    float gearShiftTime = 0.25f;  // s without drive while shifting
    int currentGear = 0;          // 0 is first; -1 reverse
    bool changingGear = false;
    // Collisions: an impact whose closing speed along the contact normal reaches this,
    // m/s, dents the body and counts as one damaging hit.
    bool bodyDamage = true;
    float minimumCollisionForce = 5.0f;
    Ref<GameObject> bodyMesh;  // the drawn body that dents; the car's "Body" child by default
    std::vector<BodyDent> dents;

    // ---- driving input, -1..1 (steer +1 is full right); the player's keys and the
    // runner's drive command add to it each frame
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    bool handbrakeInput = false;
    // Whether the car reads the keyboard axes and the runner's drive input itself.
    bool readPlayerInput = true;

    static void Describe(TypeBuilder<VehicleController>& t);

    // The engine switch: stops a running engine, starts a stopped one.
    void KillOrStartEngine();
    // A simulated car's engine turns over for kEngineStartSeconds; otherwise it catches at once.
    void StartEngine();
    void StopEngine();
    static constexpr float kEngineStartSeconds = 0.3f;
    // Shifts into `gear` (0 first, -1 reverse) after gearShiftTime without drive.
    Routine GearChange(int gear);
    void StartGearChange(int gear) { StartCoroutine(GearChange(gear)); }
    // Restores the body and sets `repaired` (what repairRequested asks for).
    void RepairBody();
    // Whether a physics world moves this car.
    bool simulated() const;

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    friend class runtime::VehicleSim;
    Routine EngineStarter();
    void ReadInput();
    void Dent(const Collision& collision, float impact);
    void ReportDamage();

    std::shared_ptr<runtime::VehicleSim> sim_;
    Vector3 bodyScale_{1.0f, 1.0f, 1.0f};
    bool bodyScaleKnown_ = false;
    float steerAngle_ = 0.0f;  // degrees, as the wheels stand
    // Where bodyAsleep holds the car, taken when it was set.
    bool asleepHeld_ = false;
    Vector3 asleepAt_;
    Quaternion asleepTurn_;
};

// The platform's global settings. Menus change the handling preset before a driving scene.
struct VehicleSettings : Asset {
    enum class Handling { Drift, Racing, Simulator };
    Handling handling = Handling::Racing;
    KeyCode changeCameraKey = KeyCode::C;  // the keyboard's next-camera key

    // What a preset does to every car: tyre grip front and rear (friction coefficients),
    // the rear grip left under the handbrake, how hard the assists work, and the side slip
    // (degrees) beyond which the car's spin is caught so a slide does not become a spin
    // (0: never caught).
    struct Preset {
        float frontGrip;
        float rearGrip;
        float handbrakeGrip;  // share of rear grip while the handbrake is on
        float assistGain;
        float slideHold;
        bool holdsDrift;  // stability control holds a power slide's angle instead of ending it
    };
    static Preset PresetOf(Handling handling) {
        switch (handling) {
            case Handling::Drift: return {1.1f, 0.9f, 0.5f, 0.6f, 45.0f, true};
            case Handling::Simulator: return {1.5f, 1.7f, 0.9f, 2.0f, 0.0f, false};
            case Handling::Racing:
            default: return {1.4f, 1.3f, 0.65f, 1.0f, 0.0f, false};
        }
    }

    // The one settings asset of the process.
    static std::shared_ptr<VehicleSettings> Global() { return Slot(); }
    // Content may install its own; a null one is ignored.
    static void SetGlobal(std::shared_ptr<VehicleSettings> settings) {
        if (settings) Slot() = std::move(settings);
    }

private:
    static std::shared_ptr<VehicleSettings>& Slot() {
        static std::shared_ptr<VehicleSettings> settings = [] {
            auto made = std::make_shared<VehicleSettings>();
            made->name = "VehicleSettings";
            return made;
        }();
        return settings;
    }
};
