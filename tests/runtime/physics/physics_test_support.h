#pragma once
// A live scene built in code, stepped at the engine's fixed rate, one step per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/physics.h"
#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"

namespace physics_test {

// Remembers every contact report its object hears, in order.
class ContactLog : public Behaviour {
public:
    std::vector<std::string> events;
    std::vector<Collision> entered;
    void OnTriggerEnter(Collider& other) override { events.push_back("trigger enter " + other.gameObject().name); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { events.push_back("trigger exit " + other.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("collision enter " + c.gameObject->name);
        entered.push_back(c);
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& c) override { events.push_back("collision exit " + c.gameObject->name); }
    int stays = 0;
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.ActivateScene(Scene{"Physics", 0}, {});
    }

    Ref<GameObject> Object(const std::string& name, Vector3 at) {
        auto object = GameObject::Create(name);
        object->transform().set_position(at);
        return object;
    }
    // Scenery: a static box whose top face is at `top`.
    Ref<GameObject> Ground(float top = 0.0f, Vector3 size = {40.0f, 1.0f, 40.0f}) {
        auto ground = Object("Ground", {0.0f, top - size.y * 0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->size = size;
        return ground;
    }
    Ref<Rigidbody> Crate(const std::string& name, Vector3 at, float mass = 10.0f) {
        auto crate = Object(name, at);
        crate->AddComponent<BoxCollider>();
        auto body = crate->AddComponent<Rigidbody>();
        body->mass = mass;
        return body;
    }
    // Seconds of fixed steps, one per frame.
    void Run(float seconds) {
        const int steps = static_cast<int>(seconds / Time::fixedDeltaTime() + 0.5f);
        for (int i = 0; i < steps; ++i) engine.Frame(Time::fixedDeltaTime());
    }

    runtime::Engine engine;
};

}  // namespace physics_test
