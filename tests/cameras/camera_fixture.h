#pragma once
// A scene built in code with input fed through the runtime's input state, for the camera
// tests. Frames run at 60 a second; input fed between frames takes effect in the next one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cameras/components.h"
#include "platform/engine.h"
#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"
#include "runtime/ui/frame_services.h"
#include "support/scene_objects.h"

namespace cameras_test {

using testing_support::Attach;
using testing_support::Child;

inline std::shared_ptr<GameObject> Object(const std::string& name, Vector3 position = Vector3::zero()) {
    auto object = std::make_shared<GameObject>(name);
    object->transform().set_localPosition(position);
    return object;
}

inline Ref<Transform> TransformOf(const std::shared_ptr<GameObject>& object) {
    return object->transform().SelfAs<Transform>();
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCamerasComponents(ComponentRegistry::Instance());
        runtime::AttachUiServices(engine, input, audio);
    }

    void Activate(std::vector<std::shared_ptr<GameObject>> roots) { engine.ActivateScene(Scene{"T", 0}, std::move(roots)); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
    }

    // A screen area of 2D collider with this tag, over the whole screen unless sized.
    static std::shared_ptr<GameObject> LookArea(const std::string& tag = "Rotate", Vector2 size = {1920.0f, 1080.0f}) {
        auto area = Object("LookArea", Vector3(960.0f, 540.0f, 0.0f));
        area->tag = tag;
        Attach<BoxCollider2D>(area)->size = size;
        return area;
    }

    // One finger down, then moved by `delta` on each of `frames` frames.
    void Drag(int finger, Vector2 from, Vector2 delta, int frames) {
        input.BeginTouch(finger, from.x, from.y);
        Frames(1);
        Vector2 at = from;
        for (int i = 0; i < frames; ++i) {
            at = at + delta;
            input.MoveTouch(finger, at.x, at.y);
            Frames(1);
        }
    }

    runtime::Engine engine;
    runtime::InputState input;
    runtime::AudioSystem audio;
};

}  // namespace cameras_test
