#pragma once
// Ray casts against the colliders of the physics world, gravity and layer masks.
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/render/ray.h"

class Rigidbody;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;  // metres from the origin
    Ref<Collider> collider;

    Ref<Rigidbody> rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

// Layers 0..31 of a GameObject's `layer`; a mask has bit n set for layer n.
class LayerMask {
public:
    static constexpr int kEverything = ~0;
    // Built-in names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5.
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);        // empty when unnamed
    static int GetMask(std::initializer_list<std::string> names);
    // Content names the free layers.
    static void SetLayerName(int layer, const std::string& name);
};

class Physics {
public:
    // Every layer except "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // m/s²; (0, -9.81, 0) unless changed.
    static Vector3 gravity();
    static void set_gravity(Vector3 value);
    // Whether casts see trigger colliders (true, as by default on the engine the game was
    // written for).
    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool value);

    // The nearest collider on the masked layers along the direction, within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
};
