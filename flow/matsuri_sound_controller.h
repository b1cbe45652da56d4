#pragma once
// Festival ambience: one of the first four clips, at random, every 3 to 10 seconds of game
// time, on the object's own audio source.
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/audio.h"

class MatsuriSoundController : public Behaviour {
public:
    // Only the first kClipsDrawn clips are ever played, however long the list.
    static constexpr int kClipsDrawn = 4;
    static constexpr float kShortestGap = 3.0f;
    static constexpr float kLongestGap = 10.0f;

    float timeNextRing = 0.0f;  // game time of the next clip
    std::vector<std::shared_ptr<AudioClip>> MatsuriSounds;

    void Awake() override;
    void Update() override;

    static void Describe(TypeBuilder<MatsuriSoundController>& t);

private:
    Ref<AudioSource> source_;
};
