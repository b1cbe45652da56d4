/*
 * Moves the sources' time on with each Tick and logs the sounds they report; the newest system is
 * current, and destroying it makes the previous one current again.
 */
#include "runtime/audio/audio_system.h"

#include "runtime/core/engine.h"

namespace runtime {

namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem() : previous_(g_current) { g_current = this; }

AudioSystem::~AudioSystem() {
    if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::TryCurrent() { return g_current; }

void AudioSystem::Tick(float seconds) {
    auto* engine = Engine::TryCurrent();
    if (engine == nullptr || AudioListener::pause()) return;
    // The identity is compared as well as the version because another engine may have reached the
    // same version number, and the cached list would then hold the wrong engine's sources.
    if (sourcesEngine_ != engine->identity() || sourcesVersion_ != engine->structureVersion()) {
        sources_ = FindObjectsOfType<AudioSource>();
        sourcesEngine_ = engine->identity();
        sourcesVersion_ = engine->structureVersion();
    }
    for (const auto& handle : sources_) {
        AudioSource* source = handle.get();
        if (source != nullptr && source->isActiveAndEnabled()) source->Advance(seconds);
    }
}

void AudioSystem::Record(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume) {
    played_.push_back({Time::frameCount(), source.gameObject().name, clip.name, oneShot, volume});
}

}  // namespace runtime
