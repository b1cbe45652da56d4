// The garage orbit camera: default view, drag with coasting, pitch limit, pinch zoom and
// the look area that gates them.
#include "cameras/camera_gameplay.h"
#include "cameras/drag_mouse_orbit.h"
#include "camera_fixture.h"
#include "platform/vehicle.h"

namespace cameras_test {
namespace {

const Vector3 kPivot(0.0f, 0.6f, 0.0f);
const Vector2 kScreenMiddle(960.0f, 540.0f);

class OrbitTest : public CameraTest {
protected:
    // A camera at the garage's opening pose with an orbit camera around the pivot.
    Ref<DragMouseOrbit> AddOrbit(float globalDistance = 5.0f) {
        auto camera = Object("Main Camera", Vector3(0.0f, 1.7f, -6.5f));
        camera->transform().set_localEulerAngles(Vector3(9.0f, 0.0f, 0.0f));
        auto orbit = Attach<DragMouseOrbit>(camera);
        orbit->target = TransformOf(pivot);
        orbit->GlobalDistance = globalDistance;
        roots.push_back(camera);
        return orbit;
    }
    void Start(const std::string& areaTag = "Rotate") {
        roots.push_back(pivot);
        roots.push_back(LookArea(areaTag));
        Activate(roots);
    }
    // Two fingers 200 px apart, then moved apart (or together) by `spread` in one frame.
    void Pinch(float spread) {
        input.BeginTouch(0, 860.0f, 540.0f);
        input.BeginTouch(1, 1060.0f, 540.0f);
        Frames(1);
        input.MoveTouch(0, 860.0f - spread / 2.0f, 540.0f);
        input.MoveTouch(1, 1060.0f + spread / 2.0f, 540.0f);
        Frames(1);
    }

    std::shared_ptr<GameObject> pivot = Object("CameraPivot", kPivot);
    std::vector<std::shared_ptr<GameObject>> roots;
};

TEST_F(OrbitTest, DefaultPosThenNoInputShowsTheDefaultViewAtTheZoomRadiusLookingAtTheTarget) {
    auto orbit = AddOrbit(6.0f);
    Start();
    // Until told otherwise it starts from the angles the camera had in the scene.
    EXPECT_NEAR(orbit->rotationXAxis, 9.0f, 1e-4f);
    EXPECT_NEAR(orbit->rotationYAxis, 0.0f, 1e-4f);

    // The garage menu reaches it by operation name.
    EXPECT_TRUE(SendMessage(Ref<Component>(orbit), "DefaultPos"));
    Frames(1);
    const Transform& camera = orbit->transform();
    EXPECT_NEAR(camera.eulerAngles().y, 157.0f, 1e-3f);
    EXPECT_NEAR(camera.eulerAngles().x, 2.4f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(camera.position(), kPivot), 6.0f, 1e-4f);
    EXPECT_TRUE(Vector3::ApproximatelyEqual(camera.forward(), (kPivot - camera.position()).normalized(), 1e-5f));

    // A turning speed left over keeps acting from the default view.
    orbit->velocityX = 3.0f;
    orbit->DefaultPos();
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->rotationYAxis, 160.0f);
}

TEST_F(OrbitTest, PitchStopsAtItsLimitWhileYawGrowsPastAFullTurn) {
    auto orbit = AddOrbit();
    Start();
    Drag(0, kScreenMiddle, Vector2(0.0f, -100.0f), 3);  // each frame: pitch speed -40
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, orbit->yMaxLimit);
    input.EndTouch(0);
    Frames(1);

    Drag(1, kScreenMiddle, Vector2(100.0f, 0.0f), 2);  // each frame: yaw speed +200
    EXPECT_GT(orbit->rotationYAxis, 360.0f);
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, orbit->yMaxLimit);
    EXPECT_NEAR(orbit->transform().eulerAngles().y, std::fmod(orbit->rotationYAxis, 360.0f), 1e-2f);
}

