// One call is one step of the glide toward the view.
#include "cameras/camera_position.h"
#include "camera_fixture.h"

namespace cameras_test {
namespace {

TEST_F(CameraTest, CameraPositionStepsTowardTheViewLogsAndLooksAtTheLookObject) {
    auto camera = Object("Camera");
    auto view = Object("View", Vector3(10.0f, 0.0f, 0.0f));
    auto look = Object("Look", Vector3(10.0f, 0.0f, 10.0f));
    auto glide = Attach<cameraPosition>(camera);
    glide->view = TransformOf(view);
    glide->look = TransformOf(look);
    glide->tractionSpeed = 6.0f;  // a tenth of the way at 60 frames a second
    Activate({camera, view, look});
    Frames(3);
    EXPECT_TRUE(Vector3::ApproximatelyEqual(camera->transform().position(), Vector3::zero()));  // no step of its own

    glide->SetTransform();
    EXPECT_NEAR(camera->transform().position().x, 1.0f, 1e-5f);
    glide->SetTransform();
    EXPECT_NEAR(camera->transform().position().x, 1.9f, 1e-5f);
    const Vector3 toLook = (look->transform().position() - camera->transform().position()).normalized();
    EXPECT_TRUE(Vector3::ApproximatelyEqual(camera->transform().forward(), toLook, 1e-5f));
    int lines = 0;
    for (const auto& line : runtime::LogSink::Instance().Lines()) lines += line.text == "p";
    EXPECT_EQ(lines, 2);
}

}  // namespace
}  // namespace cameras_test
