#pragma once
// The shipped content: where it is and the scenes it holds.
#include <filesystem>
#include <memory>
#include <optional>

#include "runtime/core/scene_source.h"

namespace runtime {
class ContentLibrary;
}

namespace app {

// The folder holding build.json: `given` when set (it must hold one), else the first
// `content/build.json` found walking up from the working folder, then from the
// executable's folder. Throws std::runtime_error when `given` has no build.json.
std::optional<std::filesystem::path> FindContent(const std::optional<std::filesystem::path>& given);

// The scenes of a content folder. Throws runtime::ContentError (naming the file) when the
// build list or the assets catalogue cannot be read.
std::shared_ptr<runtime::ContentLibrary> OpenContent(const std::filesystem::path& contentDir);

}  // namespace app
