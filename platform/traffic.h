#pragma once
// The road-traffic platform as the game sees it: a spawner that keeps traffic cars driving
// along the scene's lanes around its own world position, traffic-light groups at the
// junctions, and the lamps that show them. Traffic cars are kinematic bodies with box
// colliders, moved once per physics step, so the player's car collides with them.
// Units are metres, seconds and m/s; lanes are drawn in world space.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/render.h"
#include "platform/vehicle.h"

namespace runtime {
struct TrafficState;
}

enum class TrafficSignal { Green = 0, Yellow = 1, Red = 2 };

// One lane: world points in driving order, joined by straight pieces.
struct TrafficLane {
    std::string name;
    std::vector<Vector3> points;
    float width = 3.5f;        // m; the player's car counts as on the lane within it
    float speedLimit = 13.9f;  // m/s; cars cruise at their kind's share of it
    // Lanes a car may carry on into at the last point (one drawn at random); none: the car
    // leaves the road there and is taken away.
    std::vector<int> next;
    // Whether new cars may appear on it; a short link through a junction is better left
    // to the cars that drive into it.
    bool spawns = true;
    static void Describe(TypeBuilder<TrafficLane>& t);
};

class TrafficLight;

// Where one lane's cars wait while their phase of the group is not green.
struct TrafficStopLine {
    int lane = 0;
    float distance = 0.0f;  // m along the lane from its first point, where front bumpers stop
    int phase = 0;          // the group's phases take the green in turn: 0, 1, ...
    Ref<TrafficLight> light;  // the lamps that show this line's signal; may be empty
    static void Describe(TypeBuilder<TrafficStopLine>& t);
};

// The lights of one junction. Each phase in turn is green for the green time, then yellow
// for the yellow time, while every other phase is red. A group of one phase still cycles
// through a red as long as a phase's green and yellow together.
struct TrafficLightGroup {
    std::string name;
    float offset = 0.0f;  // s into the cycle at the start, so junctions do not switch together
    std::vector<TrafficStopLine> stopLines;
    // Output of the last step: the phase holding green or yellow, and which of the two.
    int activePhase = 0;
    TrafficSignal activeSignal = TrafficSignal::Green;
    TrafficSignal SignalOf(int phase) const {
        return phase == activePhase ? activeSignal : TrafficSignal::Red;
    }
    static void Describe(TypeBuilder<TrafficLightGroup>& t);
};

// A kind of traffic car: how it looks and how fast it likes to go. Drawn as a body box, a
// cabin box on top and four wheels; its collider is the body and the cabin.
struct TrafficCarKind {
    std::string name = "Sedan";
    Vector3 bodySize{1.75f, 0.62f, 4.3f};   // width, height, length
    Vector3 cabinSize{1.55f, 0.5f, 2.1f};
    float cabinOffset = -0.2f;              // m of the cabin's centre ahead of the body's
    Color paint{0.85f, 0.85f, 0.85f, 1.0f};
    float speedFactor = 1.0f;               // share of the lane's speed limit it cruises at
    float weight = 1.0f;                    // how often it is drawn against the others
    // A body mesh filling the body's box and rising from it into the cabin (the garage
    // cars' kind); without one the body and cabin are plain boxes. Its slot 0 takes the
    // paint, the others `bodyMaterials` in order.
    std::shared_ptr<Mesh> bodyMesh;
    std::vector<std::shared_ptr<Material>> bodyMaterials;
    static void Describe(TypeBuilder<TrafficCarKind>& t);
    // The kinds a spawner uses when the scene lists none.
    static std::vector<TrafficCarKind> BuiltIn();
};

// The lamp housing of one traffic light: three lamps, lit bright or left dark. Each lamp
// gets a material of its own, so switching one light never recolours another.
class TrafficLight : public Behaviour {
public:
    Ref<MeshRenderer> redLamp;
    Ref<MeshRenderer> yellowLamp;
    Ref<MeshRenderer> greenLamp;
    TrafficSignal signal = TrafficSignal::Red;  // shown now
    void Show(TrafficSignal shown);
    void Awake() override;
    static void Describe(TypeBuilder<TrafficLight>& t);

private:
    void Paint();
    std::shared_ptr<Material> materials_[3];
    // What the lamps show now, and which lamps they are: a light holds its colour for
    // seconds while the step shows it every 20 ms.
    TrafficSignal painted_ = TrafficSignal::Red;
    const MeshRenderer* paintedLamps_[3] = {nullptr, nullptr, nullptr};
};

