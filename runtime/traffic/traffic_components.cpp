/*
 * Describes the traffic types to a TypeBuilder by pairing name strings with member pointers, and
 * registers the three component classes. The strings stand apart from the C++ names, so renaming a
 * member leaves its described name unchanged. Lanes, light groups and car kinds are data listed by
 * TrafficSystem, and aren't registered as components.
 */
#include "runtime/traffic/traffic_components.h"

#include "platform/traffic.h"
#include "runtime/ui/describe.h"

void TrafficLane::Describe(TypeBuilder<TrafficLane>& t) {
    t.Field("name", &TrafficLane::name);
    t.Field("points", &TrafficLane::points);
    t.Field("width", &TrafficLane::width);
    t.Field("speedLimit", &TrafficLane::speedLimit);
    // Indexes into the system's lanes. NextOf() passes over those out of range or leading to a
    // lane without length, and picks at random among the rest.
    t.Field("next", &TrafficLane::next);
    // False keeps random spawning off this lane; cars can still be routed onto it through next.
    t.Field("spawns", &TrafficLane::spawns);
}

void TrafficStopLine::Describe(TypeBuilder<TrafficStopLine>& t) {
    t.Field("lane", &TrafficStopLine::lane);
    t.Field("distance", &TrafficStopLine::distance);
    t.Field("phase", &TrafficStopLine::phase);
    t.Field("light", &TrafficStopLine::light);
}

void TrafficLightGroup::Describe(TypeBuilder<TrafficLightGroup>& t) {
    t.Field("name", &TrafficLightGroup::name);
    t.Field("offset", &TrafficLightGroup::offset);
    t.Field("stopLines", &TrafficLightGroup::stopLines);
    t.Field("activePhase", &TrafficLightGroup::activePhase);
    t.Field("activeSignal", &TrafficLightGroup::activeSignal);
}

void TrafficCarKind::Describe(TypeBuilder<TrafficCarKind>& t) {
    t.Field("name", &TrafficCarKind::name);
    t.Field("bodySize", &TrafficCarKind::bodySize);
    t.Field("cabinSize", &TrafficCarKind::cabinSize);
    t.Field("cabinOffset", &TrafficCarKind::cabinOffset);
    t.Field("paint", &TrafficCarKind::paint);
    // Multiplies the lane's speedLimit to give the cruising speed: 0.85 on a limit of 10 gives
    // 8.5.
    t.Field("speedFactor", &TrafficCarKind::speedFactor);
    // Negative weights count as zero in the draw.
    t.Field("weight", &TrafficCarKind::weight);
    t.Field("bodyMesh", &TrafficCarKind::bodyMesh);
    // Added after the paint material, which stays first in the body's list.
    t.Field("bodyMaterials", &TrafficCarKind::bodyMaterials);
}

void TrafficLight::Describe(TypeBuilder<TrafficLight>& t) {
    runtime::DescribeEnabled(t);
    t.Field("redLamp", &TrafficLight::redLamp);
    t.Field("yellowLamp", &TrafficLight::yellowLamp);
    t.Field("greenLamp", &TrafficLight::greenLamp);
    // Awake() paints the lamps from this value.
    t.Field("signal", &TrafficLight::signal);
}

void TrafficCar::Describe(TypeBuilder<TrafficCar>& t) {
    t.Field("kind", &TrafficCar::kind);
    t.Field("lane", &TrafficCar::lane);
    t.Field("distance", &TrafficCar::distance);
    t.Field("speed", &TrafficCar::speed);
    t.Field("halfLength", &TrafficCar::halfLength);
    // -1 when the current lane has no usable lane to follow.
    t.Field("nextLane", &TrafficCar::nextLane);
    t.Field("hitHold", &TrafficCar::hitHold);
}

void TrafficSystem::Describe(TypeBuilder<TrafficSystem>& t) {
    runtime::DescribeEnabled(t);
    t.Field("lanes", &TrafficSystem::lanes);
    t.Field("lightGroups", &TrafficSystem::lightGroups);
    t.Field("carKinds", &TrafficSystem::carKinds);
    // The first Fill() makes up to six tries per wanted car, 120 for 20 cars; later calls make at
    // most three.
    t.Field("carCount", &TrafficSystem::carCount);
    t.Field("spawnRadius", &TrafficSystem::spawnRadius);
    t.Field("despawnRadius", &TrafficSystem::despawnRadius);
    // Inner edge of the spawn ring. If it reaches spawnRadius or more, the ring has no width and
    // random spawning finds no place.
    t.Field("minSpawnDistance", &TrafficSystem::minSpawnDistance);
    t.Field("playerClearAhead", &TrafficSystem::playerClearAhead);
    t.Field("playerClearRadius", &TrafficSystem::playerClearRadius);
    // Counts only when larger than the two cars' half lengths together.
    t.Field("spawnGap", &TrafficSystem::spawnGap);
    t.Field("keepClear", &TrafficSystem::keepClear);
    t.Field("keepClearRadius", &TrafficSystem::keepClearRadius);
    t.Field("acceleration", &TrafficSystem::acceleration);
    // Also caps a new car's starting speed: braking of 3 with 24 m of room allows at most 12 m/s.
    t.Field("comfortBraking", &TrafficSystem::comfortBraking);
    t.Field("maxBraking", &TrafficSystem::maxBraking);
    t.Field("minGap", &TrafficSystem::minGap);
    t.Field("headway", &TrafficSystem::headway);
    t.Field("lookAhead", &TrafficSystem::lookAhead);
    t.Field("hitSpeed", &TrafficSystem::hitSpeed);
    // Copied into each car as it spawns, negatives as zero.
    t.Field("hitStopSeconds", &TrafficSystem::hitStopSeconds);
    t.Field("player", &TrafficSystem::player);
    t.Field("activeCars", &TrafficSystem::activeCars);
    t.Op("Clear", &TrafficSystem::Clear);
}

namespace runtime {

void RegisterTrafficComponents(ComponentRegistry& registry) {
    registry.Add<TrafficSystem>("TrafficSystem");
    registry.Add<TrafficCar>("TrafficCar");
    registry.Add<TrafficLight>("TrafficLight");
}

}  // namespace runtime
