// The free-roam view button: swapping the chase rig's camera for a CarCamera that takes the
// carried car, and back.
#include "cameras/car_camera_switch.h"
#include "camera_fixture.h"
#include "platform/vehicle.h"

namespace cameras_test {
namespace {

class CarCameraSwitchTest : public CameraTest {
protected:
    // The switch sits on the rig, the parent of the chase camera, so turning that camera off
    // leaves the switch's own object active. Both cameras carry the MainCamera tag; the second
    // starts inactive, so the chase view is the main one at first.
    CarCameraSwitchTest() {
        body = Attach<Rigidbody>(car);
        // Without gravity or player input, the car moves only by the velocity a test gives it.
        body->useGravity = false;
        Attach<VehicleController>(car)->readPlayerInput = false;
        chase->tag = alternative->tag = "MainCamera";
        chaseView = Attach<Camera>(chase);
        alternativeView = Attach<Camera>(alternative);
        follow = Attach<CarCamera>(alternative);
        follow->Follow = true;
        follow->ignoreLayers = LayerMask::kEverything;
        alternative->SetActive(false);
        swap = Attach<CarCameraSwitch>(rig);
        swap->carCamera = follow;
        swap->chaseCamera = Ref<GameObject>(chase);
    }

    // These objects are built before the constructor body attaches components to them. The rig
    // must stay declared ahead of the chase camera, which is made as its child.
    std::shared_ptr<GameObject> car = Object("Car", Vector3(0.0f, 0.0f, 40.0f));
    std::shared_ptr<GameObject> rig = Object("CameraRig");
    std::shared_ptr<GameObject> chase = Child(rig, "Main Camera");
    std::shared_ptr<GameObject> alternative = Object("CarCamera", Vector3(0.0f, 3.0f, -7.0f));
    Ref<Rigidbody> body;
    Ref<Camera> chaseView, alternativeView;
    Ref<CarCamera> follow;
    Ref<CarCameraSwitch> swap;
};

TEST_F(CarCameraSwitchTest, TheViewButtonHandsTheCarToTheCarCameraAndSwapsBack) {
    Activate({car, rig, alternative});
    Frames(2);
    ASSERT_EQ(Camera::main(), chaseView);

    swap->Toggle();
    EXPECT_FALSE(chase->activeSelf());
    // The fixture leaves both fields unset, so the swap has to fill them in.
    EXPECT_EQ(follow->PivotCam, TransformOf(car));
    EXPECT_EQ(follow->playerRigid, body);
    for (int i = 0; i < 120; ++i) {
        // Set again before each frame to hold the speed: 120 frames are 2 seconds, about 50 units
        // from z 40, well past the 60 checked below.
        body->velocity = Vector3(0.0f, 0.0f, 25.0f);
        Frames(1);
    }
    EXPECT_EQ(Camera::main(), alternativeView);
    EXPECT_EQ(follow->cam, alternativeView);
    EXPECT_NEAR(alternativeView->fieldOfView, 60.0f, 1e-3f);
    // Followed from the car's start to behind it, at its distance (give or take a step).
    const Vector3 offset = car->transform().position() - alternative->transform().position();
    EXPECT_GT(car->transform().position().z, 60.0f);
    EXPECT_GT(offset.z, 4.9f);
    EXPECT_LT(Vector3(offset.x, 0.0f, offset.z).magnitude(), 6.5f);

    swap->Toggle();
    EXPECT_FALSE(alternative->activeSelf());
    EXPECT_EQ(Camera::main(), chaseView);
    // A second swap keeps the car it was given.
    swap->Toggle();
    EXPECT_EQ(follow->PivotCam, TransformOf(car));
}

TEST_F(CarCameraSwitchTest, WithoutItsCamerasTheButtonOnlyComplains) {
    // With one reference cleared, the chase camera must stay on, or the player would be left
    // without a view.
    swap->carCamera = {};
    Activate({car, rig, alternative});
    swap->Toggle();
    EXPECT_TRUE(chase->activeSelf());
    EXPECT_TRUE(runtime::LogSink::Instance().Contains("CarCameraSwitch needs its carCamera and chaseCamera"));
}

}  // namespace
}  // namespace cameras_test
