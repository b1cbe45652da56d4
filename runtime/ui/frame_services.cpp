#include "runtime/ui/frame_services.h"

namespace runtime {

void AttachUiServices(Engine& engine, InputState& input, AudioSystem& audio) {
    auto previous = engine.hooks().beginInput;
    engine.hooks().beginInput = [previous, &input, &audio] {
        if (previous) previous();
        const float seconds = Time::unscaledDeltaTime();
        input.BeginFrame(seconds);
        audio.Tick(seconds);
    };
    auto before = engine.hooks().beginFrame;
    engine.hooks().beginFrame = [before, &audio] {
        if (before) before();
        audio.loads().HandOver();
    };
}

}  // namespace runtime
