// Trigger and collision reports reaching the components of both objects.
#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace physics_test {
namespace {

using ContactsTest = PhysicsFixture;

TEST_F(ContactsTest, ABodyCrossingATriggerZoneEntersStaysAndExitsOnce) {
    auto zone = Object("Zone", {0.0f, 0.0f, 0.0f});
    auto box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(2.0f, 2.0f, 2.0f);
    // Both objects get a log, because the zone has no Rigidbody of its own and must still hear the
    // same enter and exit as the ball.
    auto zoneLog = zone->AddComponent<ContactLog>();
    auto ball = Object("Ball", {-4.0f, 0.0f, 0.0f});
    ball->AddComponent<SphereCollider>();
    auto body = ball->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = Vector3(5.0f, 0.0f, 0.0f);
    auto ballLog = ball->AddComponent<ContactLog>();

    // Contact lasts from x = -1.5 to x = 1.5, that is from 0.5 s to 1.1 s after the start, so two
    // seconds take in the exit too.
    Run(2.0f);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone"}));
    // 3 m of overlap (box plus the ball's width) at 5 m/s is about 30 steps.
    EXPECT_NEAR(zoneLog->stays, 30, 3);
    EXPECT_NEAR(body->velocity.x, 5.0f, 1e-4f) << "a trigger pushes nothing";
}

TEST_F(ContactsTest, AnImpactReportsItsClosingSpeedToBothSidesWithOpposedNormals) {
    auto ground = Ground();
    auto groundLog = ground->AddComponent<ContactLog>();
    auto crate = Crate("Crate", {0.0f, 5.5f, 0.0f});
    auto crateLog = crate->GetComponent<Transform>()->gameObject().AddComponent<ContactLog>();
    // The crate's centre falls from 5.5 to 0.5, which takes about a second. The remaining two
    // seconds are some 100 steps of rest, well over the 50 stays asked for at the end.
    Run(3.0f);

    ASSERT_EQ(crateLog->entered.size(), 1u) << "one landing, then it rests";
    ASSERT_EQ(groundLog->entered.size(), 1u);
    // The relative velocity is the other side's minus the receiver's own: for the crate 0 - (-9.9)
    // = 9.9, for the ground -9.9. The normal points toward the receiver, so it is up for the crate
    // and down for the ground.
    const Collision& hit = crateLog->entered.front();
    // A 5 m drop lands at sqrt(2·g·h) ≈ 9.9 m/s; the report reads it before the bounce.
    EXPECT_NEAR(hit.relativeVelocity.y, 9.9f, 0.3f) << "the ground rises toward the crate";
    EXPECT_EQ(hit.gameObject.get(), ground.get());
    // The report's rigidbody is that of the other side. The ground has none, so the crate sees an
    // empty reference, while the ground's report below names the crate's body.
    EXPECT_FALSE(hit.rigidbody);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_GT(hit.GetContact(0).normal.y, 0.99f);
    EXPECT_GT(hit.impulse.y, 0.0f);
    const Collision& felt = groundLog->entered.front();
    EXPECT_EQ(felt.rigidbody.get(), crate.get());
    EXPECT_LT(felt.GetContact(0).normal.y, -0.99f);
    EXPECT_NEAR(felt.relativeVelocity.y, -9.9f, 0.3f);
    EXPECT_GT(crateLog->stays, 50) << "resting is a stay";
}

TEST_F(ContactsTest, AReportThatDestroysTheOtherSideEndsThePairQuietly) {
    class Breaker : public Behaviour {
    public:
        // The crate is destroyed from inside the report, while the pair is still being handled.
        void OnCollisionEnter(const Collision& c) override { Object::Destroy(c.gameObject); }
    };
    auto ground = Ground();
    ground->AddComponent<Breaker>();
    // The log sits on the same object as the Breaker. It must still hear the enter, with the
    // crate's name readable, although the Breaker destroys the crate in answer to that very
    // report.
    auto log = ground->AddComponent<ContactLog>();
    auto crate = Crate("Crate", {0.0f, 2.0f, 0.0f});
    Run(2.0f);
    // A reference to a destroyed component tests false, so this shows that the destruction really
    // took place.
    EXPECT_FALSE(crate);
    EXPECT_EQ(log->events, std::vector<std::string>{"collision enter Crate"}) << "no exit for a destroyed object";
}

TEST_F(ContactsTest, AFailingReportIsLoggedAndTheOthersStillRun) {
    class Thrower : public Behaviour {
    public:
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("bent"); }
    };
    auto ground = Ground();
    ground->AddComponent<Thrower>();
    auto log = ground->AddComponent<ContactLog>();
    Crate("Crate", {0.0f, 2.0f, 0.0f});
    Run(2.0f);
    // The exception must stay within the one component that threw it: the log on the same object
    // still gets its enter, and the run goes on to its end.
    EXPECT_EQ(log->entered.size(), 1u);
    bool logged = false;
    // The sink is shared and may hold lines from elsewhere, so the name of the callback and the
    // text of the exception must stand in the same line.
    for (const auto& line : runtime::LogSink::Instance().Lines()) {
        logged |= line.text.find("OnCollisionEnter") != std::string::npos && line.text.find("bent") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace physics_test
