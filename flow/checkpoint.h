#pragma once
// One marker of a checkpoint chain: it grows back to its own height, and the car passing
// through it (its collider tagged "Player") hands on to the next.
#include "flow/checkpoint_manager.h"
#include "platform/engine.h"
#include "platform/engine/physics.h"

class Checkpoint : public Behaviour {
public:
    float speed = 7.0f;     // share of the gap closed per second
    float sizeTemp = 0.0f;  // its vertical scale when it started
    Ref<CheckpointManager> man;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<Checkpoint>& t);
};
