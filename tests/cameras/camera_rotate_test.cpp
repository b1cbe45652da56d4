// The touch orbit camera's four states, its idle turn, its pinch and its rejection of
// touches on the user interface.
#include "cameras/camera_rotate.h"
#include "camera_fixture.h"
#include "platform/vehicle.h"
#include "tests/app/torvel_process.h"

namespace cameras_test {
namespace {

class RotateTest : public CameraTest {
protected:
    Ref<CameraRotate> AddCamera(CameraState state) {
        auto rotate = Attach<CameraRotate>(camera);
        rotate->cameraState = state;
        return rotate;
    }
    void Start(std::vector<std::shared_ptr<GameObject>> more = {}) {
        more.push_back(car);
        more.push_back(camera);
        Activate(more);
    }
    // Two fingers `spacing` apart around the screen's middle.
    void PlaceFingers(float spacing, bool begin) {
        const float left = 960.0f - spacing / 2.0f, right = 960.0f + spacing / 2.0f;
        if (begin) {
            input.BeginTouch(0, left, 540.0f);
            input.BeginTouch(1, right, 540.0f);
        } else {
            input.MoveTouch(0, left, 540.0f);
            input.MoveTouch(1, right, 540.0f);
        }
        Frames(1);
    }

    std::shared_ptr<GameObject> car = Object("Car");
    std::shared_ptr<GameObject> camera = Object("Camera", Vector3(0.0f, 2.0f, -5.0f));
};

TEST_F(RotateTest, IdleTurnStartsAfterAboutFiftyFramesAndRampsUpToAFixedRate) {
    car->AddComponent<VehicleController>();
    auto rotate = AddCamera(CameraState::Free);
    Start();
    EXPECT_EQ(rotate->targetObject, TransformOf(car));
    int frames = 0;
    while (rotate->xDeg == 0.0f && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 52);

    Frames(440);
    EXPECT_LT(rotate->idleSmooth, 1.0f);
    Frames(40);
    EXPECT_EQ(rotate->idleSmooth, 1.0f);
    const float before = rotate->xDeg;
    Frames(1);
    EXPECT_NEAR(rotate->xDeg - before, 0.2f, 1e-4f);  // xSpeed × 0.001
}

TEST_F(RotateTest, PinchComparesTheSpacingWithThePreviousPinchFrame) {
    auto rotate = AddCamera(CameraState::Free);
    rotate->targetObject = TransformOf(car);
    rotate->maxDistance = 100.0f;
    Start();
    PlaceFingers(220.0f, true);
    // First pinch frame: the remembered spacing is 0, so the change is taken off whatever
    // the fingers do, and the distance stops at its nearest.
    PlaceFingers(200.0f, false);
    EXPECT_FLOAT_EQ(rotate->desiredDistance, rotate->minDistance);
    EXPECT_FLOAT_EQ(rotate->lastDist, -200.0f);
    // Both fingers 10 px closer: 20 × zoomSpeed 40 / 10 added.
    PlaceFingers(180.0f, false);
    EXPECT_NEAR(rotate->desiredDistance, rotate->minDistance + 80.0f, 1e-4f);
    PlaceFingers(160.0f, false);
    EXPECT_FLOAT_EQ(rotate->desiredDistance, 100.0f);  // limited to maxDistance
}

struct DragCase {
    const char* name;
    CameraState state;
    bool interiorSet;
    float yaw;  // after a 10 px drag to the right, preset yaw 30
};

class RotateDrag : public RotateTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(RotateDrag, OneFingerOrbitsOnlyWhereTheStateTakesInput) {
    const DragCase& c = GetParam();
    auto rotate = AddCamera(c.state);
    rotate->targetObject = TransformOf(car);
    rotate->isIntriorSetted = c.interiorSet;
    Start();
    rotate->x = 30.0f;  // scene logic sets the preset after start-up
    Drag(0, Vector2(960.0f, 540.0f), Vector2(10.0f, 0.0f), 1);
    EXPECT_NEAR(rotate->xDeg, c.yaw, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(States, RotateDrag,
                         ::testing::Values(DragCase{"Free", CameraState::Free, false, 40.0f},
                                           DragCase{"InteriorLookingAround", CameraState::Intrior, true, -40.0f},
                                           DragCase{"InteriorGliding", CameraState::Intrior, false, 30.0f},
                                           DragCase{"Locked", CameraState::Locked, false, 30.0f},
                                           DragCase{"Animated", CameraState::Animated, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotateTest, ATouchOnTheInterfaceVoidsEveryTouchOfTheFrame) {
    auto canvas = Object("Canvas");
    Attach<Canvas>(canvas);
    auto button = Attach<Image>(Child(canvas, "Button"));
    button->rect.anchor = {0.0f, 0.0f};
    button->rect.pivot = {0.0f, 0.0f};
    button->rect.size = {200.0f, 200.0f};
    auto rotate = AddCamera(CameraState::Free);
    rotate->targetObject = TransformOf(car);
    Start({canvas});
    input.BeginTouch(1, 100.0f, 100.0f);  // resting on the button
    Drag(0, Vector2(960.0f, 540.0f), Vector2(10.0f, 0.0f), 3);
    EXPECT_FLOAT_EQ(rotate->xDeg, 0.0f);
    EXPECT_NEAR(rotate->idleTimer, 4 * 0.02f, 1e-6f);  // the idle timer ran on
    input.EndTouch(1);
    Frames(2);
    input.MoveTouch(0, 1000.0f, 540.0f);
    Frames(1);
    EXPECT_NEAR(rotate->xDeg, 40.0f, 1e-4f);
}

TEST_F(RotateTest, LockedGlidesToThePresetPoseAndReportsIt) {
    auto rotate = AddCamera(CameraState::Locked);
    rotate->targetObject = TransformOf(car);
    rotate->zoomDampening = rotate->maxZoomDampening = 0.01f;  // a tenth of the way a frame
    Start();
    rotate->x = 30.0f;
    rotate->y = 20.0f;
    rotate->distance = 8.0f;
    Frames(1);
    EXPECT_NEAR(rotate->xDeg, 3.0f, 1e-4f);
    EXPECT_FALSE(rotate->isCameraRotateSetted());
    Frames(200);
    EXPECT_TRUE(rotate->isCameraRotateSetted());
    EXPECT_NEAR(rotate->desiredDistance, 8.0f, 1e-4f);
}

TEST_F(RotateTest, InsideTheCarTheIdleTurnFollowsThePitchLimitItLastTouched) {
    struct Case {
        float pitch;
        int sign;
        Ref<CameraRotate> rotate;
    };
    Case cases[] = {{80.0f, -1, {}}, {-80.0f, 1, {}}};
    std::vector<std::shared_ptr<GameObject>> cameras;
    for (Case& c : cases) {
        cameras.push_back(Object("InteriorCamera"));
        c.rotate = Attach<CameraRotate>(cameras.back());
        c.rotate->cameraState = CameraState::Intrior;
        c.rotate->targetObject = TransformOf(car);
        c.rotate->isIntriorSetted = true;
        c.rotate->y = c.pitch;
    }
    Start(cameras);
    Frames(100);
    for (const Case& c : cases) {
        EXPECT_EQ(c.rotate->direction, c.sign) << c.pitch;
        EXPECT_GT(c.rotate->xDeg * static_cast<float>(c.sign), 0.0f) << c.pitch;
    }
}

TEST_F(RotateTest, SetCameraPositionPlacesWithoutTurningAndTakesTheAnglesFromTheAxes) {
    camera->transform().set_eulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    auto rotate = AddCamera(CameraState::Animated);
    rotate->targetObject = TransformOf(car);
    Start();
    rotate->SetCameraPosition(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(Vector3::ApproximatelyEqual(camera->transform().position(), Vector3(-5.0f, 0.0f, 0.0f), 1e-5f));
    ASSERT_FALSE(runtime::LogSink::Instance().Lines().empty());
    EXPECT_EQ(runtime::LogSink::Instance().Lines().back().text, "Position: (-5.00, 0.00, 0.00)");
    EXPECT_NEAR(camera->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(rotate->xDeg, 90.0f, 1e-3f);  // right axis turned to the world's back
    EXPECT_NEAR(rotate->yDeg, 0.0f, 1e-3f);
}

// The splash scene's start menu shows a car that the menu camera circles by itself, turns
// with a drag beside the menu's buttons (not on them; that touch is cancelled, since one
// lifted from a button would press it), and, locked by a script that writes the state as
// its number, glides back to its preset pose.
constexpr const char* kSplashShowcase = R"(load Splash
frames 2
expect CameraRotate.cameraState == 0
expect CameraRotate.targetObject == /ShowcaseCar#Transform
expect CameraRotate.xDeg == 150
frames 60
expect CameraRotate.xDeg > 150
seconds 10
expect /Canvas/StartMenu.activeSelf == true
set CameraRotate.rotateOnOff 0
set CameraRotate.xDeg 100
touch begin 0 300 900
frames 1
touch move 0 350 900
frames 1
expect CameraRotate.xDeg == 140
touch end 0
frames 1
touch begin 0 960 480
frames 1
touch move 0 1010 480
frames 1
expect CameraRotate.xDeg == 140
touch cancel 0
frames 1
set CameraRotate.cameraState 1
print CameraRotate.cameraState
seconds 2
expect CameraRotate.cameraState == 1
expect CameraRotate.xDeg > 149.99
expect CameraRotate.xDeg < 150.01
expect CameraRotate.desiredDistance > 9.99
)";

TEST(RotateSession, TheStartMenuCameraCirclesTheShowcaseCar) {
    const auto outcome = app_test::RunShippedSession(kSplashShowcase);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    EXPECT_NE(outcome.out.find("CameraRotate.cameraState = 1"), std::string::npos) << outcome.out;
}

}  // namespace
}  // namespace cameras_test
