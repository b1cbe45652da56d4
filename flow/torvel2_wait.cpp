/*
 * On Awake, unmutes the audio sources found in the scene and starts a coroutine that waits out the
 * hold time, then calls FixCarSpeed on the linked manager by name.
 */
#include "flow/torvel2_wait.h"

#include "flow/current_car.h"
#include "platform/engine/audio.h"

namespace {
constexpr float kHoldSeconds = 0.3f;
}  // namespace

void Torvel2Wait::Awake() {
    SetAudioMute(false);
    StartCoroutine(ReleaseCar());
}

void Torvel2Wait::SetAudioMute(bool mute) {
    for (const auto& source : FindObjectsOfType<AudioSource>()) source->mute = mute;
}

Routine Torvel2Wait::ReleaseCar() {
    co_await Wait(kHoldSeconds);
    // CallAs reports false when the call could not be made; the log line then explains a car that
    // never moves.
    if (!CallAs<HeldCarRelease>(gameplaymaanager, "FixCarSpeed", [](auto& manager) { manager.FixCarSpeed(); })) {
        Debug::LogError("Torvel2Wait has no gameplaymaanager; its car stays held");
    }
}

void Torvel2Wait::Describe(TypeBuilder<Torvel2Wait>& t) {
    t.Field("gameplaymaanager", &Torvel2Wait::gameplaymaanager);
    t.Op("SetAudioMute", &Torvel2Wait::SetAudioMute);
}
