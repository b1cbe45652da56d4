#pragma once
#include <optional>

#include "app/commands/commands.h"
#include "runtime/storage/settings.h"

namespace app {

// The settings of --settings (or none) and the environment; nullopt after printing the
// error on stderr.
std::optional<runtime::Settings> LoadSettings(const CommonOptions& common);

}  // namespace app
