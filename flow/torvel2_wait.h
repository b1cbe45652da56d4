#pragma once
// Start-up of the scenes run by GameplayManager: sound on, and that manager's car let go
// 0.3 s (scaled) after the scene opens.
#include "platform/engine.h"

class Torvel2Wait : public Behaviour {
public:
    // The scene's GameplayManager. It is reached by operation name: its FixCarSpeed() makes
    // its car's rigid body non-kinematic, which is exactly the release this component owes.
    Ref<Behaviour> gameplaymaanager;

    void Awake() override;
    void SetAudioMute(bool mute);

    static void Describe(TypeBuilder<Torvel2Wait>& t);

private:
    Routine ReleaseCar();
};
