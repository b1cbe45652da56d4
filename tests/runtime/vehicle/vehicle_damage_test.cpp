// Impacts that dent the body and reach the scene's damage component, and the repair.
#include <gtest/gtest.h>

#include "support/code_scenes.h"
#include "vehicle_test_support.h"

namespace vehicle_test {
namespace {

using VehicleDamageTest = VehicleFixture;

// Drives or throws a car at a wall and checks what reaches the damage component, what the car
// records about itself and what a repair undoes. The component is a fake that counts calls; the
// car is not handed it but has to find it in the scene, so it is created before the car meets
// anything. Hits are read from the fake, dents and the repaired flag from the car, and both sides
// must agree, including when an impact should leave no trace.
Ref<FakeDamageManager> DamageManager() {
    auto holder = GameObject::Create("DamageManager");
    return holder->AddComponent<FakeDamageManager>();
}

TEST_F(VehicleDamageTest, AWallHitAboveTheMinimumDentsTheBodyAndCountsOnce) {
    auto manager = DamageManager();
    auto wall = GameObject::Create("Wall");
    wall->transform().set_position(Vector3(0.0f, 1.0f, 40.0f));
    wall->AddComponent<BoxCollider>()->size = Vector3(20.0f, 2.0f, 1.0f);
    auto car = Car();
    auto effect = GameObject::Create("Smoke");
    car->damageEffect = effect;
    Start(*car);
    Drive(1.0f, 0.0f, 0.0f, false);
    // Stops at the first hit or after 500 short runs, 10 s in all, so a car that misses the wall
    // fails the count below instead of hanging the test.
    for (int i = 0; i < 500 && manager->hits == 0; ++i) Run(0.02f);
    Drive(0.0f, 1.0f, 0.0f, false);
    // The car stays near the wall for two more seconds under braking; lingering contact must not
    // raise the count past one.
    Run(2.0f);

    EXPECT_EQ(manager->hits, 1);
    EXPECT_EQ(car->damageManager.get(), manager.get()) << "found by its interface and kept";
    EXPECT_EQ(manager->CurrentCar_DamageParticle.get(), effect.get());
    EXPECT_FALSE(car->repaired);
    ASSERT_FALSE(car->dents.empty());
    EXPECT_GT(car->dents.front().point.z, 1.5f) << "dented at the nose";
    const Vector3 squashed = car->bodyMesh->transform().localScale();
    EXPECT_LT(squashed.z, 1.0f);

    // The request is a flag that the car picks up while stepping and clears itself, hence the
    // short run before the checks.
    car->repairRequested = true;
    Run(0.05f);
    EXPECT_TRUE(car->repaired);
    EXPECT_FALSE(car->repairRequested);
    EXPECT_TRUE(car->dents.empty());
    EXPECT_EQ(car->bodyMesh->transform().localScale(), Vector3::one());
}

// A restart reloads the city around the carried car: the damage component it kept went
// with the old scene, and the new scene's must count the next hit.
TEST_F(VehicleDamageTest, AfterARestartTheCarriedCarReportsToTheNewScenesDamageComponent) {
    auto scenes = std::make_shared<testing_support::CodeScenes>();
    // The scene comes from a function that makes new objects at each call, so a reload brings a
    // different damage component with its count at zero.
    scenes->Add("City", [] {
        auto ground = std::make_shared<GameObject>("Ground");
        ground->transform().set_position(Vector3(0.0f, -0.5f, 0.0f));
        auto floor = std::make_shared<BoxCollider>();
        floor->size = Vector3(2000.0f, 1.0f, 2000.0f);
        ground->AttachComponent(floor);
        auto wall = std::make_shared<GameObject>("Wall");
        wall->transform().set_position(Vector3(0.0f, 1.0f, 12.0f));
        auto face = std::make_shared<BoxCollider>();
        face->size = Vector3(20.0f, 2.0f, 1.0f);
        wall->AttachComponent(face);
        auto manager = std::make_shared<GameObject>("DamageManager");
        manager->AttachComponent(std::make_shared<FakeDamageManager>());
        return std::vector{ground, wall, manager};
    });
    engine.SetSceneSource(scenes);
    // A false result means the scene loaded.
    ASSERT_FALSE(engine.LoadSceneNow("City"));
    auto car = Car();
    // Without this the reload would take the car away with the old scene, and there would be no
    // kept reference to test.
    Object::DontDestroyOnLoad(car->gameObjectRef());
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "first visit" : "after the restart");
        if (visit == 1) {
            ASSERT_FALSE(engine.LoadSceneNow("City"));
        }
        car->transform().set_position(Vector3(0.0f, 0.33f, 0.0f));
        car->body->velocity = Vector3();
        Run(0.1f);
        // The wall's face is at z = 11.5 and the car's nose at 2.1, a gap of 9.4 m. At 12 m/s that
        // takes about 0.8 s, well within the run.
        car->body->velocity = Vector3(0.0f, 0.0f, 12.0f);
        Run(2.0f);
        // Looked up again on each visit, because the pointer from the first one belongs to the
        // scene that was replaced.
        auto* manager = GameObject::Find("DamageManager")->GetComponent<FakeDamageManager>().get();
        EXPECT_EQ(manager->hits, 1);
        EXPECT_EQ(car->damageManager.get(), manager);
    }
}

TEST_F(VehicleDamageTest, ImpactsThatDoNotCount) {
    struct Case {
        const char* name;
        float wallSpeed;  // m/s the car meets the wall at
        bool bodyDamage;
    };
    // The second case uses the 12 m/s that counts as a hit in the restart test, so the switch
    // alone accounts for the missing damage.
    for (const Case c : {Case{"below the minimum", 3.0f, true}, Case{"body damage off", 12.0f, false}}) {
        SCOPED_TRACE(c.name);
        auto manager = DamageManager();
        auto wall = GameObject::Create("Wall");
        wall->transform().set_position(Vector3(0.0f, 1.0f, 12.0f));
        wall->AddComponent<BoxCollider>()->size = Vector3(20.0f, 2.0f, 1.0f);
        auto car = Car();
        car->bodyDamage = c.bodyDamage;
        Run(0.1f);
        car->body->velocity = Vector3(0.0f, 0.0f, c.wallSpeed);
        // At a steady 3 m/s the 9.4 m to the wall takes about 3.1 s, so the slow case needs this
        // longer run.
        Run(4.0f);
        EXPECT_EQ(manager->hits, 0);
        EXPECT_TRUE(car->repaired);
        EXPECT_TRUE(car->dents.empty());
        Object::Destroy(wall);
        Object::Destroy(car->gameObjectRef());
        Object::Destroy(manager->gameObjectRef());
        // One short run lets the removals take effect before the next case creates its own wall,
        // car and manager.
        Run(0.02f);
    }
}

TEST_F(VehicleDamageTest, ACarReleasedAtItsSpawnHeightLandsWithoutDamage) {
    auto manager = DamageManager();
    auto car = Car({0.0f, 0.6f, 0.0f});  // a little above ride height, as spawn points are
    // Held kinematic, the car hangs at 0.6 and then drops about 0.27 m to its ride height of 0.33.
    // That landing must not count as an impact.
    car->body->isKinematic = true;
    Run(0.4f);
    car->body->isKinematic = false;
    Run(3.0f);
    EXPECT_EQ(manager->hits, 0);
    EXPECT_TRUE(car->repaired);
    EXPECT_NEAR(car->transform().position().y, 0.33f, 0.05f);
}

}  // namespace
}  // namespace vehicle_test
