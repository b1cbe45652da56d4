// The shipped cities' ground truth for a car set down on them: every spawn point stands on
// flat road at ride height, heads along its road, and has a clear stretch of road ahead;
// the drift square is open enough to drive circles in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "flow/garage_fixture.h"
#include "flow/in_game_manager.h"
#include "platform/engine.h"
#include "platform/engine/physics.h"
#include "runtime/base/log_sink.h"
#include "runtime/content/library.h"
#include "runtime/core/engine.h"
#include "runtime/storage/storage.h"
#include "support/source_tree.h"

namespace flow_test {
namespace {

constexpr float kClearAhead = 80.0f;    // m of road a freshly placed car must have in front
constexpr float kCarHalfWidth = 0.9f;   // m, the widest shipped car and a little more
constexpr float kDriftRoom = 30.0f;     // m: radius of a drift circle round the square's centre

class CityLayout : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        app::RegisterAllComponents(ComponentRegistry::Instance());
        storage.Install();
        engine.SetSceneSource(runtime::ContentLibrary::Open(testing_support::kContentDir));
        ASSERT_FALSE(engine.LoadSceneNow(GetParam()));
        // Scenery reads its shape when enabled and again at the first physics step.
        for (int i = 0; i < 2; ++i) engine.Frame(1.0 / 60.0);
        manager = FindObjectOfType<InGameManager>();
        ASSERT_TRUE(manager);
        roads = GameObject::FindGameObjectsWithTag("Road");
        ASSERT_FALSE(roads.empty());
    }

    // Whether a road surface (a unit box scaled to the road) lies under the point.
    bool OnRoad(Vector3 point) const {
        for (const auto& road : roads) {
            const Vector3 local = road->transform().InverseTransformPoint(point);
            if (std::fabs(local.x) <= 0.5f && std::fabs(local.z) <= 0.5f) return true;
        }
        return false;
    }

    // The nearest static scenery along the ray: moving bodies (traffic) are not the city's.
    static RaycastHit StaticHit(Vector3 origin, Vector3 direction, float range) {
        for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, range)) {
            if (!hit.rigidbody()) return hit;
        }
        return {};
    }
    static float StaticObstacle(Vector3 origin, Vector3 direction, float range) {
        const RaycastHit hit = StaticHit(origin, direction, range);
        return hit ? hit.distance : Physics::kInfinity;
    }

    testing_support::TempFolder folder;
    runtime::Storage storage{folder.path()};
    runtime::Engine engine;
    Ref<InGameManager> manager;
    std::vector<Ref<GameObject>> roads;
};

TEST_P(CityLayout, EverySpawnPointStandsOnFlatRoadAtRideHeightWithClearRoadAhead) {
    ASSERT_GE(manager->CarPosition.size(), 8u);
    for (size_t i = 0; i < manager->CarPosition.size(); ++i) {
        SCOPED_TRACE("spawn point " + std::to_string(i));
        ASSERT_TRUE(manager->CarPosition[i]);
        const Transform& spawn = manager->CarPosition[i]->transform();
        const Vector3 at = spawn.position();
        const Vector3 ahead = spawn.forward(), side = spawn.right();

        EXPECT_NEAR(ahead.y, 0.0f, 1e-4f) << "level, neither nose up nor down";
        EXPECT_NEAR(side.y, 0.0f, 1e-4f) << "level from side to side";
        const RaycastHit ground = StaticHit(at + Vector3::up() * 2.0f, Vector3::down(), 10.0f);
        ASSERT_TRUE(ground);
        EXPECT_GT(ground.normal.y, 0.999f) << "flat ground under the wheels";
        EXPECT_GE(at.y - ground.point.y, -0.01f) << "not sunk into the ground";
        EXPECT_LE(at.y - ground.point.y, 0.15f) << "set down, not dropped";

        // The road runs the way the car faces: its whole width and the next 80 m are road.
        for (float along = 0.0f; along <= kClearAhead; along += 4.0f) {
            for (float across : {-kCarHalfWidth, 0.0f, kCarHalfWidth}) {
                EXPECT_TRUE(OnRoad(at + ahead * along + side * across))
                    << along << " m ahead, " << across << " m to the side is off the road";
            }
        }
        for (float height : {0.3f, 1.2f}) {
            for (float across : {-kCarHalfWidth, kCarHalfWidth}) {
                EXPECT_GT(StaticObstacle(at + Vector3::up() * height + side * across, ahead, kClearAhead), kClearAhead)
                    << "something stands in the road ahead at " << height << " m up, " << across << " m across";
            }
        }
    }
}

TEST_P(CityLayout, TheDriftSquareIsOpenRoadRoundItsCentre) {
    const Ref<GameObject> square = GameObject::Find("DriftSquare");
    ASSERT_TRUE(square);
    EXPECT_FALSE(square->transform().parent()) << "a root object";
    const Vector3 centre = square->transform().position();
    for (int step = 0; step < 16; ++step) {
        const float angle = static_cast<float>(step) * 2.0f * Mathf::PI / 16.0f;
        const Vector3 out(std::sin(angle), 0.0f, std::cos(angle));
        EXPECT_GT(StaticObstacle(centre + Vector3::up() * 0.5f, out, kDriftRoom), kDriftRoom) << "towards " << step;
        EXPECT_TRUE(OnRoad(centre + out * kDriftRoom)) << "paved towards " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedCities, CityLayout, ::testing::Values("City1", "City2"));

}  // namespace
}  // namespace flow_test