TEST_F(OrbitTest, TheSameHorizontalDragTurnsTwiceAsFastAtTwiceTheRadius) {
    auto near = AddOrbit(4.0f);
    auto far = AddOrbit(8.0f);
    Start();
    Drag(0, kScreenMiddle, Vector2(10.0f, 0.0f), 1);
    // xSpeed 20 × 10 px × radius × 0.02.
    EXPECT_FLOAT_EQ(near->rotationYAxis, 16.0f);
    EXPECT_FLOAT_EQ(far->rotationYAxis, 32.0f);
}

TEST_F(OrbitTest, AFlickKeepsTurningAfterTheFingerLiftsAndCoastsToAStop) {
    auto orbit = AddOrbit();
    Start();
    Drag(0, kScreenMiddle, Vector2(10.0f, 0.0f), 1);
    const float flick = orbit->rotationYAxis;  // the first frame's speed, 20
    input.EndTouch(0);
    Frames(1);
    // At 60 frames a second and smoothTime 2 each frame keeps 29/30 of the speed.
    EXPECT_NEAR(orbit->velocityX / flick, (29.0f / 30.0f) * (29.0f / 30.0f), 1e-5f);
    Frames(600);
    const float stopped = orbit->rotationYAxis;
    Frames(1);
    EXPECT_NEAR(orbit->rotationYAxis, stopped, 1e-6f);
    EXPECT_NEAR(stopped, flick * 30.0f, flick * 0.01f);  // the sum of the dying speeds
}

struct PinchCase {
    const char* name;
    float distanceMin, distanceMax, spread, expected;
};

