// Ray casts: the nearest hit, layer masks, triggers and the limits of the ray.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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
    // One step brings the new colliders, their layers and the trigger switch into the world before
    // the rays are cast.
    Run(0.02f);

    struct Case {
        const char* name;
        int mask;
        float maxDistance;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    // The expected distances run to the near faces: 5 - 0.5 = 4.5, 10 - 0.5 = 9.5 and, for the
    // sphere of radius 0.5, 2 - 0.5 = 1.5. The default mask leaves out layer 2, so the first row
    // passes through the zone, and a ray of 1 m ends before reaching it.
    for (const Case c : {Case{"default layers", Physics::kDefaultRaycastLayers, Physics::kInfinity, "Near", 4.5f},
                         Case{"far layer only", 1 << 9, Physics::kInfinity, "Far", 9.5f},
                         Case{"neither layer", 1 << 0, Physics::kInfinity, nullptr, 0.0f},
                         Case{"too short", LayerMask::kEverything, 1.0f, nullptr, 0.0f},
                         Case{"everything, trigger included", LayerMask::kEverything, Physics::kInfinity, "Zone", 1.5f}}) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction is 3 long on purpose. Distances must still come out in metres, where a
        // direction used as it stands would give 4.5 / 3 = 1.5 for the near box.
        const bool found = Physics::Raycast(Vector3::zero(), Vector3(0.0f, 0.0f, 3.0f), hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.hit != nullptr);
        // After a miss there is no collider to name, so the checks below apply to hits only.
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_LT(hit.normal.z, -0.99f) << "the face turned toward the ray";
    }
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    // The cast for all hits does not stop at the nearest collider: the zone and both boxes lie on
    // the line, which makes three.
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 100.0f, LayerMask::kEverything).size(), 3u);
}

TEST_F(RaycastTest, ATriggerIsMissedWhenQueriesIgnoreTriggers) {
    auto zone = Object("Zone", {0.0f, 0.0f, 2.0f});
    zone->AddComponent<SphereCollider>()->isTrigger = true;
    Run(0.02f);  // the trigger switch takes effect at the step
    // The switch is static and outlives the test. The result is kept in a variable and the switch
    // turned back on before anything is checked, so later tests find it as it was.
    Physics::set_queriesHitTriggers(false);
    const bool hit = Physics::Raycast(Vector3::zero(), Vector3::forward());
    Physics::set_queriesHitTriggers(true);
    EXPECT_FALSE(hit);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
}

TEST_F(RaycastTest, AColliderSizedAfterItWasAddedIsCastAtItsNewSize) {
    auto wall = Object("Wall", {0.0f, 0.0f, 10.0f});
    // The box is 4 m deep around z = 10, so its near face is at 8. Had the world kept the size the
    // collider was added with, the ray would report 9.5.
    wall->AddComponent<BoxCollider>()->size = Vector3(1.0f, 1.0f, 4.0f);
    Run(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero())) << "a zero direction casts nothing";
}

// Still scenery is passed over while nothing it hangs from moves; a move after a long stand,
// at any level and by any setter, must still reach the world at the next step.
TEST_F(RaycastTest, StillSceneryMovedAfterStandingIsCastWhereItNowStands) {
    struct Case {
        const char* move;
        float childZ;  // the wall's place under its holder, which stands at z = 10
        std::function<void(Transform& holder, Transform& wall)> apply;
        float before, after;  // distance to the wall's near face
    };
    // The wall is a unit box and its holder stands at z = 10. Moved by 5, its centre is at 15 and
    // its face at 14.5; with the holder at 20 the face is at 19.5. The half turn takes a centre
    // from 10 + 2 to 10 - 2, so the face goes from 11.5 to 7.5. The stretch makes half the depth
    // 0.5 · 4 = 2, so the face is at 8.
    const std::vector<Case> cases = {
        {"the wall itself moved", 0.0f, [](Transform&, Transform& wall) { wall.set_localPosition({0.0f, 0.0f, 5.0f}); },
         9.5f, 14.5f},
        {"its holder moved", 0.0f,
         [](Transform& holder, Transform&) { holder.set_position(holder.position() + Vector3(0.0f, 0.0f, 10.0f)); }, 9.5f,
         19.5f},
        {"its holder turned", 2.0f, [](Transform& holder, Transform&) { holder.Rotate({0.0f, 180.0f, 0.0f}); }, 11.5f,
         7.5f},
        {"its holder stretched", 0.0f, [](Transform& holder, Transform&) { holder.set_localScale({1.0f, 1.0f, 4.0f}); },
         9.5f, 8.0f},
    };
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> built;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case has its own column, 3 m from the next, so a wall 1 m wide cannot get in the
        // way of another case's ray.
        auto holder = Object("Holder", {3.0f * static_cast<float>(i), 0.0f, 10.0f});
        auto wall = GameObject::Create("Wall");
        wall->transform().SetParent(&holder->transform(), false);
        wall->transform().set_localPosition({0.0f, 0.0f, cases[i].childZ});
        wall->AddComponent<BoxCollider>();
        built.emplace_back(holder, wall);
    }
    // A miss gives -1, which matches none of the expected distances, so a wall that has vanished
    // fails the check like a misplaced one.
    auto distanceAlong = [](size_t i) {
        RaycastHit hit;
        const Vector3 from(3.0f * static_cast<float>(i), 0.0f, 0.0f);
        return Physics::Raycast(from, Vector3::forward(), hit) ? hit.distance : -1.0f;
    };
    Run(0.5f);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].move);
        // The distance is checked again right before the move, which also shows that the moves of
        // earlier cases left this wall alone.
        EXPECT_NEAR(distanceAlong(i), cases[i].before, 1e-3f);
        cases[i].apply(built[i].first->transform(), built[i].second->transform());
        // A single step is allowed between the move and the cast, so a change noticed any later
        // fails.
        Run(0.02f);
        EXPECT_NEAR(distanceAlong(i), cases[i].after, 1e-3f);
        Run(0.2f);  // stands again before the next case's move
    }
}

}  // namespace
}  // namespace physics_test
