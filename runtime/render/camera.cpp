/*
 * Converts points between world, viewport and pixels, with matrices built afresh from the
 * transform and lens fields on each call. The way out applies the view matrix, the projection and
 * the divide by w; the way back rebuilds the clip-space point from a pixel and a depth and applies
 * the inverses. Points carry their depth from the camera in z throughout.
 */
#include "platform/engine/render/camera.h"

#include <cmath>

#include "platform/engine/input.h"
#include "runtime/ui/describe.h"

void Camera::Describe(TypeBuilder<Camera>& t) {
    runtime::DescribeEnabled(t);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("depth", &Camera::depth);
    t.Field("backgroundColor", &Camera::backgroundColor);
    // Goes through the accessors, so reading gives the screen's ratio while none has been set.
    t.Property<float>("aspect", [](Camera& x) { return x.aspect(); }, [](Camera& x, const float& v) { x.set_aspect(v); });
}

float Camera::aspect() const {
    // A ratio set by hand wins; zero or less means following the screen, so 1920 by 1080 gives
    // about 1.78.
    if (aspect_ > 0.0f) return aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Scale is fixed at one, so a scaled parent does not stretch the view.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // A point in the camera's own plane has no image; keep the division finite.
    const float w = std::abs(clip.w) < 1e-6f ? (clip.w < 0.0f ? -1e-6f : 1e-6f) : clip.w;
    // Moves -1..1 to 0..1, so 0.5 becomes 0.75. A point behind the camera still gets an x and y,
    // mirrored by the negative w; callers must check that z is positive.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Vector3 viewport = WorldToViewportPoint(position);
    return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    const Matrix4x4 projection = projectionMatrix();
    const float depth = position.z;
    // Pixels back to -1..1: at a width of 800, pixel 600 gives 0.5.
    const float ndcX = 2.0f * position.x / pixelWidth() - 1.0f;
    const float ndcY = 2.0f * position.y / pixelHeight() - 1.0f;
    // The clip-space point at that depth, taken back through the projection.
    const Vector4 clip{ndcX * depth, ndcY * depth, projection(2, 2) * depth + projection(2, 3), depth};
    const Vector4 view = projection.inverse() * clip;
    return worldToCameraMatrix().inverse().MultiplyPoint3x4(Vector3(view.x, view.y, view.z));
}

// Starts on the near plane and aims at the same pixel one unit deeper. The z passed in is ignored.
Ray Camera::ScreenPointToRay(Vector3 position) const {
    const Vector3 nearPoint = ScreenToWorldPoint({position.x, position.y, nearClipPlane});
    const Vector3 farther = ScreenToWorldPoint({position.x, position.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farther - nearPoint);
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    return ScreenPointToRay({position.x * pixelWidth(), position.y * pixelHeight(), 0.0f});
}

Ref<Camera> Camera::main() {
    // With several enabled cameras tagged so, the first one found wins; with none, the reference
    // is empty.
    for (auto& camera : FindObjectsOfType<Camera>()) {
        if (camera->enabled && camera->CompareTag("MainCamera")) return camera;
    }
    return {};
}

std::vector<Ref<Camera>> Camera::allCameras() {
    std::vector<Ref<Camera>> cameras;
    for (auto& camera : FindObjectsOfType<Camera>()) {
        if (camera->enabled) cameras.push_back(camera);
    }
    return cameras;
}
