#pragma once
// Perspective cameras. A camera looks down its local +Z with local +Y up; its picture
// fills the screen, pixels with origin bottom-left.
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/render/ray.h"

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f; // metres
    float farClipPlane = 1000.0f;
    // Cameras draw in increasing depth; the highest is on top.
    float depth = 0.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    static void Describe(TypeBuilder<Camera>& t);

    // Width over height. Follows the screen until set; ResetAspect follows it again.
    float aspect() const;
    void set_aspect(float value) { aspect_ = value; }
    void ResetAspect() { aspect_ = 0.0f; }

    int pixelWidth() const;
    int pixelHeight() const;

    // World to camera space (scale ignored) and camera to clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Pixels x, y; z is the point's depth in front of the camera, metres.
    Vector3 WorldToScreenPoint(Vector3 position) const;
    // The inverse: z is the depth in front of the camera, metres.
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    // 0..1 across the screen.
    Vector3 WorldToViewportPoint(Vector3 position) const;
    // From the near plane through the pixel (x, y); z is ignored.
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ViewportPointToRay(Vector3 position) const;

    // The first enabled camera on an active object tagged "MainCamera", or missing.
    static Ref<Camera> main();
    static std::vector<Ref<Camera>> allCameras();

private:
    float aspect_ = 0.0f;  // 0: the screen's
};