// What the lights switch by. The game's light settings component is one; without any in
// the scene the lights use kDefaultGreenSeconds and kDefaultYellowSeconds.
class TrafficLightTiming : public Behaviour {
public:
    static constexpr float kDefaultGreenSeconds = 25.0f;
    static constexpr float kDefaultYellowSeconds = 5.0f;
    virtual float GreenSeconds() const = 0;
    virtual float YellowSeconds() const = 0;
};

// One traffic car's state, on the car's own object. The spawner moves it; scripts read it.
class TrafficCar : public Behaviour {
public:
    int kind = 0;
    int lane = -1;
    float distance = 0.0f;  // m of its centre along the lane
    float speed = 0.0f;     // m/s along the lane
    float halfLength = 2.15f;
    int nextLane = -1;      // where it carries on at the lane's end; -1 leaves the road
    // Seconds it still stands after something hit it (its driver stops, as a driver
    // would, rather than drive on through the other car).
    float hitHold = 0.0f;
    static void Describe(TypeBuilder<TrafficCar>& t);
    void OnCollisionEnter(const Collision& collision) override;

private:
    friend struct runtime::TrafficState;
    int passing_ = -1;  // the stop line it chose to drive through on yellow
    float hitStopSeconds_ = 0.0f;
    float hitSpeed_ = 2.0f;
    float wheelTurn_ = 0.0f;  // degrees the drawn wheels have rolled
};

// The spawner. It keeps `carCount` cars on the lanes between minSpawnDistance and
// spawnRadius of its world position (it may ride on the player's car) and takes away those
// past despawnRadius. Cars follow the car ahead, the player's car included, by the
// intelligent-driver rule (a gap of minGap plus headway seconds of speed), stop at red and
// at yellow when they can do so at comfortBraking, and never brake harder than maxBraking.
// No car is ever spawned on the player's lane within playerClearAhead metres ahead of it.
class TrafficSystem : public Behaviour {
public:
    TrafficSystem();
    ~TrafficSystem() override;

    std::vector<TrafficLane> lanes;
    std::vector<TrafficLightGroup> lightGroups;
    std::vector<TrafficCarKind> carKinds;  // empty: TrafficCarKind::BuiltIn()
    int carCount = 12;
    float spawnRadius = 150.0f;
    float despawnRadius = 180.0f;
    float minSpawnDistance = 0.0f;
    float playerClearAhead = 80.0f;   // m ahead of the player on its own lane
    float playerClearRadius = 20.0f;  // m around the player in every direction
    float spawnGap = 15.0f;           // m between a new car and any car on its lane
    // Places kept free of new cars within keepClearRadius: where the player's car may be
    // set down (the scene's spawn points), so it never lands in a car.
    std::vector<Ref<GameObject>> keepClear;
    float keepClearRadius = 30.0f;
    // Car following.
    float acceleration = 2.0f;     // m/s²
    float comfortBraking = 3.0f;   // m/s²
    float maxBraking = 8.0f;       // m/s²
    float minGap = 2.5f;           // m, bumper to bumper, standing
    float headway = 1.2f;          // s
    float lookAhead = 100.0f;      // m
    // A car hit at this closing speed or more (m/s) by a moving body stands for
    // hitStopSeconds (0: it drives on and shoulders the other aside).
    float hitSpeed = 2.0f;
    float hitStopSeconds = 0.0f;
    // The player's car; the scene's active VehicleController when left empty.
    Ref<VehicleController> player;
    // Output: cars on the road now.
    int activeCars = 0;

    static void Describe(TypeBuilder<TrafficSystem>& t);

    // Puts a car of `kindIndex` on `laneIndex` at `distanceAlong` m, moving at `speedMs`,
    // whatever the spawn rules say (scripted traffic, tests). Missing if the lane cannot
    // carry one.
    Ref<TrafficCar> SpawnAt(int laneIndex, float distanceAlong, int kindIndex, float speedMs);
    // Takes every car away; the spawner fills the road again at its next step.
    void Clear();
    // The cars on the road, in spawn order.
    std::vector<Ref<TrafficCar>> Cars() const;

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<runtime::TrafficState> state_;
};
