// One physics step of traffic: lights switch, every car picks its acceleration from what
// is ahead of it as the step began, then all move, and the spawner takes away and adds.
#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "platform/engine/scene.h"
#include "runtime/traffic/traffic_state.h"

namespace runtime {

namespace {
float FlatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
constexpr float kLineStandGap = 1.0f;  // m short of a stop line where a front bumper halts
}  // namespace

const std::vector<TrafficCarKind>& TrafficState::Kinds() const {
    static const std::vector<TrafficCarKind> builtIn = TrafficCarKind::BuiltIn();
    return owner.carKinds.empty() ? builtIn : owner.carKinds;
}

Driver TrafficState::DriverOf() const {
    Driver driver;
    driver.acceleration = std::max(owner.acceleration, 0.1f);
    driver.comfortBraking = std::max(owner.comfortBraking, 0.1f);
    driver.maxBraking = std::max(owner.maxBraking, driver.comfortBraking);
    driver.minGap = std::max(owner.minGap, 0.0f);
    driver.headway = std::max(owner.headway, 0.0f);
    return driver;
}

void TrafficState::Step(float dt) {
    if (dt <= 0.0f) return;
    if (!sceneLeft && SceneManager::GetActiveScene().name != scene) {
        // The spawner rode out of its scene on the player's car: its lanes are not here.
        sceneLeft = true;
        RemoveAll();
    }
    if (sceneLeft) return;
    ++steps;
    Measure();
    SwitchLights(dt);
    SeePlayer();
    std::erase_if(cars, [](const Car& c) { return !c.car || !c.object; });
    SortByLane();
    Drive(dt);
    TakeAwayFar();
    Fill();
    owner.activeCars = static_cast<int>(cars.size());
}

bool TrafficState::MeasuredAsTheyStand() const {
    if (measuredLanes.size() != owner.lanes.size()) return false;
    for (size_t i = 0; i < measuredLanes.size(); ++i) {
        if (measuredLanes[i] != owner.lanes[i].points) return false;
    }
    size_t k = 0;
    for (const auto& group : owner.lightGroups) {
        for (const auto& stop : group.stopLines) {
            if (k >= measuredStops.size()) return false;
            const TrafficStopLine& was = measuredStops[k++];
            if (was.lane != stop.lane || was.distance != stop.distance || was.phase != stop.phase) return false;
        }
    }
    return k == measuredStops.size();
}

void TrafficState::Measure() {
    // Lanes and stop lines are scene data that seldom change once the city stands: measure
    // them again only when they did.
    if (MeasuredAsTheyStand()) return;
    const size_t count = owner.lanes.size();
    measuredLanes.clear();
    measuredStops.clear();
    for (const auto& lane : owner.lanes) measuredLanes.push_back(lane.points);
    for (const auto& group : owner.lightGroups) {
        for (const auto& stop : group.stopLines) measuredStops.push_back({stop.lane, stop.distance, stop.phase, {}});
    }
    shapes.clear();
    shapes.reserve(count);
    reported.resize(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const TrafficLane& lane = owner.lanes[i];
        shapes.emplace_back(lane);
        if (!shapes.back().valid() && !reported[i]) {
            reported[i] = 1;
            Debug::LogWarning("TrafficSystem: lane " + std::to_string(i) + " \"" + lane.name +
                              "\" needs two points apart; it carries no traffic");
        }
    }
    lines.assign(count, {});
    int id = 0;
    for (size_t g = 0; g < owner.lightGroups.size(); ++g) {
        const auto& stops = owner.lightGroups[g].stopLines;
        for (size_t s = 0; s < stops.size(); ++s, ++id) {
            const TrafficStopLine& stop = stops[s];
            if (stop.lane < 0 || static_cast<size_t>(stop.lane) >= count) continue;
            lines[static_cast<size_t>(stop.lane)].push_back(
                Line{static_cast<int>(g), static_cast<int>(s), id, stop.distance, std::max(stop.phase, 0)});
        }
    }
    for (auto& laneLines : lines) {
        std::stable_sort(laneLines.begin(), laneLines.end(), [](const Line& a, const Line& b) { return a.distance < b.distance; });
    }
}

void TrafficState::SwitchLights(float dt) {
    if (!timing && steps % 50 == 1) timing = FindObjectOfType<TrafficLightTiming>();
    float green = timing ? timing->GreenSeconds() : TrafficLightTiming::kDefaultGreenSeconds;
    float yellow = timing ? timing->YellowSeconds() : TrafficLightTiming::kDefaultYellowSeconds;
    // Whatever the settings say, a cycle takes time: a zero one would never let anyone go.
    if (!(green >= 0.1f)) green = 0.1f;
    if (!(yellow >= 0.0f)) yellow = 0.0f;
    const double slot = static_cast<double>(green) + static_cast<double>(yellow);
    clock += dt;
    for (auto& group : owner.lightGroups) {
        int phases = 2;
        for (const auto& stop : group.stopLines) phases = std::max(phases, stop.phase + 1);
        const double cycle = slot * phases;
        double t = std::fmod(clock + static_cast<double>(group.offset), cycle);
        if (t < 0.0 || !std::isfinite(t)) t = t < 0.0 ? t + cycle : 0.0;
        group.activePhase = std::min(phases - 1, static_cast<int>(t / slot));
        group.activeSignal = t - group.activePhase * slot < green ? TrafficSignal::Green : TrafficSignal::Yellow;
        for (const auto& stop : group.stopLines) {
            if (TrafficLight* light = stop.light.get()) light->Show(group.SignalOf(stop.phase));
        }
    }
}

void TrafficState::SeePlayer() {
    VehicleController* car = owner.player.get();
    if (car == nullptr) {
        // The car found before may have been put away for another (a car change).
        if (foundPlayer && !foundPlayer->gameObject().activeInHierarchy()) foundPlayer = {};
        if (!foundPlayer && steps % 25 == 1) foundPlayer = FindObjectOfType<VehicleController>();
        car = foundPlayer.get();
    }
    player.present = car != nullptr && car->gameObject().activeInHierarchy();
    const size_t count = shapes.size();
    player.along.assign(count, {});
    player.reach.assign(count, 0.0f);
    player.on.assign(count, 0);
    if (!player.present) return;
    Transform& t = car->transform();
    player.position = t.position();
    player.forward = t.forward();
    player.forward.y = 0.0f;
    player.forward = player.forward.sqrMagnitude() > 1e-6f ? player.forward.normalized() : Vector3::forward();
    Rigidbody* body = car->body.get();
    if (body == nullptr) body = car->GetComponent<Rigidbody>().get();
    player.velocity = body ? body->velocity : player.forward * (car->speedKmh / 3.6f);
    // Its size once per car: a garage car's tree is deep, and it does not change shape.
    if (player.measured != car) {
        player.measured = car;
        if (auto collider = car->GetComponentInChildren<BoxCollider>()) {
            const Vector3 scale = collider->transform().lossyScale();
            player.halfLength = std::max(0.5f, std::abs(collider->size.z * scale.z) * 0.5f);
            player.halfWidth = std::max(0.3f, std::abs(collider->size.x * scale.x) * 0.5f);
        }
    }
    // Whatever way it stands, the car's footprint reaches no further from its centre than this.
    const float footprint = player.halfLength + player.halfWidth;
    for (size_t i = 0; i < count; ++i) {
        if (!shapes[i].valid()) continue;
        // A lane far from the car cannot have it on it; what is measured below is read only
        // for lanes it stands on. A metre to spare covers rounding.
        if (shapes[i].FlatDistanceToBounds(player.position) > owner.lanes[i].width * 0.5f + footprint + 1.0f) continue;
        const auto seen = shapes[i].Project(player.position);
        player.along[i] = seen;
        // The footprint turned onto the lane: a car standing across it reaches along the
        // lane by its half width and across it by its half length.
        const float lengthwise = std::abs(Vector3::Dot(player.forward, seen.direction));
        const float crosswise = std::sqrt(std::max(0.0f, 1.0f - lengthwise * lengthwise));
        player.reach[i] = lengthwise * player.halfLength + crosswise * player.halfWidth;
        const float across = crosswise * player.halfLength + lengthwise * player.halfWidth;
        player.on[i] = seen.distance <= owner.lanes[i].width * 0.5f + across;
    }
}

void TrafficState::SortByLane() {
    // Cleared, not replaced: the lists keep their room from step to step.
    onLane.resize(shapes.size());
    for (auto& list : onLane) list.clear();
    for (size_t i = 0; i < cars.size(); ++i) {
        const int lane = cars[i].car->lane;
        if (lane >= 0 && static_cast<size_t>(lane) < onLane.size()) onLane[static_cast<size_t>(lane)].push_back(i);
    }
    // A lane holds a few cars, mostly still in order from the step before: an insertion
    // sort (stable, as the order of equal distances must be) without a buffer to allocate.
    for (auto& list : onLane) {
        for (size_t i = 1; i < list.size(); ++i) {
            const size_t moving = list[i];
            const float at = cars[moving].car->distance;
            size_t j = i;
            for (; j > 0 && at < cars[list[j - 1]].car->distance; --j) list[j] = list[j - 1];
            list[j] = moving;
        }
    }
}

const std::vector<TrafficState::Obstacle>& TrafficState::Ahead(int lane, float distance, float halfLength, float speed,
                                                               int nextLane, TrafficCar* self) {
    std::vector<Obstacle>& out = ahead_;
    out.clear();
    const Driver driver = DriverOf();
    const float front = distance + halfLength;
    const float reach = std::max(owner.lookAhead, 10.0f);
    // The lane itself, the one the car carries on into and, when that has only one way on
    // (a short link through a junction), the one after it.
    int chain[3] = {lane, nextLane, -1};
    if (nextLane >= 0 && static_cast<size_t>(nextLane) < owner.lanes.size()) {
        const auto& after = owner.lanes[static_cast<size_t>(nextLane)].next;
        if (after.size() == 1) chain[2] = after.front();
    }
    float offset = 0.0f;
    bool carFound = false, lineFound = false;
    for (int step = 0; step < 3; ++step) {
        const int l = chain[step];
        if (l < 0 || static_cast<size_t>(l) >= shapes.size() || !shapes[static_cast<size_t>(l)].valid()) break;
        const size_t li = static_cast<size_t>(l);
        if (step > 0) offset += shapes[static_cast<size_t>(chain[step - 1])].length();
        if (offset - front > reach) break;
        // The nearest car ahead.
        if (!carFound) {
            for (size_t index : onLane[li]) {
                TrafficCar& other = *cars[index].car;
                if (&other == self) continue;
                const float at = offset + other.distance;
                if (step == 0 && at <= distance) continue;
                const float gap = at - other.halfLength - front;
                if (gap > reach) break;
                out.push_back({gap, other.speed, driver.minGap});
                carFound = true;
                break;
            }
        }
        // The player's car, when it stands on this lane ahead. One already beside the car
        // (its near end not past the car's centre) is not waited for: waiting would lock
        // the two together, so the car drives on and shoulders it aside.
        if (player.present && player.on[li]) {
            const float at = offset + player.along[li].along;
            if (at - player.reach[li] > distance) {
                const float gap = at - player.reach[li] - front;
                if (gap <= reach) {
                    const float along = Vector3::Dot(player.velocity, player.along[li].direction);
                    out.push_back({gap, along, driver.minGap});
                }
            }
        }
        // The first stop line not yet passed, if its light says stop.
        if (!lineFound) {
            for (const Line& line : lines[li]) {
                const float gap = offset + line.distance - front;
                if (gap < -0.3f) continue;
                if (gap > reach) break;
                lineFound = true;
                const TrafficSignal signal = owner.lightGroups[static_cast<size_t>(line.group)].SignalOf(line.phase);
                if (signal == TrafficSignal::Green) {
                    if (self && self->passing_ == line.id) self->passing_ = -1;
                    break;
                }
                if (self && self->passing_ == line.id) break;  // already committed to go on
                const float needed = speed * speed / (2.0f * std::max(gap - kLineStandGap, 0.05f));
                const float limit = signal == TrafficSignal::Yellow ? driver.comfortBraking : driver.maxBraking;
                if (self && speed > 0.5f && needed > limit) {
                    // Too close to stop: drive through rather than halt across the junction.
                    self->passing_ = line.id;
                    break;
                }
                out.push_back({gap, 0.0f, kLineStandGap});
                break;
            }
        }
    }
    return out;
}

void TrafficState::Drive(float dt) {
    const Driver driver = DriverOf();
    const auto& kinds = Kinds();
    // Every car decides from where everyone stood at the start of the step.
    std::vector<Plan>& plans = plans_;
    plans.assign(cars.size(), Plan{});
    for (size_t i = 0; i < cars.size(); ++i) {
        TrafficCar& car = *cars[i].car;
        const size_t lane = static_cast<size_t>(car.lane);
        const TrafficCarKind& kind = kinds[static_cast<size_t>(std::clamp(car.kind, 0, static_cast<int>(kinds.size()) - 1))];
        const float cruise = std::max(0.0f, owner.lanes[lane].speedLimit * kind.speedFactor);
        float accel = FreeRoadAcceleration(driver, car.speed, cruise);
        float room = 1e9f, standingRoom = 1e9f;
        for (const Obstacle& ahead : Ahead(car.lane, car.distance, car.halfLength, car.speed, car.nextLane, &car)) {
            accel = std::min(accel, FollowingAcceleration(driver, car.speed, cruise, ahead.gap, ahead.speed, ahead.standGap));
            room = std::min(room, ahead.gap - 0.2f);
            if (ahead.speed <= 0.1f) standingRoom = std::min(standingRoom, ahead.gap - ahead.standGap);
        }
        accel = std::max(accel, -driver.maxBraking);
        float speed = std::max(0.0f, car.speed + accel * dt);
        if (car.hitHold > 0.0f) {
            car.hitHold = std::max(0.0f, car.hitHold - dt);
            speed = 0.0f;
        }
        // The rule's last metre is a slow creep; a driver just stops there.
        if (speed < 0.5f && standingRoom < 0.3f) speed = 0.0f;
        // Never into what is ahead, whatever the braking limit says.
        float advance = std::clamp(speed * dt, 0.0f, std::max(room, 0.0f));
        if (advance < speed * dt) speed = advance / dt;
        plans[i] = {speed, advance};
    }
    for (size_t i = cars.size(); i-- > 0;) {
        TrafficCar& car = *cars[i].car;
        car.speed = plans[i].speed;
        car.distance += plans[i].advance;
        bool gone = false;
        while (car.distance > shapes[static_cast<size_t>(car.lane)].length()) {
            if (car.nextLane < 0) {
                gone = true;
                break;
            }
            car.distance -= shapes[static_cast<size_t>(car.lane)].length();
            car.lane = car.nextLane;
            car.nextLane = NextOf(car.lane);
            car.passing_ = -1;
        }
        if (gone) {
            Remove(i);
            continue;
        }
        Place(cars[i], plans[i].advance);
    }
}

void TrafficState::Place(Car& entry, float rolled) {
    TrafficCar& car = *entry.car;
    Vector3 direction;
    const Vector3 at = shapes[static_cast<size_t>(car.lane)].PointAt(car.distance, &direction);
    if (!entry.faced || !(direction.x == entry.facing.x && direction.y == entry.facing.y && direction.z == entry.facing.z)) {
        entry.facing = direction;
        entry.facingTurn = Quaternion::LookRotation(direction);
        entry.faced = true;
    }
    entry.object->transform().SetPositionAndRotation(at, entry.facingTurn);
    if (rolled <= 0.0f) return;
    constexpr float kWheelRadius = 0.32f;
    car.wheelTurn_ = std::fmod(car.wheelTurn_ + rolled / kWheelRadius * Mathf::Rad2Deg, 360.0f);
    // Rolling turns each wheel about its axle, X; all four by the same angle.
    const Quaternion turn = Quaternion::Euler(car.wheelTurn_, 0.0f, 0.0f);
    for (auto& wheel : entry.wheels) {
        if (GameObject* w = wheel.get()) w->transform().set_localRotation(turn);
    }
}

void TrafficState::TakeAwayFar() {
    const Vector3 centre = owner.transform().position();
    const float radius = std::max(owner.despawnRadius, owner.spawnRadius);
    for (size_t i = cars.size(); i-- > 0;) {
        if (FlatDistance(cars[i].object->transform().position(), centre) > radius) Remove(i);
    }
}

void TrafficState::Remove(size_t index) {
    Car entry = cars[index];
    cars.erase(cars.begin() + static_cast<std::ptrdiff_t>(index));
    // Out of the world at once, so the rest of the frame's steps do not meet it.
    if (GameObject* object = entry.object.get()) {
        object->SetActive(false);
        Object::Destroy(Ref<Object>(entry.object));
    }
}

void TrafficState::RemoveAll() {
    for (auto& entry : cars) {
        if (entry.object) Object::Destroy(Ref<Object>(entry.object));
    }
    cars.clear();
    owner.activeCars = 0;
}

}  // namespace runtime
