// Bodies under gravity, kinematic bodies, scenery and what happens to bodies that go.
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include "runtime/physics/physics_world.h"
#include "support/code_scenes.h"

namespace physics_test {
namespace {

using BodiesTest = PhysicsFixture;

// The free fall is caught halfway first, so the later rest is shown to come from landing on the
// box and not from a crate that never moved. Ground() puts the box's top face at height 0, which
// makes 0.5 the resting height of a unit crate.
TEST_F(BodiesTest, ABodyFallsOntoAStaticBoxAndComesToRestOnIt) {
    Ground();
    auto crate = Crate("Crate", {0.0f, 5.0f, 0.0f});
    // Half a second is 25 steps of 0.02 s. The crate has then fallen about 1.2 m and moves at
    // about 4.9 m/s, so the bounds of 4.0 and -3.0 leave room for the integrator's error.
    Run(0.5f);
    EXPECT_LT(crate->transform().position().y, 4.0f);
    EXPECT_LT(crate->velocity.y, -3.0f) << "falling at about g·t";
    // The whole drop of 4.5 m takes just under a second, so these three seconds also cover the
    // settling that the speed check relies on.
    Run(3.0f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f) << "a unit crate rests with its centre half a metre up";
    EXPECT_LT(crate->velocity.magnitude(), 0.05f);
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(crate->transform().rotation(), Quaternion::identity(), 1.0f));
}

TEST_F(BodiesTest, BodiesThatMayNotFallStayWhereTheyAre) {
    struct Case {
        const char* name;
        bool kinematic;
        bool gravity;
        RigidbodyConstraints constraints;
    };
    // Each row holds the body up by one means and leaves the others out: the kinematic row keeps
    // gravity on, and the frozen row is dynamic with gravity on, so only its constraint can stop
    // it.
    for (const Case c : {Case{"kinematic", true, true, RigidbodyConstraints::None},
                         Case{"without gravity", false, false, RigidbodyConstraints::None},
                         Case{"frozen in height", false, true, RigidbodyConstraints::FreezePositionY}}) {
        SCOPED_TRACE(c.name);
        auto body = Crate(c.name, {0.0f, 5.0f, 0.0f});
        body->isKinematic = c.kinematic;
        body->useGravity = c.gravity;
        body->constraints = c.constraints;
        Run(1.0f);
        EXPECT_FLOAT_EQ(body->transform().position().y, 5.0f);
        // The next row puts its body at the same spot. Destroying this one and running a step
        // clears the place, otherwise two overlapping crates could push each other and spoil the
        // exact height check.
        Object::Destroy(body->gameObjectRef());
        Run(0.02f);
    }
}

TEST_F(BodiesTest, AKinematicBodyTravelsWhereItIsMovedAndPushesADynamicOneAside) {
    Ground();
    auto pusher = Crate("Pusher", {-3.0f, 0.5f, 0.0f});
    pusher->isKinematic = true;
    auto crate = Crate("Crate", {0.0f, 0.5f, 0.0f});
    Run(0.2f);
    for (int i = 0; i < 100; ++i) {
        // The target is set anew before every frame, one step's travel ahead. A hundred moves of
        // 0.04 m carry the pusher 4 m, from -3 to 1, and 0.04 m in 0.02 s gives the 2 m/s checked
        // below.
        pusher->MovePosition(pusher->position() + Vector3(0.04f, 0.0f, 0.0f));  // 2 m/s
        engine.Frame(Time::fixedDeltaTime());
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pusher->velocity.x, 2.0f, 0.05f) << "a kinematic body reports the speed it is moved at";
    // The pusher's front face ends at 1 + 0.5 = 1.5, so a crate still touching it has its centre
    // near 2.0. The bound only asks that the crate's centre is beyond that face.
    EXPECT_GT(crate->transform().position().x, 1.5f) << "the crate was shoved ahead";
}

TEST_F(BodiesTest, GameChangesToPoseAndVelocityTakeEffectAtTheNextStep) {
    auto body = Crate("Crate", {0.0f, 0.0f, 0.0f});
    body->useGravity = false;
    Run(0.1f);
    body->velocity = Vector3(3.0f, 0.0f, 0.0f);
    Run(1.0f);
    EXPECT_NEAR(body->transform().position().x, 3.0f, 0.01f);
    // The pose is written through the transform and not through the body. The step must take up
    // the new place yet keep the velocity set earlier: 10 + 3 m/s · 0.5 s = 11.5.
    body->transform().set_position(Vector3(10.0f, 2.0f, 0.0f));
    Run(0.5f);
    EXPECT_NEAR(body->transform().position().x, 11.5f, 0.01f) << "teleported and still moving";
    body->AddForce(Vector3(0.0f, 0.0f, 20.0f), ForceMode::Impulse);  // 2 m/s on 10 kg
    body->AddForce(Vector3(0.0f, 100.0f, 0.0f));                     // 10 m/s² for one step
    // Exactly one step is run. The impulse gives 20 / 10 = 2 m/s whatever the step's length, while
    // the plain force gives 10 m/s² · 0.02 s = 0.2 m/s, and a second step would show whether it
    // had wrongly stayed on.
    Run(0.02f);
    EXPECT_NEAR(body->velocity.z, 2.0f, 1e-3f);
    EXPECT_NEAR(body->velocity.y, 0.2f, 1e-3f);
}

TEST_F(BodiesTest, ABodyRestsOnChildCollidersAtItsScaledSize) {
    Ground();
    auto cart = Object("Cart", {0.0f, 3.0f, 0.0f});
    cart->transform().set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    auto body = cart->AddComponent<Rigidbody>();
    auto wheel = GameObject::Create("Foot");
    // Passing false keeps the foot's local values, so the cart's scale of 2 applies to both its
    // offset and its radius. The cart has no collider of its own, and the foot alone holds it up
    // at 1 + 0.5 = 1.5.
    wheel->transform().SetParent(&cart->transform(), false);
    wheel->transform().set_localPosition(Vector3(0.0f, -0.5f, 0.0f));
    wheel->AddComponent<SphereCollider>()->radius = 0.25f;
    Run(3.0f);
    // The foot's centre is 1 m below the cart's origin and 0.5 m round once scaled.
    EXPECT_NEAR(cart->transform().position().y, 1.5f, 0.03f);
    // The foot's object has no Rigidbody, so its collider has to find the one on its parent.
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->attachedRigidbody().get(), body.get());
}

