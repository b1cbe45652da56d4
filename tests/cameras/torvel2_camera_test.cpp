// The driving scenes' camera rig: the chase's field of view and roll, the mode cycle with
// its mounts, the pass-through of missing mounts, pausing and the touch look.
#include "cameras/torvel2_camera.h"
#include "app/script/field_path.h"
#include "camera_fixture.h"
#include "tests/app/torvel_process.h"

namespace cameras_test {
namespace {

// Turns km/h into m/s, the unit the body's velocity takes: 75 km/h becomes about 20.83.
constexpr float kKmh = 1.0f / 3.6f;

// Euler readings come back between 0 and 360, so a roll of -10 reads as 350. Anything above 180
// has a full turn taken off to get its sign back, and 180 itself stays as it is.
float SignedAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// The constructor only builds and wires the objects; nothing runs until Start. Mounts, the
// trackside camera and any change to the rig's starting fields therefore have to come before
// Start, because its one frame is when the rig takes the car and looks for them.
class ChaseTest : public CameraTest {
protected:
    ChaseTest() {
        body = Attach<Rigidbody>(car);
        body->useGravity = false;
        // A bare body, not a simulated car, so nothing but the test changes its velocity.
        sceneCar = TransformOf(car);
        view = Attach<Camera>(camera);
        chase = Attach<Torvel2_Camera>(rig);
        chase->pivot = Ref<GameObject>(pivot);
        chase->playerCar = sceneCar;
    }
    // The time scale is global and outlives the fixture. The pause test sets it to 0, and without
    // this reset later tests in the same process would run with time stopped.
    void TearDown() override { Time::set_timeScale(1.0f); }

    // The mounts are children of the car, so they become active with it and need no place in
    // Start's list of roots.
    void AddMounts() {
        hood = Attach<HoodCameraMount>(Child(car, "HoodCam", Vector3(0.0f, 1.1f, 0.6f)));
        wheel = Attach<WheelCameraMount>(Child(car, "WheelCam", Vector3(0.9f, 0.5f, 1.2f)));
    }
    void AddTrackside() {
        trackside = Object("Trackside", Vector3(10.0f, 4.0f, 30.0f));
        fixedCam = Attach<TracksideCamera>(trackside);
    }
    void Start(std::vector<std::shared_ptr<GameObject>> extra = {}) {
        std::vector<std::shared_ptr<GameObject>> roots{car, rig};
        // A test without a trackside camera leaves this pointer null, and a null root must not
        // reach Activate.
        if (trackside) roots.push_back(trackside);
        for (auto& object : extra) roots.push_back(object);
        Activate(std::move(roots));
        Frames(1);  // takes the car
    }
    // Null while the rig is a root of the scene, as in the chase; otherwise the transform of the
    // mount it rides.
    Transform* RigParent() { return rig->transform().parent(); }
    // The velocity is written again before every frame, so each one starts from exactly this speed
    // whatever the previous physics step made of it.
    void Hold(Vector3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            body->velocity = velocity;
            Frames(1);
        }
    }

