/*
 * Returns a newly built list of car kinds, each assembled by a local helper from box sizes, paint,
 * a speed factor and a draw weight.
 */
#include "platform/traffic.h"

// Five everyday shapes and colours, drawn mostly as sedans.
std::vector<TrafficCarKind> TrafficCarKind::BuiltIn() {
    // Sizes are width, height, length. A positive cabinOffset moves the cabin forward, as on the
    // pickup.
    auto kind = [](const char* name, Vector3 body, Vector3 cabin, float cabinOffset, Color paint, float speed,
                   float weight) {
        TrafficCarKind k;
        k.name = name;
        k.bodySize = body;
        k.cabinSize = cabin;
        k.cabinOffset = cabinOffset;
        k.paint = paint;
        k.speedFactor = speed;
        k.weight = weight;
        return k;
    };
    // Weights are relative: they add up to 8.5, so a sedan's share is 3 / 8.5, about 35%.
    return {
        kind("Sedan", {1.75f, 0.62f, 4.3f}, {1.55f, 0.5f, 2.1f}, -0.2f, {0.82f, 0.82f, 0.8f, 1.0f}, 1.0f, 3.0f),
        kind("Hatchback", {1.65f, 0.6f, 3.8f}, {1.5f, 0.52f, 2.0f}, -0.4f, {0.75f, 0.2f, 0.18f, 1.0f}, 0.95f, 2.0f),
        kind("Taxi", {1.75f, 0.62f, 4.3f}, {1.55f, 0.5f, 2.1f}, -0.2f, {0.95f, 0.78f, 0.1f, 1.0f}, 1.05f, 1.5f),
        kind("Van", {1.9f, 1.1f, 4.8f}, {1.8f, 0.55f, 3.4f}, -0.6f, {0.3f, 0.42f, 0.62f, 1.0f}, 0.85f, 1.0f),
        kind("Pickup", {1.85f, 0.7f, 5.0f}, {1.7f, 0.6f, 1.6f}, 0.6f, {0.22f, 0.24f, 0.25f, 1.0f}, 0.9f, 1.0f),
    };
}
