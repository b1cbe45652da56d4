// Ray casts: the nearest hit, layer masks, triggers and the limits of the ray.
#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace physics_test {
namespace {

using RaycastTest = PhysicsFixture;

TEST_F(RaycastTest, TheNearestColliderOnTheMaskedLayersIsHit) {
    auto nearBox = Object("Near", {0.0f, 0.0f, 5.0f});
    nearBox->AddComponent<BoxCollider>();
    nearBox->layer = 8;
    auto farBox = Object("Far", {0.0f, 0.0f, 10.0f});
    farBox->AddComponent<BoxCollider>();
    farBox->layer = 9;
    auto zone = Object("Zone", {0.0f, 0.0f, 2.0f});
    zone->AddComponent<SphereCollider>()->isTrigger = true;
    zone->layer = 2;  // "Ignore Raycast"
    Run(0.02f);

    struct Case {
        const char* name;
        int mask;
        float maxDistance;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    for (const Case c : {Case{"default layers", Physics::kDefaultRaycastLayers, Physics::kInfinity, "Near", 4.5f},
                         Case{"far layer only", 1 << 9, Physics::kInfinity, "Far", 9.5f},
                         Case{"neither layer", 1 << 0, Physics::kInfinity, nullptr, 0.0f},
                         Case{"too short", LayerMask::kEverything, 1.0f, nullptr, 0.0f},
                         Case{"everything, trigger included", LayerMask::kEverything, Physics::kInfinity, "Zone", 1.5f}}) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(Vector3::zero(), Vector3(0.0f, 0.0f, 3.0f), hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_LT(hit.normal.z, -0.99f) << "the face turned toward the ray";
    }
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 100.0f, LayerMask::kEverything).size(), 3u);
}

TEST_F(RaycastTest, ATriggerIsMissedWhenQueriesIgnoreTriggers) {
    auto zone = Object("Zone", {0.0f, 0.0f, 2.0f});
    zone->AddComponent<SphereCollider>()->isTrigger = true;
    Run(0.02f);  // the trigger switch takes effect at the step
    Physics::set_queriesHitTriggers(false);
    const bool hit = Physics::Raycast(Vector3::zero(), Vector3::forward());
    Physics::set_queriesHitTriggers(true);
    EXPECT_FALSE(hit);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
}

TEST_F(RaycastTest, AColliderSizedAfterItWasAddedIsCastAtItsNewSize) {
    auto wall = Object("Wall", {0.0f, 0.0f, 10.0f});
    wall->AddComponent<BoxCollider>()->size = Vector3(1.0f, 1.0f, 4.0f);
    Run(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero())) << "a zero direction casts nothing";
}

}  // namespace
}  // namespace physics_test
