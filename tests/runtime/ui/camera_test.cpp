// Camera projection between the world and the screen.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/render.h"
#include "runtime/core/engine.h"
#include "runtime/input/input_state.h"

namespace {

// Checks how a Camera maps world points to pixels of a 1920 by 1080 screen and back, and how the
// main camera and the aspect are chosen. The camera stands away from the origin and is turned
// about two axes, so that a mistake in position, sign or rotation order shows up in the results.
class CameraProjection : public ::testing::Test {
protected:
    void SetUp() override {
        object = std::make_shared<GameObject>("Cam");
        // Camera::main() goes by this tag, which the last test relies on.
        object->tag = "MainCamera";
        auto component = std::make_shared<Camera>();
        object->AttachComponent(component);
        camera = component;
        object->transform().set_position({2, 3, -10});
        object->transform().set_eulerAngles({10, 30, 0});
        engine.ActivateScene(Scene{"T", 0}, {object});
    }
    runtime::Engine engine;
    std::shared_ptr<GameObject> object;
    Ref<Camera> camera;
};

TEST_F(CameraProjection, WorldToScreenAndBackRoundTrips) {
    const Vector3 points[] = {{0, 0, 0}, {5, -2, 20}, {-3, 4, 3}};
    for (const auto& point : points) {
        const Vector3 screen = camera->WorldToScreenPoint(point);
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_TRUE(Vector3::ApproximatelyEqual(camera->ScreenToWorldPoint(screen), point, 1e-3f));
        // The pixel's ray passes through the point.
        const Ray ray = camera->ScreenPointToRay(screen);
        // The point's distance along the ray, for a direction of unit length; GetPoint then gives
        // the point back only if the ray really passes through it.
        const float along = Vector3::Dot(point - ray.origin, ray.direction);
        EXPECT_TRUE(Vector3::ApproximatelyEqual(ray.GetPoint(along), point, 1e-3f));
    }
}

TEST_F(CameraProjection, ForwardIsTheScreenCentreAndTheFieldOfViewSpansTheHeight) {
    const Transform& t = object->transform();
    const Vector3 centre = camera->WorldToScreenPoint(t.position() + t.forward() * 7.0f);
    EXPECT_NEAR(centre.x, 960.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 540.0f, 1e-2f);
    // Screen z is the depth in front of the camera, in world units.
    EXPECT_NEAR(centre.z, 7.0f, 1e-4f);
    // Half the vertical field of view up from forward is the top edge.
    const Vector3 up = Quaternion::AngleAxis(-30.0f, t.right()) * t.forward();
    // The 30 degrees are half of a 60 degree field of view. Screen y grows upward, so the top edge
    // is 1080, and the distance of 5 does not matter.
    EXPECT_NEAR(camera->WorldToScreenPoint(t.position() + up * 5.0f).y, 1080.0f, 0.1f);
    // Right of the camera shows right on the screen (left-handed frame).
    EXPECT_GT(camera->WorldToScreenPoint(t.position() + t.forward() * 5.0f + t.right()).x, 960.0f);
}

TEST_F(CameraProjection, MainIsTheFirstEnabledTaggedCameraAndAspectFollowsTheScreen) {
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
    camera->set_aspect(2.0f);
    runtime::SetScreenSize(1024, 768);
    // A set aspect wins over the new screen shape until ResetAspect lets it follow the screen
    // again.
    EXPECT_EQ(camera->aspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 1024.0f / 768.0f);
    // The size is not part of the fixture, so it is put back for tests that count on 1920 by 1080.
    runtime::SetScreenSize(1920, 1080);
    camera->enabled = false;
    EXPECT_FALSE(Camera::main());
}

}  // namespace
