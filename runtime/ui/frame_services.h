#pragma once
// Puts input and audio into the engine's frame.
#include "runtime/audio/audio_system.h"
#include "runtime/core/engine.h"
#include "runtime/input/input_state.h"

namespace runtime {

// Joins the engine's input phase (phase 3, before Update): the input events fed since the
// last frame take effect, then every audio source
// advances by the frame's unscaled time. Before each frame begins, clips loading from
// files settle (AudioSystem::loads). Both objects must outlive the engine's frames.
void AttachUiServices(Engine& engine, InputState& input, AudioSystem& audio);

}  // namespace runtime
