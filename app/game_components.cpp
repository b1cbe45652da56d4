#include "app/game_components.h"

#include "cameras/components.h"
#include "driving/components.h"
#include "flow/components.h"
#include "garage/components.h"
#include "music/components.h"
#include "runtime/engine_components.h"

namespace app {
void RegisterAllComponents(ComponentRegistry& registry) {
    runtime::RegisterEngineComponents(registry);
    RegisterFlowComponents(registry);
    RegisterGarageComponents(registry);
    RegisterDrivingComponents(registry);
    RegisterCamerasComponents(registry);
    RegisterMusicComponents(registry);
}
}  // namespace app
