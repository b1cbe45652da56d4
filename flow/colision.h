#pragma once
// Counts the car's touches of a level's course: the first is free, the second fails the
// level. While switched off it counts nothing.
#include "platform/engine.h"
#include "platform/engine/physics.h"

class LevelManager;

class Colision : public Behaviour {
public:
    Ref<LevelManager> Lvlmanager;  // found by the tag "Manager"

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Describe(TypeBuilder<Colision>& t);

private:
    Routine Touch();
};
