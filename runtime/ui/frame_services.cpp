/*
 * Adds three callbacks to the engine's services, each capturing `input` or `audio` by reference,
 * with input events joined ahead of the audio sources.
 */
#include "runtime/ui/frame_services.h"

namespace runtime {

void AttachUiServices(Engine& engine, InputState& input, AudioSystem& audio) {
    engine.services().input.Join("input events", [&input] { input.BeginFrame(Time::unscaledDeltaTime()); });
    engine.services().input.Join("audio sources", [&audio] { audio.Tick(Time::unscaledDeltaTime()); });
    engine.services().beginFrame.Join("audio file loads", [&audio] { audio.loads().HandOver(); });
}

}  // namespace runtime