TEST_F(BodiesTest, ADestroyedBodyLeavesTheWorldAndWhatItLeansOnCarriesOn) {
    Ground();
    auto lower = Crate("Lower", {0.0f, 0.5f, 0.0f});
    auto upper = Crate("Upper", {0.0f, 1.5f, 0.0f});
    Run(0.5f);
    auto world = runtime::PhysicsWorld::Current();
    ASSERT_TRUE(world);
    // Only the difference is compared, so the test does not depend on how many records the scene
    // starts with. A crate's box and body together must account for one record.
    const size_t before = world->recordCount();
    Object::Destroy(lower->gameObjectRef());
    Run(1.0f);
    EXPECT_EQ(world->recordCount(), before - 1);
    EXPECT_NEAR(upper->transform().position().y, 0.5f, 0.03f) << "the upper crate fell onto the ground";
    RaycastHit hit;
    // The ray runs at height 0.5 through the place where the lower crate stood. It must find the
    // upper one there, which shows that queries see the removal as well as the fall.
    ASSERT_TRUE(Physics::Raycast(Vector3(-5.0f, 0.5f, 0.0f), Vector3::right(), hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject().name, "Upper");
}

TEST_F(BodiesTest, CollidersOfADestroyedRigidbodyStayAsScenery) {
    auto crate = Crate("Crate", {0.0f, 5.0f, 0.0f});
    // The object is held by its own reference, because the next destroy call takes the Rigidbody
    // component and the handle to it is no use afterwards.
    Ref<GameObject> object = crate->gameObjectRef();
    Run(0.2f);
    Object::Destroy(crate);
    Run(0.02f);
    // The height is read after one step, when the body is gone. A crate still falling would
    // already be doing about 2 m/s and lose some 4 cm a step, so an exact match over 25 steps
    // proves that it hangs still.
    const float height = object->transform().position().y;
    Run(0.5f);
    EXPECT_FLOAT_EQ(object->transform().position().y, height);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 20.0f, 0.0f), Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Crate");
    EXPECT_FALSE(hit.rigidbody());
}

TEST(PhysicsSceneSwitch, ASurvivorKeepsItsMotionAndMeetsOnlyTheNewScene) {
    auto scenes = std::make_shared<testing_support::CodeScenes>();
    auto wall = [](float x) {
        auto object = std::make_shared<GameObject>("Wall");
        object->transform().set_position(Vector3(x, 0.0f, 0.0f));
        object->AttachComponent(std::make_shared<BoxCollider>());
        return object;
    };
    scenes->Add("Old", [&] { return std::vector{wall(-20.0f)}; });
    scenes->Add("New", [&] { return std::vector{wall(20.0f)}; });
    runtime::Engine engine;
    engine.SetSceneSource(scenes);
    // A load that succeeds returns a value that tests false, hence ASSERT_FALSE on both loads.
    ASSERT_FALSE(engine.LoadSceneNow("Old"));
    auto ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    auto body = ball->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = Vector3(0.0f, 0.0f, 4.0f);
    // The ball is created while the old scene is loaded, so it has to be marked before the switch
    // or it would go with that scene.
    Object::DontDestroyOnLoad(ball);
    for (int i = 0; i < 10; ++i) engine.Frame(0.02);

    ASSERT_FALSE(engine.LoadSceneNow("New"));
    RaycastHit hit;
    // The ray covers x from -30 to -15. That takes in the old wall's place at -20 and stops short
    // of the ball at 0, so a hit could only be the old wall.
    EXPECT_FALSE(Physics::Raycast(Vector3(-30.0f, 0.0f, 0.0f), Vector3::right(), hit, 15.0f)) << "the old wall is gone";
    // Ten frames at 4 m/s have moved the ball about 0.8 m along z, so the ray is aimed at its
    // present z and not at the origin.
    ASSERT_TRUE(Physics::Raycast(Vector3(-5.0f, 0.0f, body->transform().position().z), Vector3::right(), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Ball");
    ASSERT_TRUE(Physics::Raycast(Vector3(30.0f, 0.0f, 0.0f), Vector3::left(), hit));
    EXPECT_NEAR(hit.point.x, 20.5f, 1e-3f);

    const float z = body->transform().position().z;
    // Fifty frames of 0.02 s make one second, so the ball must gain 4 m at an unchanged speed,
    // with no jump or loss from the switch.
    for (int i = 0; i < 50; ++i) engine.Frame(0.02);
    EXPECT_NEAR(body->velocity.z, 4.0f, 1e-4f);
    EXPECT_NEAR(body->transform().position().z, z + 4.0f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
