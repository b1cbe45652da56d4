// A driving scene reloaded while the chase rig rides one of the car's mounts. The car's
// carrier outlives the scene, and a rig on a hood or wheel mount is part of the car's tree,
// so without care it rode along into the reloaded scene beside that scene's own rig.
#include "cameras/torvel2_camera.h"
#include "camera_fixture.h"
#include "tests/support/code_scenes.h"

namespace cameras_test {
namespace {

class RigRestartTest : public CameraTest {
protected:
    RigRestartTest() {
        Attach<Rigidbody>(car)->useGravity = false;
        Attach<VehicleController>(car)->readPlayerInput = false;
        hood = Attach<HoodCameraMount>(Child(car, "HoodCam", Vector3(0.0f, 1.1f, 0.6f)));
        wheel = Attach<WheelCameraMount>(Child(car, "WheelCam", Vector3(0.9f, 0.5f, 1.2f)));
        runtime::EngineAccess::AddChild(*carrier, car);
        // Every load builds a fresh rig and trackside camera; the carrier comes only once.
        scenes->Add("City", [this] {
            auto rig = Object("CameraRig", Vector3(0.0f, 5.0f, -20.0f));
            auto pivot = Child(rig, "pivot");
            Attach<Camera>(Child(pivot, "Main Camera"));
            Attach<Torvel2_Camera>(rig)->pivot = Ref<GameObject>(pivot);
            auto trackside = Object("Trackside", Vector3(10.0f, 4.0f, 30.0f));
            Attach<TracksideCamera>(trackside);
            std::vector<std::shared_ptr<GameObject>> roots{rig, trackside};
            if (!carried) roots.push_back(carrier);
            return roots;
        });
        engine.SetSceneSource(scenes);
    }

    std::shared_ptr<GameObject> carrier = Object("All_Cars");
    std::shared_ptr<GameObject> car = Object("Car");
    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();
    Ref<HoodCameraMount> hood;
    Ref<WheelCameraMount> wheel;
    bool carried = false;
};

struct RestartCase {
    const char* name;
    int presses;       // from the chase
    CameraMode ridden; // the mode when the scene reloads
};

class RigRestart : public RigRestartTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RigRestart, AReloadedSceneHasOnlyItsOwnRig) {
    ASSERT_FALSE(engine.LoadSceneNow("City"));
    Object::DontDestroyOnLoad(Ref<GameObject>(carrier));
    carried = true;
    Frames(2);
    auto first = FindObjectOfType<Torvel2_Camera>();
    for (int i = 0; i < GetParam().presses; ++i) first->ChangeCamera();
    Frames(2);
    ASSERT_EQ(first->cameraMode, GetParam().ridden);

    ASSERT_FALSE(engine.LoadSceneNow("City"));
    Frames(2);
    EXPECT_EQ(FindObjectsOfType<Camera>().size(), 1u);
    const auto rigs = FindObjectsOfType<Torvel2_Camera>();
    ASSERT_EQ(rigs.size(), 1u);
    EXPECT_NE(rigs[0], first);
    EXPECT_EQ(rigs[0]->playerCar, TransformOf(car));
    EXPECT_EQ(car->GetComponentInChildren<Torvel2_Camera>(true), Ref<Torvel2_Camera>());
    // The mount the old rig rode is still the car's, ready for the new rig.
    rigs[0]->ChangeCamera();
    Frames(1);
    EXPECT_EQ(rigs[0]->transform().parent(), &hood->transform());
}

INSTANTIATE_TEST_SUITE_P(Mounts, RigRestart,
                         ::testing::Values(RestartCase{"OnTheHood", 1, CameraMode::FPS},
                                           RestartCase{"OnTheWheel", 2, CameraMode::WHEEL},
                                           RestartCase{"AtTheTrackside", 3, CameraMode::FIXED}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cameras_test
