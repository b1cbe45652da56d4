// The shipped garage's orbit camera: wired to the menu's paging, turned through the look
// area, and still while the profile panel covers the look area.
#include "app/game_components.h"
#include "camera_fixture.h"
#include "cameras/drag_mouse_orbit.h"
#include "flow/menumanager.h"
#include "flow/profile_manager.h"
#include "runtime/content/library.h"
#include "runtime/storage/storage.h"
#include "support/source_tree.h"
#include "support/temp_folder.h"
#include "tests/app/torvel_process.h"

namespace cameras_test {
namespace {

const std::string kContent = testing_support::kContentDir.string();

class ShippedGarageCamera : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        app::RegisterAllComponents(ComponentRegistry::Instance());
        storage.Install();
        engine.SetSceneSource(runtime::ContentLibrary::Open(kContent));
        ASSERT_FALSE(engine.LoadSceneNow("Garage"));
        menu = FindObjectOfType<Menumanager>();
        orbit = FindObjectOfType<DragMouseOrbit>();
        ASSERT_TRUE(menu && orbit);
        Frames(1);
    }
    void ExpectDefaultView() {
        const Transform& camera = orbit->transform();
        EXPECT_NEAR(camera.eulerAngles().y, 157.0f, 1e-3f);
        EXPECT_NEAR(camera.eulerAngles().x, 2.4f, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(camera.position(), orbit->target->position()), orbit->GlobalDistance, 1e-4f);
    }

    testing_support::TempFolder folder;
    runtime::Storage storage{folder.path()};
    Ref<Menumanager> menu;
    Ref<DragMouseOrbit> orbit;
};

TEST_F(ShippedGarageCamera, OpensOnTheDefaultViewAndReturnsToItWhenPaging) {
    EXPECT_EQ(Ref<Behaviour>(orbit), menu->CameraScript);
    ExpectDefaultView();
    EXPECT_EQ(orbit->gameObject().tag, "MainCamera");

    Drag(0, Vector2(960.0f, 540.0f), Vector2(30.0f, 10.0f), 5);
    input.EndTouch(0);
    Frames(600);  // coast to a stop
    EXPECT_GT(Mathf::Abs(orbit->rotationYAxis - 157.0f), 10.0f);
    menu->NextCar();
    Frames(1);
    ExpectDefaultView();
}

TEST_F(ShippedGarageCamera, ThePinchZoomsWithinTheGaragesLimits) {
    input.BeginTouch(0, 660.0f, 540.0f);
    input.BeginTouch(1, 1260.0f, 540.0f);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {  // fingers together: farther out, up to the farthest
        input.MoveTouch(0, 660.0f + 25.0f * static_cast<float>(i), 540.0f);
        input.MoveTouch(1, 1260.0f - 25.0f * static_cast<float>(i), 540.0f);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(orbit->GlobalDistance, orbit->distanceMax);
    EXPECT_GT(orbit->distanceMax, orbit->distanceMin);
}

TEST_F(ShippedGarageCamera, WhileTheProfileIsOpenADragDoesNotTurnTheCamera) {
    FindObjectOfType<ProfileManager>()->ProfileMenuManager(0);
    Frames(1);
    Drag(0, Vector2(960.0f, 540.0f), Vector2(30.0f, 0.0f), 5);
    EXPECT_FALSE(orbit->isMoveing);
    ExpectDefaultView();
}

// The same through the torvel command, as a player's session: a 40-pixel flick coasts to a
// stop about 3.75 degrees on (the garage's gain turns half a circle for 1920 pixels),
// paging brings the default view back, a spread of 100 px zooms in by about 1.67.
TEST(GarageCameraSession, FlickPageAndPinch) {
    const auto outcome = app_test::RunShippedSession(R"(load Garage
frames 1
expect DragMouseOrbit.Transform.eulerAngles.y == 157
expect DragMouseOrbit.Transform.eulerAngles.x == 2.4
touch begin 0 960 540
frames 1
touch move 0 1000 540
frames 1
touch end 0
seconds 10
expect DragMouseOrbit.rotationYAxis > 159
expect DragMouseOrbit.rotationYAxis < 163
press /Canvas/CarSelection/NextButton
frames 1
expect DragMouseOrbit.Transform.eulerAngles.y == 157
expect DragMouseOrbit.GlobalDistance == 6
touch begin 0 860 540
touch begin 1 1060 540
frames 1
touch move 0 810 540
touch move 1 1110 540
frames 1
expect DragMouseOrbit.GlobalDistance == 4.33333
)");
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

}  // namespace
}  // namespace cameras_test