    // Declaration order matters here: members are initialised from top to bottom, so the rig must
    // exist before its pivot and the pivot before the camera. All of them are ready before the
    // constructor body attaches components.
    std::shared_ptr<GameObject> car = Object("Car");
    std::shared_ptr<GameObject> rig = Object("CameraRig", Vector3(0.0f, 5.0f, -20.0f));
    std::shared_ptr<GameObject> pivot = Child(rig, "pivot");
    std::shared_ptr<GameObject> camera = Child(pivot, "Camera");
    std::shared_ptr<GameObject> trackside;
    Ref<Transform> sceneCar;
    Ref<Rigidbody> body;
    Ref<Camera> view;
    Ref<Torvel2_Camera> chase;
    Ref<HoodCameraMount> hood;
    Ref<WheelCameraMount> wheel;
    Ref<TracksideCamera> fixedCam;
};

TEST_F(ChaseTest, TakesTheSceneCarAndItsMountsInTheFirstFrame) {
    // Undoes the constructor's assignment, so the rig has to find the car by itself. The other
    // tests hand it the car directly.
    chase->playerCar = {};
    Attach<VehicleController>(car)->readPlayerInput = false;
    AddMounts();
    AddTrackside();
    Start();
    EXPECT_EQ(chase->playerCar, TransformOf(car));
    EXPECT_EQ(chase->playerRigid, body);
    EXPECT_EQ(chase->cam, view);
    EXPECT_EQ(chase->hoodCam, hood);
    EXPECT_EQ(chase->wheelCam, wheel);
    EXPECT_EQ(chase->fixedCam, fixedCam);
    // Placed once behind the car along the acquired heading (tilted 10 down), then chasing.
    EXPECT_GT(chase->targetPosition.sqrMagnitude(), 1.0f);
    // 6 units back along a heading tilted by 10 degrees leaves 6 × cos 10° ≈ 5.909 on the ground,
    // negative because it lies behind a car that faces +Z.
    EXPECT_NEAR(chase->targetPosition.z, -6.0f * std::cos(10.0f * Mathf::Deg2Rad), 1e-4f);
    EXPECT_EQ(chase->cameraMode, CameraMode::TPS);
}

struct FovCase {
    const char* name;
    float kmh;
    float target;  // minimumFOV + span × clamp01(kmh / 150) + 5 × cos(0)
};

class ChaseFov : public ChaseTest, public ::testing::WithParamInterface<FovCase> {};

TEST_P(ChaseFov, FieldOfViewEasesTowardTheSpeedsValue) {
    Start();
    // 300 frames are five seconds, long enough for the eased field of view to arrive. The target
    // is computed afresh from the speed and can be compared exactly, while the camera's own value
    // only approaches it and needs a tolerance.
    Hold(Vector3(0.0f, 0.0f, GetParam().kmh * kKmh), 300);
    // The speed keeps its sign: the reversing case expects -40 here, and only the clamp in the
    // field of view turns that into 0.
    EXPECT_NEAR(chase->speed, GetParam().kmh, 1e-3f);
    EXPECT_FLOAT_EQ(chase->targetFieldOfView, GetParam().target);
    EXPECT_NEAR(view->fieldOfView, GetParam().target, 1e-3f);
}

// With a minimum of 55 and a span of 15, 75 km/h gives 55 + 15 × 0.5 + 5 = 67.5. Reversing clamps
// to 0 and so equals standing, 60; 220 km/h clamps to 1 and so equals the top, 75.
INSTANTIATE_TEST_SUITE_P(Speeds, ChaseFov,
                         ::testing::Values(FovCase{"Standing", 0.0f, 60.0f}, FovCase{"Reversing", -40.0f, 60.0f},
                                           FovCase{"HalfWay", 75.0f, 67.5f}, FovCase{"Top", 150.0f, 75.0f},
                                           FovCase{"BeyondTop", 220.0f, 75.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RollCase {
    const char* name;
    float sideways;  // m/s along the car's X
    // Follows -15 × sideways / 50, held at 15 either way: 1 m/s gives -0.3, and 80 m/s gives no
    // more than 50 does. Under 1 m/s it is 0 rather than a smaller tilt, so 0.9 does not give
    // -0.27.
    float tilt;      // tiltAngle
    float roll;      // the rig's roll after the ±10 limit
};

class ChaseRoll : public ChaseTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(ChaseRoll, ASlideRollsTheViewOnlyFromAMetreASecond) {
    Start();
    Hold(Vector3(GetParam().sideways, 0.0f, 0.0f), 2);
    EXPECT_NEAR(chase->tiltAngle, GetParam().tilt, 1e-5f);
    // The tilt may reach 15 while the roll stops at 10, so the two are checked apart. A roll to
    // the right reads just under 360 and has to be made signed first.
    EXPECT_NEAR(SignedAngle(rig->transform().eulerAngles().z), GetParam().roll, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Slides, ChaseRoll,
                         ::testing::Values(RollCase{"BelowAMetre", 0.9f, 0.0f, 0.0f},
                                           RollCase{"OneMetre", 1.0f, -0.3f, -0.3f},
                                           RollCase{"ToTheLeft", -1.0f, 0.3f, 0.3f},
                                           RollCase{"FullSlideClamped", 50.0f, -15.0f, -10.0f},
                                           RollCase{"BeyondFullSlide", 80.0f, -15.0f, -10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChaseTest, FourPressesRideEveryMountAndReturnToTheChase) {
    AddMounts();
    AddTrackside();
    Start();
    struct Step {
        CameraMode mode;
        Transform* parent;
        float fov;
    };
    // The order is that of the presses. A null parent in the last step means the rig has left the
    // mounts and is a root again; its 60 is the standing chase value, 55 + 5.
    const Step steps[] = {{CameraMode::FPS, &hood->transform(), 70.0f},
                          {CameraMode::WHEEL, &wheel->transform(), 60.0f},
                          {CameraMode::FIXED, &trackside->transform(), 60.0f},
                          {CameraMode::TPS, nullptr, 60.0f}};
    for (const Step& step : steps) {
        // A look offset is planted before each press, so that the zero found afterwards proves the
        // press cleared it. It is read before the next frame because ChangeCamera itself does the
        // clearing.
        chase->looking = Vector3(3.0f, 5.0f, 0.0f);
        chase->ChangeCamera();
        EXPECT_EQ(chase->looking, Vector3::zero());
        // The new parent and field of view are taken up in the rig's frame step, so they can only
        // be checked after one has run.
        Frames(1);
        EXPECT_EQ(chase->cameraMode, step.mode);
        EXPECT_EQ(RigParent(), step.parent);
        EXPECT_FLOAT_EQ(chase->targetFieldOfView, step.fov);
        if (step.parent) {
            EXPECT_TRUE(Vector3::ApproximatelyEqual(rig->transform().position(), step.parent->position(), 1e-4f));
        }
        // Checked on every step, so the trackside camera must start tracking when the rig arrives
        // and stop again once it leaves.
        EXPECT_EQ(fixedCam->tracking, step.mode == CameraMode::FIXED);
    }
    EXPECT_TRUE(hood->shakeFixed);
    EXPECT_EQ(fixedCam->target, Ref<GameObject>(car));
    // The counter wraps to 0 with the fourth press instead of growing to 4, which lets the cycle
    // start over.
    EXPECT_EQ(chase->cameraSwitchCount, 0);

    // Taking the car again returns to the chase but keeps the place in the cycle.
    chase->ChangeCamera();
    // The press before this moved the counter to 1. Taking the car resets the mode but not the
    // counter, so the next press moves on to 2, the wheel, and skips the hood.
    chase->SetPlayerCar(Ref<GameObject>(car));
    EXPECT_EQ(chase->cameraMode, CameraMode::TPS);
    chase->ChangeCamera();
    EXPECT_EQ(chase->cameraMode, CameraMode::WHEEL);
}

TEST_F(ChaseTest, MountViewsAddTheLookOffsetToTheMountsTurn) {
    AddMounts();
    Start();
    // The car is turned so that the order of the two rotations matters. On an unturned car, mount
    // × look and look × mount would be the same and a swapped product would go unnoticed.
    car->transform().set_eulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    chase->ChangeCamera();
    chase->looking = Vector3(10.0f, 20.0f, 0.0f);  // unlimited here
    Frames(1);
    // The mount's rotation stands on the left, so the look offset is applied in the mount's own
    // axes: 10 of pitch tilts about the car's side axis wherever the car faces.
    const Quaternion wanted = hood->transform().rotation() * Quaternion::Euler(10.0f, 20.0f, 0.0f);
    EXPECT_NEAR(Quaternion::Angle(rig->transform().rotation(), wanted), 0.0f, 0.05f);
}

struct SkipCase {
    const char* name;
    bool trackside;
    std::vector<CameraMode> modes;  // after each frame following one press from the chase
};

class ChaseSkip : public ChaseTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(ChaseSkip, ACarWithoutMountsPassesThroughOneModeAFrame) {
    if (GetParam().trackside) AddTrackside();
    Start();
    // The press selects the hood view. The first frame finds no hood mount and moves on to the
    // wheel, the second moves on to the trackside, and the third stays there or, with no trackside
    // camera, falls back to the chase. That is why the expected lists begin with WHEEL.
    chase->ChangeCamera();
    for (size_t frame = 0; frame < GetParam().modes.size(); ++frame) {
        Frames(1);
        EXPECT_EQ(chase->cameraMode, GetParam().modes[frame]) << "frame " << frame;
    }
    // The passed-over modes must leave no trace: the rig ends under the trackside camera, or as a
    // root if there is none.
    EXPECT_EQ(RigParent(), GetParam().trackside ? &trackside->transform() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ChaseSkip,
    ::testing::Values(SkipCase{"WithTrackside", true, {CameraMode::WHEEL, CameraMode::FIXED, CameraMode::FIXED}},
                      SkipCase{"WithoutTrackside", false,
                               {CameraMode::WHEEL, CameraMode::FIXED, CameraMode::TPS, CameraMode::TPS}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChaseTest, PausedTheChaseHoldsStillWhileAMountViewRidesItsMount) {
    AddMounts();
    Start();
    // Lets the chase settle before its position is recorded. The car is then moved 5 units while
    // paused, which would pull the rig along if the chase still ran.
    Frames(30);
    const Vector3 held = rig->transform().position();
    Time::set_timeScale(0.0f);
    car->transform().set_position(Vector3(0.0f, 0.0f, 5.0f));
    Frames(10);
    EXPECT_EQ(rig->transform().position(), held);

    chase->ChangeCamera();
    Frames(1);
    // The car moves again after the switch. This shows that the rig keeps following the mount with
    // time stopped, and was not merely placed there once by the press.
    car->transform().set_position(Vector3(3.0f, 0.0f, 12.0f));
    Frames(1);
    EXPECT_TRUE(Vector3::ApproximatelyEqual(rig->transform().position(), hood->transform().position(), 1e-4f));
}

// The chase rises from 1.5 m at a standstill to its full 2 m at 20 km/h and no higher.
TEST_F(ChaseTest, TheChaseHeightLiftsWithSpeedUpTo20KmhAndNoFurther) {
    struct Case {
        float kmh;
        float height;
    };
    Start();
    for (const Case c : {Case{0.0f, 1.5f}, Case{10.0f, 1.75f}, Case{20.0f, 2.0f}, Case{100.0f, 2.0f}}) {
        SCOPED_TRACE(c.kmh);
        // Two seconds for the height to ease to 1.5 + 0.5 × min(km/h / 20, 1), which is 1.75 at 10
        // km/h. The cases share one scene, so each starts from the height the last one reached.
        Hold(Vector3(0.0f, 0.0f, c.kmh * kKmh), 120);
        EXPECT_NEAR(rig->transform().position().y - car->transform().position().y, c.height, 0.01f);
    }
}

// The chase's yaw eases at 3 a second whatever rotationDamping was set to: a quarter turn
// of the car is followed by 3 × Δt of it in the next frame.
TEST_F(ChaseTest, TheChaseYawEasesAtThreeASecond) {
    Start();
    Hold(Vector3(), 120);
    // An assertion, because the yaw measured below only equals one frame's easing if it starts
    // from zero.
    ASSERT_NEAR(SignedAngle(rig->transform().eulerAngles().y), 0.0f, 0.01f);
    // A value the rig must override. At 5 a second the next frame would turn 90 × 5 / 60 = 7.5
    // degrees instead of the expected 4.5, and the field itself reads 3 again afterwards.
    chase->rotationDamping = 5.0f;
    car->transform().set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Hold(Vector3(), 1);
    EXPECT_NEAR(SignedAngle(rig->transform().eulerAngles().y), 90.0f * 3.0f / 60.0f, 0.05f);
    EXPECT_FLOAT_EQ(chase->rotationDamping, 3.0f);
}

TEST_F(ChaseTest, ADragInTheLookAreaTurnsTheChaseAndIsLimitedInHeight) {
    Start({LookArea()});
    Drag(0, Vector2(500.0f, 500.0f), Vector2(10.0f, -5.0f), 3);
    // Each pixel counts 0.4 degrees: 3 frames of 10 px give a yaw of 12. The vertical sign is
    // reversed, so 3 frames of -5 px give a pitch of +6.
    EXPECT_FLOAT_EQ(chase->looking.y, 12.0f);
    EXPECT_FLOAT_EQ(chase->looking.x, 6.0f);
    input.EndTouch(0);
    Frames(2);
    Drag(0, Vector2(500.0f, 900.0f), Vector2(0.0f, -100.0f), 5);  // far beyond the top
    // One frame of -100 px alone would add 40 degrees to the 6 already there, so the pitch is held
    // at 24 from the first frame of this drag.
    EXPECT_FLOAT_EQ(chase->looking.x, 24.0f);
}

struct LookCase {
    const char* name;
    const char* tag;
    bool tester;      // GR set
    bool widgetUnder; // a widget under the finger
    float lookingY;
    bool logged;
};

class ChaseLook : public ChaseTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ChaseLook, OnlyAFingerInTheLookAreaAndOffTheInterfaceLooks) {
    const LookCase& c = GetParam();
    auto canvas = Object("Canvas");
    Attach<Canvas>(canvas);
    auto tester = Attach<GraphicRaycaster>(canvas);
    auto widget = Attach<Image>(Child(canvas, "Button"));
    // Anchor and pivot at zero put the 200 px square in the corner at the screen's origin, so (50,
    // 50) lies on the widget and (900, 500) well clear of it.
    widget->rect.anchor = widget->rect.pivot = {0.0f, 0.0f};
    widget->rect.size = {200.0f, 200.0f};
    // Left unset, the rig has nothing to test the interface with, and a drag that starts on the
    // widget still looks around. The NoTester case expects exactly that.
    if (c.tester) chase->GR = tester;
    Start({LookArea(c.tag), canvas});
    const Vector2 from = c.widgetUnder ? Vector2(50.0f, 50.0f) : Vector2(900.0f, 500.0f);
    Drag(0, from, Vector2(10.0f, 0.0f), 2);
    EXPECT_FLOAT_EQ(chase->looking.y, c.lookingY);
    // The message is expected only when the finger is in the look area and a tester is set, even
    // if the widget then blocks the look. It tells a drag refused by the widget from one that
    // never got as far as the interface check.
    EXPECT_EQ(runtime::LogSink::Instance().Contains("toched-------"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Pointers, ChaseLook,
                         ::testing::Values(LookCase{"NoTester", "Rotate", false, true, 8.0f, false},
                                           LookCase{"TesterBesideTheWidget", "Rotate", true, false, 8.0f, true},
                                           LookCase{"TesterOverTheWidget", "Rotate", true, true, 0.0f, true},
                                           LookCase{"OutsideTheLookArea", "Untagged", true, false, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChaseTest, AnImpactShakesThePivotAndWobblesTheFieldOfViewUntilItRunsDown) {
    AddMounts();
    Start();
    Frames(30);
    // Builds a side hit whose relative velocity runs straight against the contact normal, so the
    // whole closing speed counts as impact.
    const auto knock = [](float closing) {
        ::Collision hit;
        hit.relativeVelocity = Vector3(-closing, 0.0f, 0.0f);
        ContactPoint contact;
        contact.normal = Vector3(1.0f, 0.0f, 0.0f);  // a hit on the car's side
        hit.contacts.push_back(contact);
        return hit;
    };
    chase->Collision(knock(4.0f));  // below the threshold
    EXPECT_FLOAT_EQ(chase->index, 0.0f);

    chase->Collision(knock(20.0f));
    EXPECT_FLOAT_EQ(chase->index, 4.0f);
    EXPECT_GT(chase->collisionPos.magnitude(), 1.0f);
    Frames(1);
    // The shake counter starts at 4 and loses 5 a second, so one frame leaves about 3.917.
    EXPECT_NEAR(chase->index, 4.0f - 5.0f / 60.0f, 1e-5f);
    // The car stands still, so only the wobble is left on top of 55. It uses the counter after
    // this frame's decrease: 55 + 5 × cos(3.917) ≈ 51.4.
    EXPECT_FLOAT_EQ(chase->targetFieldOfView, 55.0f + 5.0f * std::cos(chase->index));
    EXPECT_GT(pivot->transform().localPosition().magnitude(), 0.01f);
    // The counter needs 4 / 5 = 0.8 s, or 48 frames, to run out; the rest of the three seconds
    // lets the pivot come back to its centre.
    Frames(180);
    EXPECT_LE(chase->index, 0.0f);
    EXPECT_LT(pivot->transform().localPosition().magnitude(), 1e-3f);

    // The mount views take no shake.
    chase->ChangeCamera();
    chase->Collision(knock(20.0f));
    EXPECT_LE(chase->index, 0.0f);
}

TEST_F(ChaseTest, ScriptsReadTheModeAsItsNumber) {
    AddMounts();
    Start();
    chase->ChangeCamera();
    chase->ChangeCamera();
    Frames(1);
    // The path names the component by its class, and the mode comes out as its number rather than
    // its name: two presses from the chase (0) reach the wheel, 2.
    EXPECT_EQ(app::script::FormatReading(app::script::ResolvePath(engine, "Torvel2_Camera.cameraMode").Read()), "2");
}


// The shipped first city with the garage's first car: the rig takes the car and its
// mounts, follows it from behind down the street with a widening field of view, and the button rides
// the hood, the wheel and the trackside camera before the keyboard key brings the chase
// back. A restart from the hood leaves the reloaded city with one rig.
constexpr const char* kCitySession = R"(load Garage
frames 2
press /Canvas/DriveButton
press /Canvas/CityPanel/City1Button
frames 15
expect Scene.buildIndex == 1
place InGameManager.CurrentCar at /SpawnPoints/Spawn0
frames 2
expect Torvel2_Camera.cameraMode == 0
expect Torvel2_Camera.hoodCam == /Cars/Car0/HoodCamera#HoodCameraMount
expect Torvel2_Camera.wheelCam == /Cars/Car0/WheelCamera#WheelCameraMount
expect Torvel2_Camera.fixedCam == /TracksideCamera#TracksideCamera
expect /Cars/Car0/HoodCamera.Transform.localPosition.y == 1.22
seconds 1.5
drive throttle=1
seconds 4
expect Torvel2_Camera.speed > 30
expect /CameraRig.Transform.position.z > {/SpawnPoints/Spawn0.Transform.position.z}
expect /CameraRig.Transform.position.z < {InGameManager.CurrentCar.Transform.position.z}
expect /CameraRig.Transform.position.y > {InGameManager.CurrentCar.Transform.position.y}
expect "/CameraRig/pivot/Main Camera#Camera.fieldOfView" > 61
press /Canvas/CameraButton
frames 1
expect Torvel2_Camera.cameraMode == 1
expect /Cars/Car0/HoodCamera/CameraRig.activeInHierarchy == true
expect HoodCameraMount.shakeFixed == true
expect Torvel2_Camera.targetFieldOfView == 70
press /Canvas/CameraButton
frames 1
expect Torvel2_Camera.cameraMode == 2
expect /Cars/Car0/WheelCamera/CameraRig.activeInHierarchy == true
expect Torvel2_Camera.targetFieldOfView == 60
press /Canvas/CameraButton
frames 1
expect Torvel2_Camera.cameraMode == 3
expect /TracksideCamera/CameraRig.activeInHierarchy == true
expect TracksideCamera.tracking == true
key down c
frames 1
key up c
frames 1
expect Torvel2_Camera.cameraMode == 0
expect /CameraRig.activeInHierarchy == true
expect TracksideCamera.tracking == false
expect Torvel2_Camera.cameraSwitchCount == 0
press /Canvas/CameraButton
frames 1
expect Torvel2_Camera.cameraMode == 1
press /Canvas/PauseButton
press /Canvas/PauseMenu/RestartButton
frames 3
expect Scene.buildIndex == 1
expect Torvel2_Camera.cameraMode == 0
expect Torvel2_Camera.hoodCam == /Cars/Car0/HoodCamera#HoodCameraMount
expect /CameraRig.activeInHierarchy == true
)";

// The whole script runs in one session, so each step depends on the state the steps before it
// left. The exit code carries the verdict, and the captured output is printed when it is not zero.
TEST(ChaseSession, TheFirstCitysRigChasesTheCarAndRidesItsMounts) {
    const auto outcome = app_test::RunShippedSession(kCitySession);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

}  // namespace
}  // namespace cameras_test
