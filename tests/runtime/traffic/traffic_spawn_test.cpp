// Where the spawner puts cars: never on the player's lane just ahead of it, always around
// its own position as it travels, the same way for the same seed, and nowhere on lanes
// that cannot carry them.
#include <algorithm>
#include <cmath>

#include "tests/runtime/traffic/traffic_test_support.h"

namespace traffic_test {
namespace {

using TrafficSpawn = TrafficFixture;

struct ClearAhead {
    const char* name;
    float yaw;       // of the player's car
    float from, to;  // the stretch of lane 0 kept clear, m along it
};

class TrafficSpawnAhead : public TrafficFixture, public ::testing::WithParamInterface<ClearAhead> {};

// A 600 m road along z, one lane each way 4 m apart, filled with 40 cars at once around
// the player's car standing on lane 0 at 300 m.
TEST_P(TrafficSpawnAhead, NeverOnThePlayersLaneWithin80MetresAhead) {
    const ClearAhead& c = GetParam();
    {
        PlayerCar({2.0f, 0.0f, 300.0f}, c.yaw);
        auto system = Spawner({Straight({2, 0, 0}, {2, 0, 600}), Straight({-2, 0, 600}, {-2, 0, 0})}, 40);
        system->spawnGap = 8.0f;
        system->playerClearRadius = 5.0f;
        engine.Frame(Time::fixedDeltaTime());
        ASSERT_GE(system->activeCars, 30);
        int besideOnOtherLane = 0, behindOnOwnLane = 0;
        for (const auto& car : system->Cars()) {
            const float back = car->distance - car->halfLength, front = car->distance + car->halfLength;
            if (car->lane == 0) {
                EXPECT_FALSE(front > c.from && back < c.to) << "car at " << car->distance;
                if (c.yaw == 0.0f ? front < c.from : back > c.to) ++behindOnOwnLane;
            } else {
                const float z = 600.0f - car->distance;  // lane 1 runs the other way
                if (z > c.from && z < c.to) ++besideOnOtherLane;
            }
        }
        // The rule is the player's lane's alone, and only ahead.
        EXPECT_GT(besideOnOtherLane, 0);
        EXPECT_GT(behindOnOwnLane, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Facing, TrafficSpawnAhead,
                         ::testing::Values(ClearAhead{"along the lane", 0.0f, 300.0f, 380.0f},
                                           ClearAhead{"against it", 180.0f, 220.0f, 300.0f}),
                         [](const auto& info) { return info.param.yaw == 0.0f ? "AlongTheLane" : "AgainstIt"; });

TEST_F(TrafficSpawn, NoCarAppearsNearAPlaceKeptClear) {
    auto system = Spawner({Straight({0, 0, 0}, {0, 0, 600}), Straight({4, 0, 600}, {4, 0, 0})}, 40);
    system->spawnGap = 8.0f;
    auto spawnPoint = GameObject::Create("Spawn0");
    spawnPoint->transform().set_position(Vector3(0.0f, 0.0f, 300.0f));
    system->keepClear = {spawnPoint, Ref<GameObject>()};  // a missing entry is passed over
    engine.Frame(Time::fixedDeltaTime());
    ASSERT_GE(system->activeCars, 30);
    for (const auto& car : system->Cars()) {
        const Vector3 at = car->transform().position();
        EXPECT_GE(Vector3::Distance(at, spawnPoint->transform().position()), system->keepClearRadius - 0.5f);
    }
}

// The player's car at its spawn point beside a busy road, facing away from it: only the
// clear radius, at the value the cities run with, keeps traffic off the car.
TEST_F(TrafficSpawn, NoCarAppearsWithin20MetresOfThePlayer) {
    PlayerCar({0.0f, 0.0f, 300.0f}, 180.0f);
    auto system = Spawner({Straight({-300, 0, 305}, {300, 0, 305})}, 40);
    system->spawnGap = 8.0f;
    engine.Frame(Time::fixedDeltaTime());
    ASSERT_GE(system->activeCars, 30);
    float nearest = 1e9f;
    for (const auto& car : system->Cars()) {
        const Vector3 at = car->transform().position();
        nearest = std::min(nearest, std::hypot(at.x, at.z - 300.0f));
    }
    EXPECT_GE(nearest, 20.0f - 0.5f);
    EXPECT_LT(nearest, 40.0f) << "the road beyond the radius still fills";
}

TEST_F(TrafficSpawn, CarsStayAroundASpawnerThatRidesOnAMovingParent) {
    auto carrier = GameObject::Create("Carrier");
    carrier->transform().set_position(Vector3(-500.0f, 0.0f, 0.0f));
    auto system = Spawner({Straight({-1000, 0, 0}, {1000, 0, 0})}, 8);
    system->transform().SetParent(&carrier->transform(), false);
    system->spawnRadius = 100.0f;
    system->despawnRadius = 130.0f;
    system->playerClearRadius = 0.0f;
    auto within = [&](float radius) {
        const float centre = system->transform().position().x;
        for (const auto& car : system->Cars()) {
            if (std::abs(car->transform().position().x - centre) > radius) return false;
        }
        return true;
    };
    Run(1.0f);
    EXPECT_EQ(system->activeCars, 8);
    EXPECT_TRUE(within(130.0f));
    for (int i = 0; i < 100; ++i) {
        carrier->transform().set_position(carrier->transform().position() + Vector3(10.0f, 0.0f, 0.0f));
        engine.Frame(Time::fixedDeltaTime());
        EXPECT_TRUE(within(130.0f)) << "step " << i;
    }
    Run(3.0f);
    EXPECT_FLOAT_EQ(system->transform().position().x, 500.0f);
    EXPECT_EQ(system->activeCars, 8);
    EXPECT_TRUE(within(130.0f));
}

TEST_F(TrafficSpawn, TheSameSeedSpawnsTheSameTraffic) {
    auto run = [this](std::uint32_t seed) {
        engine.Reseed(seed);
        auto system = Spawner({Straight({0, 0, 0}, {0, 0, 900}), Straight({5, 0, 900}, {5, 0, 0})}, 20);
        Run(2.0f);
        std::vector<float> where;
        for (const auto& car : system->Cars()) where.push_back(car->distance + 1000.0f * static_cast<float>(car->lane + 10 * car->kind));
        Object::Destroy(system->gameObjectRef());
        engine.Frame(Time::fixedDeltaTime());
        return where;
    };
    const auto first = run(7), again = run(7), other = run(8);
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(TrafficSpawn, BadLanesAndStopLinesCarryNoTrafficAndSayWhy) {
    TrafficLane single;
    single.name = "Stub";
    single.points = {{0, 0, 0}};
    auto system = Spawner({single, Straight({0, 0, 0}, {0, 0, 300})}, 6);
    system->lanes[1].next = {7, -1, 0, 1};  // only itself carries traffic
    TrafficLightGroup group;
    group.stopLines.push_back({9, 10.0f, 0, {}});
    group.stopLines.push_back({0, 10.0f, -3, {}});
    system->lightGroups = {group};
    EXPECT_FALSE(system->SpawnAt(0, 0.0f, 0, 5.0f));
    EXPECT_FALSE(system->SpawnAt(5, 0.0f, 0, 5.0f));
    Run(2.0f);
    EXPECT_EQ(system->activeCars, 6);
    for (const auto& car : system->Cars()) {
        EXPECT_EQ(car->lane, 1);
        EXPECT_EQ(car->nextLane, 1);
    }
    EXPECT_TRUE(runtime::LogSink::Instance().Contains(
        "TrafficSystem: lane 0 \"Stub\" needs two points apart; it carries no traffic"));
}

// A kind with a body mesh is drawn with it, the kind's paint in slot 0 and its body
// materials after; its cabin box draws nothing, and its collider is the box kind's.
TEST_F(TrafficSpawn, AKindWithABodyMeshIsDrawnWithItsSlotsAndNoCabinBox) {
    auto system = Spawner({Straight({0, 0, 0}, {0, 0, 300})});
    TrafficCarKind boxy, shaped;
    shaped.bodyMesh = std::make_shared<Mesh>();
    shaped.bodyMesh->path = "meshes/body.json";
    shaped.bodyMaterials = {std::make_shared<Material>(), std::make_shared<Material>()};
    system->carKinds = {boxy, shaped};
    Run(0.1f);
    auto plain = system->SpawnAt(0, 50.0f, 0, 0.0f);
    auto drawn = system->SpawnAt(0, 150.0f, 1, 0.0f);
    ASSERT_TRUE(plain && drawn);
    auto parts = [](TrafficCar& car, const char* name) {
        return car.transform().Find(name)->gameObject().GetComponent<MeshRenderer>();
    };
    auto body = parts(*drawn, "Body");
    EXPECT_EQ(body->GetComponent<MeshFilter>()->mesh, shaped.bodyMesh);
    ASSERT_EQ(body->materials.size(), 3u);
    EXPECT_EQ(body->materials[0]->color, shaped.paint) << "the kind's paint in slot 0";
    EXPECT_EQ(body->materials[1], shaped.bodyMaterials[0]);
    EXPECT_EQ(body->materials[2], shaped.bodyMaterials[1]);
    EXPECT_FALSE(parts(*drawn, "Cabin")->enabled);
    EXPECT_TRUE(parts(*plain, "Cabin")->enabled);
    EXPECT_EQ(parts(*plain, "Body")->materials.size(), 1u);
    EXPECT_EQ(parts(*plain, "Body")->GetComponent<MeshFilter>()->mesh->primitive, "box");
    EXPECT_EQ(drawn->gameObject().GetComponents<BoxCollider>().size(), plain->gameObject().GetComponents<BoxCollider>().size());
}

}  // namespace
}  // namespace traffic_test
