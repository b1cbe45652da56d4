// The follow camera on the car: obstruction pull-in, speed-driven field of view, the two
// views and dragging on the car.
#include "cameras/car_camera.h"
#include "camera_fixture.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui/event_trigger.h"

namespace cameras_test {
namespace {

class CarCameraTest : public CameraTest {
protected:
    CarCameraTest() {
        camera->tag = "MainCamera";
        view = Attach<Camera>(camera);
        follow = Attach<CarCamera>(camera);
        follow->PivotCam = TransformOf(pivot);
        follow->Follow = true;
        follow->ignoreLayers = 0;  // the test's scenery is all on the default layer
    }
    void Start() { Activate({car, camera, wall}); }
    // Fixed steps at 60 frames a second: 0.02 s each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(Time::fixedDeltaTime());
    }

    std::shared_ptr<GameObject> car = Object("Car");
    std::shared_ptr<GameObject> pivot = Child(car, "Pivot", Vector3(0.0f, 1.0f, 0.0f));
    std::shared_ptr<GameObject> camera = Object("Camera", Vector3(0.0f, 1.0f, -6.0f));
    std::shared_ptr<GameObject> wall = Object("Wall");
    Ref<Camera> view;
    Ref<CarCamera> follow;
};

struct WallCase {
    const char* name;
    float minDistance;
    float low, high;  // where currDistance settles
};

class CarCameraWall : public CarCameraTest, public ::testing::WithParamInterface<WallCase> {};

// A wall 3 units behind the car across the camera line.
TEST_P(CarCameraWall, AWallBehindPullsTheCameraInButNoNearerThanMinDistance) {
    const WallCase& c = GetParam();
    follow->minDistance = c.minDistance;
    wall->transform().set_position(Vector3(0.0f, 2.0f, -3.0f));
    auto box = Attach<BoxCollider>(wall);
    box->size = Vector3(20.0f, 10.0f, 0.1f);
    Start();
    Steps(1);
    EXPECT_GE(follow->currDistance, c.minDistance);
    Steps(100);
    EXPECT_GE(follow->currDistance, c.low);
    EXPECT_LE(follow->currDistance, c.high);
    EXPECT_GE(Vector3::Distance(Vector3(camera->transform().position().x, 0.0f, camera->transform().position().z),
                                Vector3::zero()),
              c.low - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Limits, CarCameraWall,
                         ::testing::Values(WallCase{"Defaults", 5.0f, 5.0f, 5.0f},
                                           // The ray runs down from 3 above the pivot, so it
                                           // meets the wall a little farther out than 3.
                                           WallCase{"CloseLimit", 1.0f, 3.0f, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarCameraTest, WithoutAWallOrOnIgnoredLayersTheCameraKeepsItsFarthestDistance) {
    follow->ignoreLayers = LayerMask::kEverything;  // as the class comes: nothing obstructs
    wall->transform().set_position(Vector3(0.0f, 2.0f, -3.0f));
    Attach<BoxCollider>(wall)->size = Vector3(20.0f, 10.0f, 0.1f);
    Start();
    Steps(50);
    EXPECT_EQ(follow->raycastLayers, 0);
    EXPECT_FLOAT_EQ(follow->currDistance, 6.0f);
    EXPECT_TRUE(Vector3::ApproximatelyEqual(camera->transform().forward(),
                                            (pivot->transform().position() - camera->transform().position()).normalized(),
                                            1e-4f));
}

TEST_F(CarCameraTest, FieldOfViewWidensWithSpeedUpToFiftyMetresASecond) {
    auto body = Attach<Rigidbody>(car);
    body->useGravity = false;
    follow->playerRigid = body;
    Start();
    for (const auto& [speed, fov] : {std::pair{0.0f, 50.0f}, std::pair{25.0f, 60.0f}, std::pair{80.0f, 70.0f}}) {
        body->velocity = Vector3(0.0f, 0.0f, speed);
        Steps(2);
        EXPECT_NEAR(view->fieldOfView, fov, 1e-4f) << speed;
    }
}

TEST_F(CarCameraTest, SwitchingTwiceReturnsToThePerspectiveViewWhateverWasDragged) {
    auto body = Attach<Rigidbody>(car);
    body->useGravity = false;
    body->isKinematic = true;
    auto shell = Child(car, "Shell");
    Attach<MeshCollider>(shell)->boxes = {ColliderBox{}};
    follow->playerRigid = body;
    follow->CamraState = "Prespective_View";
    Start();
    Steps(1);

    // The drag arrives through the receiver added to the car's mesh collider.
    auto receiver = shell->GetComponent<EventTrigger>();
    ASSERT_TRUE(receiver);
    PointerEventData drag;
    drag.delta = Vector2(15.0f, -300.0f);
    receiver->OnDrag(drag);
    EXPECT_FLOAT_EQ(follow->x, 15.0f);
    EXPECT_FLOAT_EQ(follow->y, 10.0f);  // 0 + 300 × 0.01, raised to yMinLimit
    EXPECT_TRUE(runtime::LogSink::Instance().Contains("touch simulated"));

    follow->SwitchCamera();
    EXPECT_EQ(follow->CamraState, "Top_View");
    EXPECT_FLOAT_EQ(follow->y, 12.0f);
    EXPECT_FLOAT_EQ(follow->maxDistance, 0.1f);
    Steps(5);
    EXPECT_FLOAT_EQ(follow->currDistance, follow->minDistance);  // the top view keeps minDistance

    follow->SwitchCamera();
    EXPECT_EQ(follow->CamraState, "Prespective_View");
    EXPECT_FLOAT_EQ(follow->x, 0.0f);
    EXPECT_FLOAT_EQ(follow->y, 2.0f);
    EXPECT_FLOAT_EQ(follow->OffsetCamY, 1.0f);
    EXPECT_FLOAT_EQ(follow->maxDistance, 7.0f);
    EXPECT_EQ(CarCamera::instance, follow);
}

}  // namespace
}  // namespace cameras_test
