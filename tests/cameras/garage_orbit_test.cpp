// The shipped garage's orbit camera: wired to the menu's paging, turned through the look
// area, and still while the profile panel covers the look area.
#include "app/game_components.h"
#include "cameras/drag_mouse_orbit.h"
#include "camera_fixture.h"
#include "flow/garage_fixture.h"
#include "flow/menumanager.h"
#include "flow/profile_manager.h"
#include "runtime/content/library.h"
#include "runtime/storage/storage.h"

namespace cameras_test {
namespace {

const std::string kContent = std::string(TORVEL_SOURCE_DIR) + "/content";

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

    flow_test::TempFolder folder;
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

}  // namespace
}  // namespace cameras_test
