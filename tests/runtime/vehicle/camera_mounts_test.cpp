// The platform's camera parts: the hood mount's sway and its fix, the trackside camera's
// tracking switch, and the per-car settings that place the mounts.
#include "vehicle_test_support.h"

namespace vehicle_test {
namespace {

class CameraMountsTest : public VehicleFixture {
protected:
    Ref<GameObject> Mounted(Vector3 rest) {
        car = GameObject::Create("Car");
        body = car->AddComponent<Rigidbody>();
        body->useGravity = false;
        auto object = GameObject::Create("HoodCam");
        object->transform().SetParent(&car->transform(), false);
        object->transform().set_localPosition(rest);
        hood = object->AddComponent<HoodCameraMount>();
        return object;
    }
    // One physics step at this velocity.
    void Step(Vector3 velocity) {
        body->velocity = velocity;
        engine.Frame(Time::fixedDeltaTime());
    }

    Ref<GameObject> car;
    Ref<Rigidbody> body;
    Ref<HoodCameraMount> hood;
};

TEST_F(CameraMountsTest, TheHoodMountSwaysAgainstTheBodysPullUntilItsShakeIsFixed) {
    const Vector3 rest(0.0f, 1.1f, 0.6f);
    auto mount = Mounted(rest);
    Step(Vector3::zero());
    Step(Vector3::zero());
    EXPECT_TRUE(Vector3::ApproximatelyEqual(mount->transform().localPosition(), rest, 1e-5f));
    // Speeding up by 0.1 m/s a step (5 m/s²) throws the mount 0.02 back.
    Step(Vector3(0.0f, 0.0f, 0.1f));
    EXPECT_NEAR(mount->transform().localPosition().z, rest.z - 0.02f, 1e-3f);
    // A hard knock is limited to maxShake.
    Step(Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_NEAR((mount->transform().localPosition() - rest).magnitude(), hood->maxShake, 1e-4f);

    hood->FixShake();
    EXPECT_EQ(mount->transform().localPosition(), rest);
    Step(Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(mount->transform().localPosition(), rest);
}

TEST_F(CameraMountsTest, TheTracksideCameraWatchesItsCarOnlyWhileTracking) {
    auto watched = GameObject::Create("Car");
    watched->transform().set_position(Vector3(20.0f, 0.0f, 0.0f));
    auto pole = GameObject::Create("Trackside");
    auto trackside = pole->AddComponent<TracksideCamera>();
    trackside->target = watched;
    engine.Frame(Time::fixedDeltaTime());
    EXPECT_EQ(pole->transform().rotation(), Quaternion::identity());

    trackside->tracking = true;
    engine.Frame(Time::fixedDeltaTime());
    const Vector3 aim = (watched->transform().position() + trackside->aimOffset).normalized();
    EXPECT_TRUE(Vector3::ApproximatelyEqual(pole->transform().forward(), aim, 1e-4f));

    trackside->tracking = false;
    watched->transform().set_position(Vector3(0.0f, 0.0f, 20.0f));
    engine.Frame(Time::fixedDeltaTime());
    EXPECT_TRUE(Vector3::ApproximatelyEqual(pole->transform().forward(), aim, 1e-4f));
}

TEST_F(CameraMountsTest, ACarsCameraSettingsPlaceItsMounts) {
    auto mount = Mounted(Vector3::zero());
    auto wheelObject = GameObject::Create("WheelCam");
    wheelObject->transform().SetParent(&car->transform(), false);
    wheelObject->AddComponent<WheelCameraMount>();
    auto settings = car->AddComponent<VehicleCameraSettings>();
    settings->hoodPosition = Vector3(0.0f, 1.3f, 0.4f);
    settings->wheelPosition = Vector3(-0.9f, 0.4f, 1.0f);
    settings->Apply();
    EXPECT_EQ(mount->transform().localPosition(), settings->hoodPosition);
    EXPECT_EQ(wheelObject->transform().localPosition(), settings->wheelPosition);
    // The placed point is the mount's new rest: fixing the shake keeps it there.
    hood->FixShake();
    EXPECT_EQ(mount->transform().localPosition(), settings->hoodPosition);
}

}  // namespace
}  // namespace vehicle_test
