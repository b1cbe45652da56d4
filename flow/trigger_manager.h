#pragma once
// One corner of a level's parking bay. The car is parked when its footprint (the collider
// tagged "Player") lies in all four corners at once; the bay and the arrow show how far.
#include "flow/parkingg_manager.h"
#include "platform/engine.h"
#include "platform/engine/physics.h"

class TriggerManager : public Behaviour {
public:
    bool EnterTrigger = false;  // the footprint is in this corner
    Ref<MeshRenderer> ParkRenderer;
    Ref<MeshRenderer> Arrow;  // found by the tag "Arrow"
    Ref<TriggerManager> Coll1;
    Ref<TriggerManager> Coll2;
    Ref<TriggerManager> Coll3;
    Ref<TriggerManager> Coll4;
    Ref<ParkinggManager> parkmanager;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeBuilder<TriggerManager>& t);

private:
    bool AllCornersTaken() const;
};
