/*
 * Plays a random clip whenever the game clock passes timeNextRing, then draws the next time.
 */
#include "flow/matsuri_sound_controller.h"

#include <algorithm>
#include <string>

void MatsuriSoundController::Awake() {
    // Due at once: the first clip plays on the first frame whose time is past this one.
    timeNextRing = Time::time();
    source_ = GetComponent<AudioSource>();
    if (!source_) Debug::LogError("MatsuriSoundController on \"" + gameObject().name + "\" has no AudioSource to play on");
    if (MatsuriSounds.size() < static_cast<size_t>(kClipsDrawn)) {
        // Drawing past the end would play nothing useful; draw among the clips there are.
        Debug::LogError("MatsuriSoundController on \"" + gameObject().name + "\" has " +
                        std::to_string(MatsuriSounds.size()) + " clips; it wants " + std::to_string(kClipsDrawn));
    }
}

void MatsuriSoundController::Update() {
    if (Time::time() <= timeNextRing) return;
    // The upper bound of the integer Range is exclusive, so 4 draws 0 to 3; with two clips it
    // draws 0 or 1.
    const int choices = std::min(kClipsDrawn, static_cast<int>(MatsuriSounds.size()));
    if (source_ && choices > 0) source_->PlayOneShot(MatsuriSounds[static_cast<size_t>(Random::Range(0, choices))]);
    // The gap runs from the start of a clip, so one longer than the gap overlaps the next.
    timeNextRing = Time::time() + Random::Range(kShortestGap, kLongestGap);
}

void MatsuriSoundController::Describe(TypeBuilder<MatsuriSoundController>& t) {
    t.Field("timeNextRing", &MatsuriSoundController::timeNextRing);
    t.Field("MatsuriSounds", &MatsuriSoundController::MatsuriSounds);
}
