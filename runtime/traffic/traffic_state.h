#pragma once
// What a TrafficSystem keeps between steps: its cars, the lanes as measured this step, the
// lights' clock, and what it saw of the player's car.
#include <memory>
#include <string>
#include <vector>

#include "platform/traffic.h"
#include "runtime/traffic/car_following.h"
#include "runtime/traffic/lane_shape.h"

namespace runtime {

struct TrafficState {
    explicit TrafficState(TrafficSystem& system) : owner(system) {}

    struct Car {
        Ref<TrafficCar> car;
        Ref<GameObject> object;
        Ref<GameObject> wheels[4];
        // The last direction it was turned to and the turn: a lane's pieces are straight,
        // so a car keeps the same direction for many steps.
        Vector3 facing;
        Quaternion facingTurn;
        bool faced = false;
    };
    // A stop line as the cars meet it: on its lane, in order along it.
    struct Line {
        int group = 0;
        int index = 0;  // in the group's stopLines
        int id = 0;     // unique over the system, for a car's choice to pass on yellow
        float distance = 0.0f;
        int phase = 0;
    };
    struct PlayerView {
        bool present = false;
        Vector3 position;
        Vector3 forward;
        Vector3 velocity;
        float halfLength = 2.2f;
        float halfWidth = 0.9f;
        const VehicleController* measured = nullptr;  // whose size the two above are
        // Per lane: where the player's car stands along it, how far its footprint reaches
        // along the lane from its centre (it may stand across it), and whether it stands on it.
        std::vector<LaneShape::Projection> along;
        std::vector<float> reach;
        std::vector<char> on;
    };
    // Something a car must keep behind: its gap (bumper to bumper, m), its speed along
    // the lane and the gap wanted when both stand.
    struct Obstacle {
        float gap;
        float speed;
        float standGap;
    };

    TrafficSystem& owner;
    std::vector<Car> cars;
    std::vector<LaneShape> shapes;
    std::vector<std::vector<Line>> lines;    // per lane
    std::vector<std::vector<size_t>> onLane; // per lane: indexes into cars, by distance
    PlayerView player;
    Ref<VehicleController> foundPlayer;
    Ref<TrafficLightTiming> timing;
    double clock = 0.0;  // s of light cycle run
    long long steps = 0;
    std::string scene;
    bool filled = false;  // the first fill, all at once, is done
    bool sceneLeft = false;
    std::vector<char> reported;  // per lane: its fault was logged
    // What `shapes` and `lines` were measured from.
    std::vector<std::vector<Vector3>> measuredLanes;
    std::vector<TrafficStopLine> measuredStops;

    std::vector<std::shared_ptr<Material>> paints;
    std::shared_ptr<Material> glass, tyre;
    std::shared_ptr<Mesh> box, wheel;

    void Step(float dt);
    // The lanes and stop lines as they stand now.
    void Measure();
    bool MeasuredAsTheyStand() const;
    Ref<TrafficCar> Spawn(int lane, float distance, int kind, float speed);
    void RemoveAll();

private:
    const std::vector<TrafficCarKind>& Kinds() const;
    Driver DriverOf() const;
    void SwitchLights(float dt);
    void SeePlayer();
    void SortByLane();
    void Drive(float dt);
    void TakeAwayFar();
    void Fill();
    bool SpawnRandom();
    void Place(Car& car, float rolled);
    void Remove(size_t index);
    int NextOf(int lane);
    // Obstacles ahead of a car (or of a car about to be spawned: `self` null) on its lane
    // and the one it carries on into.
    // The list is this state's own, overwritten by the next call.
    const std::vector<Obstacle>& Ahead(int lane, float distance, float halfLength, float speed, int nextLane,
                                       TrafficCar* self);
    std::shared_ptr<Material> PaintOf(int kind);

    // Each step's working lists, kept for their room.
    struct Plan {
        float speed = 0.0f;
        float advance = 0.0f;
    };
    std::vector<Obstacle> ahead_;
    std::vector<Plan> plans_;
};

}  // namespace runtime
