// The shipped garage cars' camera mounts: every car, whichever prefab it is built from,
// carries both mounts, and its own settings put them where its body is.
#include "platform/vehicle.h"
#include "support/shipped_garage.h"

namespace cameras_test {
namespace {

class ShippedCarMounts : public testing_support::ShippedGarageTest {};

Transform* ChildNamed(const GameObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name == name) return &child->transform();
        if (Transform* found = ChildNamed(*child, name)) return found;
    }
    return nullptr;
}

TEST_F(ShippedCarMounts, EveryCarHasBothMountsPlacedOverItsBonnetAndBesideItsFrontWheel) {
    ASSERT_EQ(menu->Cars.size(), 32u);
    for (size_t index = 0; index < menu->Cars.size(); ++index) {
        SCOPED_TRACE("car " + std::to_string(index));
        const GameObject& car = *menu->Cars[index];
        auto controller = car.GetComponent<VehicleController>();
        auto settings = car.GetComponent<VehicleCameraSettings>();
        ASSERT_TRUE(controller && settings);
        ASSERT_TRUE(controller->hoodMount && controller->wheelMount);
        EXPECT_EQ(car.GetComponentInChildren<HoodCameraMount>(true), controller->hoodMount);
        EXPECT_EQ(car.GetComponentInChildren<WheelCameraMount>(true), controller->wheelMount);

        settings->Apply();
        const Transform* body = ChildNamed(car, "Body");
        const Transform* cabin = ChildNamed(car, "Cabin");
        ASSERT_TRUE(body && cabin);
        const Vector3 hood = controller->hoodMount->transform().localPosition();
        const Vector3 wheel = controller->wheelMount->transform().localPosition();
        const float roof = body->localPosition().y + body->localScale().y / 2.0f;
        const float glass = cabin->localPosition().z + cabin->localScale().z / 2.0f;
        const float nose = body->localScale().z / 2.0f;
        // Above the bonnet, between the glass and the nose: it sees the road, not the cabin.
        EXPECT_GT(hood.y, roof);
        EXPECT_GT(hood.z, glass);
        EXPECT_LT(hood.z, nose);
        // Outside the body's side, behind the front wheel (1.35 m ahead) and facing it.
        EXPECT_GT(wheel.x, body->localScale().x / 2.0f);
        EXPECT_LT(wheel.z, 1.35f);
        EXPECT_EQ(hood, settings->hoodPosition);
        EXPECT_EQ(wheel, settings->wheelPosition);
    }
}

}  // namespace
}  // namespace cameras_test