class OrbitPinch : public OrbitTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(OrbitPinch, SpreadingBringsTheCameraCloserWithinTheLimits) {
    const PinchCase& c = GetParam();
    auto orbit = AddOrbit(5.0f);
    orbit->distanceMin = c.distanceMin;
    orbit->distanceMax = c.distanceMax;
    Start();
    Pinch(c.spread);
    EXPECT_NEAR(orbit->GlobalDistance, c.expected, 1e-4f);
    Frames(1);  // the next drag step takes the radius
    EXPECT_NEAR(Vector3::Distance(orbit->transform().position(), kPivot), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrbitPinch,
                         ::testing::Values(PinchCase{"Spread100", 0.0f, 100.0f, 100.0f, 5.0f - 100.0f / 60.0f},
                                           PinchCase{"Together100", 0.0f, 100.0f, -100.0f, 5.0f + 100.0f / 60.0f},
                                           PinchCase{"StopsAtTheNearest", 4.0f, 6.0f, 300.0f, 4.0f},
                                           PinchCase{"StopsAtTheFarthest", 4.0f, 6.0f, -150.0f, 6.0f},
                                           // The class's own limits pin the radius to 10.
                                           PinchCase{"DefaultLimits", 10.0f, 10.0f, 100.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitTest, ThreeFingersNeitherTurnNorZoom) {
    auto orbit = AddOrbit();
    orbit->distanceMin = 0.0f;
    orbit->distanceMax = 100.0f;
    Start();
    orbit->DefaultPos();
    input.MouseMove(960.0f, 540.0f);  // so that touch 0 does not read as a pointer jump
    Frames(1);
    input.BeginTouch(0, 960.0f, 540.0f);
    input.BeginTouch(1, 860.0f, 540.0f);
    input.BeginTouch(2, 1060.0f, 540.0f);
    Frames(1);
    input.MoveTouch(1, 700.0f, 300.0f);
    input.MoveTouch(2, 1200.0f, 800.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->GlobalDistance, 5.0f);
    EXPECT_FLOAT_EQ(orbit->rotationYAxis, 157.0f);
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, 2.4f);
}

TEST_F(OrbitTest, OutsideTheLookAreaNothingTurnsButALeftOverSpeedStillDiesAway) {
    auto orbit = AddOrbit();
    orbit->distanceMin = 0.0f;
    orbit->distanceMax = 100.0f;
    Start("Untagged");
    orbit->DefaultPos();
    orbit->velocityX = 3.0f;
    Drag(0, kScreenMiddle, Vector2(50.0f, 50.0f), 1);
    EXPECT_FALSE(orbit->isMoveing);
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, 2.4f);
    EXPECT_LT(orbit->velocityX, 3.0f);
    EXPECT_GT(orbit->rotationYAxis, 162.0f);  // two frames of a dying 3
    input.EndTouch(0);
    Frames(1);
    Pinch(100.0f);
    EXPECT_FLOAT_EQ(orbit->GlobalDistance, 5.0f);
}

TEST_F(OrbitTest, WithoutATargetTheCameraStaysButThePinchStillZooms) {
    auto orbit = AddOrbit();
    orbit->target = nullptr;
    orbit->distanceMin = 0.0f;
    orbit->distanceMax = 100.0f;
    Start();
    Drag(0, kScreenMiddle, Vector2(40.0f, 0.0f), 2);
    EXPECT_TRUE(Vector3::ApproximatelyEqual(orbit->transform().position(), Vector3(0.0f, 1.7f, -6.5f)));
    EXPECT_FLOAT_EQ(orbit->rotationYAxis, 0.0f);
    input.EndTouch(0);
    Frames(1);
    Pinch(100.0f);
    EXPECT_NEAR(orbit->GlobalDistance, 5.0f - 100.0f / 60.0f, 1e-4f);
}

TEST(OrbitClampAngle, WrapsOneTurnEitherWayThenLimits) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {45.0f, -90.0f, 90.0f, 45.0f},     {100.0f, -90.0f, 90.0f, 90.0f},   {-100.0f, -90.0f, 90.0f, -90.0f},
        {370.0f, -90.0f, 90.0f, 10.0f},    {-370.0f, -90.0f, 90.0f, -10.0f}, {350.0f, -90.0f, 90.0f, 90.0f},
        {725.0f, -999.0f, 999.0f, 365.0f},  // one turn only
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DragMouseOrbit::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
        EXPECT_FLOAT_EQ(CameraGameplay::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

// The twin orbits the scene's car and, on a grab, starts from what the camera shows.
TEST_F(OrbitTest, TheTwinResyncsOnAGrabWhileTheGarageCameraKeepsItsOwnAngles) {
    auto car = Object("Car", Vector3(5.0f, 0.0f, 5.0f));
    Attach<VehicleController>(car);
    auto twinCamera = Object("TwinCamera");
    auto twin = Attach<CameraGameplay>(twinCamera);
    auto orbit = AddOrbit();
    orbit->target = TransformOf(car);
    roots.push_back(twinCamera);
    roots.push_back(car);
    Start();
    EXPECT_EQ(twin->target, TransformOf(car));
    Frames(1);

    struct Grab {
        Vector3 shown;
        float twinPitch;
    };
    // A camera looking up from below reads a pitch near 360, which the clamp makes the highest.
    for (const Grab& grab : {Grab{{20.0f, 45.0f, 0.0f}, 20.0f}, Grab{{-10.0f, 45.0f, 0.0f}, 90.0f}}) {
        const float orbitPitch = orbit->rotationXAxis;
        twinCamera->transform().set_eulerAngles(grab.shown);
        orbit->transform().set_eulerAngles(grab.shown);
        input.BeginTouch(0, 960.0f, 540.0f);
        Frames(1);
        EXPECT_NEAR(twinCamera->transform().eulerAngles().x, grab.twinPitch, 1e-3f);
        EXPECT_NEAR(twinCamera->transform().eulerAngles().y, 45.0f, 1e-3f);
        EXPECT_FLOAT_EQ(orbit->rotationXAxis, orbitPitch);
        input.EndTouch(0);
        Frames(1);
    }
}

}  // namespace
}  // namespace cameras_test
