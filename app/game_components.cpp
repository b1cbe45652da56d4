#include "app/game_components.h"

#include "cameras/components.h"
#include "driving/components.h"
#include "flow/components.h"
#include "garage/components.h"
#include "garage/shop_content_check.h"
#include "music/components.h"
#include "runtime/content/check.h"
#include "runtime/engine_components.h"

namespace app {
void RegisterAllComponents(ComponentRegistry& registry) {
    runtime::RegisterEngineComponents(registry);
    RegisterFlowComponents(registry);
    RegisterGarageComponents(registry);
    RegisterDrivingComponents(registry);
    RegisterCamerasComponents(registry);
    RegisterMusicComponents(registry);
    // The shop's lists need more than equal lengths; once per process, however often this runs.
    static const bool shopChecked = [] {
        runtime::RegisterListCoverageCheck("tuning shop", [](const runtime::CheckedScene& scene, std::vector<std::string>& errors) {
            for (const auto& gap : garage::ShopListGaps(scene.roots)) errors.push_back(scene.file + ": " + gap);
        });
        return true;
    }();
    (void)shopChecked;
}
}  // namespace app
