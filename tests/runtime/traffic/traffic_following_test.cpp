// Cars keep their distance from what is ahead of them: a slower car, the player's car.
#include "tests/runtime/physics/physics_test_support.h"
#include "tests/runtime/traffic/traffic_test_support.h"

namespace traffic_test {
namespace {

using TrafficFollowing = TrafficFixture;

TEST_F(TrafficFollowing, AFastCarClosesOnASlowOneAndHoldsBackAtItsSpeed) {
    auto system = Spawner({Straight({0, 0, 0}, {0, 0, 2000})});
    TrafficCarKind slow, fast;
    slow.speedFactor = 0.35f;  // about 4.9 m/s
    system->carKinds = {slow, fast};
    auto ahead = system->SpawnAt(0, 90.0f, 0, 4.9f);
    auto behind = system->SpawnAt(0, 20.0f, 1, 14.0f);
    float closest = 1e9f;
    for (int i = 0; i < 40 * 50; ++i) {
        engine.Frame(Time::fixedDeltaTime());
        closest = std::min(closest, ahead->distance - ahead->halfLength - (behind->distance + behind->halfLength));
    }
    EXPECT_GT(closest, system->minGap);
    EXPECT_NEAR(behind->speed, ahead->speed, 0.3f);
    // At speed it holds back by about its headway, not just the standing gap.
    EXPECT_GT(closest, system->minGap + 0.8f * ahead->speed * system->headway);
}

TEST_F(TrafficFollowing, ACarStopsBehindThePlayersCarWithoutTouchingIt) {
    auto system = Spawner({Straight({0, 0, 0}, {0, 0, 600})});
    auto player = PlayerCar({0.0f, 0.0f, 120.0f});
    auto log = player->gameObject().AddComponent<physics_test::ContactLog>();
    auto car = system->SpawnAt(0, 20.0f, 0, 14.0f);
    Run(20.0f);
    EXPECT_LT(car->speed, 0.05f);
    const float gap = (player->transform().position().z - 2.1f) - (car->distance + car->halfLength);
    EXPECT_GT(gap, 1.5f);
    EXPECT_LT(gap, 4.0f);
    EXPECT_TRUE(log->entered.empty());
    // The player's car moves on down the road; the car follows.
    player->transform().set_position(player->transform().position() + Vector3(0.0f, 0.0f, 60.0f));
    Run(3.0f);
    EXPECT_GT(car->speed, 3.0f);
}

TEST_F(TrafficFollowing, ThePlayersCarOnANeighbouringLaneIsNoObstacle) {
    auto system = Spawner({Straight({0, 0, 0}, {0, 0, 600}), Straight({4.5f, 0, 0}, {4.5f, 0, 600})});
    PlayerCar({4.5f, 0.0f, 120.0f});
    auto car = system->SpawnAt(0, 20.0f, 0, 14.0f);
    Run(12.0f);
    EXPECT_GT(car->distance, 150.0f);
}

}  // namespace
}  // namespace traffic_test
