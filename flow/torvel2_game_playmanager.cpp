/*
 * Sets up a driving scene around the car that is already there when it starts, and takes the
 * traffic spawner off that car when the scene ends. Awake places the car, hangs the spawner on it
 * and passes it to car_hold::Hold; the body kept in RD is what FixCarSpeed later releases. The
 * colour effect's choice travels through Prefs: SetEffect writes it and the next Awake reads it.
 */
#include "flow/torvel2_game_playmanager.h"

#include "flow/car_hold.h"
#include "flow/saved_record.h"

void Torvel2GamePlaymanager::Awake() {
    currentcar = FindObjectOfType<VehicleController>();
    if (!currentcar) {
        Debug::LogError("Torvel2GamePlaymanager: no active VehicleController in the scene (no car carried in from the garage)");
    } else {
        if (CarPosition) car_hold::PlaceOn(*currentcar, *CarPosition);
        else Debug::LogError("Torvel2GamePlaymanager has no CarPosition; the car stays where it is");
        if (TrafficManager) {
            Transform& car = currentcar->transform();
            TrafficManager->transform().SetParent(&car);
            // Has to follow PlaceOn, since the spawner takes the car's position as it is now; from
            // here it moves along as the car's child.
            TrafficManager->transform().set_position(car.position());
        }
        RD = car_hold::Hold(*currentcar, "Torvel2GamePlaymanager");
    }
    // Any stored value but kEffectOffChoice leaves the effect on.
    const bool effectOn = Prefs::GetInt(saved_record::kEffectOff) != kEffectOffChoice;
    if (ColorEffect) ColorEffect->enabled = effectOn;
    else Debug::LogError("Torvel2GamePlaymanager has no ColorEffect to switch");
}

void Torvel2GamePlaymanager::OnDestroy() {
    // The spawner rides on the carried car, which outlives this scene: left there, a
    // restart would bring a second spawner along with the car. Switched off first, so it
    // does not run another frame beside the next scene's before it goes.
    if (TrafficManager && currentcar && TrafficManager->transform().IsChildOf(currentcar->transform())) {
        TrafficManager->SetActive(false);
        Object::Destroy(TrafficManager);
    }
}

// Only the position changes. The spawner keeps its parent, so OnDestroy still finds it under the
// car.
void Torvel2GamePlaymanager::TrafficSetPos() {
    if (TrafficManager) TrafficManager->transform().set_position(kTrafficParking);
}

void Torvel2GamePlaymanager::PlayHorn() {
    if (!horn) {
        Debug::LogError("Torvel2GamePlaymanager has no horn");
        return;
    }
    // Works as a toggle: a press while the horn sounds silences it.
    if (horn->isPlaying()) horn->Stop();
    else horn->Play();
}

// Forces do not move a kinematic body, so clearing the flag gives the car back to physics. Does
// nothing while RD is unset.
void Torvel2GamePlaymanager::FixCarSpeed() {
    if (RD) RD->isKinematic = false;
}

void Torvel2GamePlaymanager::SetEffect(int state) {
    if (ColorEffect) ColorEffect->enabled = state != 0;
    // Saved even without a ColorEffect. Any non-zero state counts as on: 2 stores kEffectOnChoice,
    // 0 stores kEffectOffChoice.
    Prefs::SetInt(saved_record::kEffectOff, state != 0 ? kEffectOnChoice : kEffectOffChoice);
}

void Torvel2GamePlaymanager::Describe(TypeBuilder<Torvel2GamePlaymanager>& t) {
    t.Field("currentcar", &Torvel2GamePlaymanager::currentcar);
    t.Field("CarPosition", &Torvel2GamePlaymanager::CarPosition);
    t.Field("RD", &Torvel2GamePlaymanager::RD);
    t.Field("ColorEffect", &Torvel2GamePlaymanager::ColorEffect);
    t.Field("TrafficManager", &Torvel2GamePlaymanager::TrafficManager);
    t.Field("horn", &Torvel2GamePlaymanager::horn);
    t.Op("TrafficSetPos", &Torvel2GamePlaymanager::TrafficSetPos);
    t.Op("PlayHorn", &Torvel2GamePlaymanager::PlayHorn);
    t.Op("FixCarSpeed", &Torvel2GamePlaymanager::FixCarSpeed);
    t.Op("SetEffect", &Torvel2GamePlaymanager::SetEffect);
}
