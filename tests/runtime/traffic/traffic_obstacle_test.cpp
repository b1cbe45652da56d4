// Traffic cars are solid: the player's car that drives into one is stopped by it, and its
// collision handling hears the impact.
#include "tests/runtime/physics/physics_test_support.h"
#include "tests/runtime/traffic/traffic_test_support.h"

namespace traffic_test {
namespace {

using TrafficObstacle = TrafficFixture;

TEST_F(TrafficObstacle, ThePlayersCarHitsATrafficCarAndHearsTheImpact) {
    // A closed lane: its car stands where it was put.
    auto system = Spawner({Straight({0, 0, 0}, {0, 0, 300}, 0.0f)});
    auto traffic = system->SpawnAt(0, 80.0f, 0, 0.0f);
    auto player = PlayerCar({0.0f, 0.0f, 40.0f});
    auto log = player->gameObject().AddComponent<physics_test::ContactLog>();
    Run(0.5f);  // settled on its springs
    player->body->velocity = Vector3(0.0f, 0.0f, 12.0f);
    Run(4.0f);
    ASSERT_FALSE(log->entered.empty());
    const Collision& hit = log->entered.front();
    EXPECT_EQ(hit.gameObject.get(), &traffic->gameObject());
    EXPECT_GT(hit.relativeVelocity.magnitude(), 8.0f);
    // Stopped by the car, which did not give way.
    EXPECT_LT(player->transform().position().z, 80.0f - traffic->halfLength);
    EXPECT_NEAR(traffic->distance, 80.0f, 0.01f);
    EXPECT_NEAR(traffic->transform().position().z, 80.0f, 0.01f);
}

TEST_F(TrafficObstacle, ACarHitFromBehindStandsForAWhileThenDrivesOn) {
    auto system = Spawner({Straight({0, 0, 0}, {0, 0, 600}, 6.0f)});
    system->hitStopSeconds = 3.0f;
    auto traffic = system->SpawnAt(0, 60.0f, 0, 6.0f);
    auto player = PlayerCar({0.0f, 0.0f, 20.0f});
    Run(0.5f);
    player->body->velocity = Vector3(0.0f, 0.0f, 16.0f);
    int step = 0;
    while (traffic->hitHold == 0.0f && step++ < 400) engine.Frame(Time::fixedDeltaTime());
    ASSERT_GT(traffic->hitHold, 0.0f) << "never hit";
    const float stoodAt = traffic->distance;
    Run(system->hitStopSeconds - 0.5f);
    EXPECT_EQ(traffic->speed, 0.0f);
    EXPECT_NEAR(traffic->distance, stoodAt, 0.01f);
    Run(3.0f);
    EXPECT_EQ(traffic->hitHold, 0.0f);
    EXPECT_GT(traffic->speed, 3.0f);
}

TEST_F(TrafficObstacle, ADrivingTrafficCarIsAKinematicBodyMovedEachStep) {
    auto system = Spawner({Straight({0, 0, 0}, {0, 0, 300})});
    auto traffic = system->SpawnAt(0, 20.0f, 0, 10.0f);
    Run(1.0f);
    auto body = traffic->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(body->simulated());
    EXPECT_EQ(traffic->GetComponents<BoxCollider>().size(), 2u);
    // Bullet saw it travel: its body moves at the car's speed.
    EXPECT_NEAR(body->velocity.z, traffic->speed, 0.5f);
    EXPECT_NEAR(body->position().z, traffic->distance, 0.5f);
}

}  // namespace
}  // namespace traffic_test
