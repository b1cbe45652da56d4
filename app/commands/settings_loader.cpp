/*
 * Loads the settings for the commands and prints any failure itself, so callers just return 2.
 */
#include "app/commands/settings_loader.h"

#include <iostream>

namespace app {

std::optional<runtime::Settings> LoadSettings(const CommonOptions& common) {
    std::string error;
    auto settings = runtime::Settings::Load(common.settings, error);
    if (!settings) std::cerr << "torvel: " << error << '\n';
    return settings;
}

}  // namespace app
