#pragma once
// Where the checkout's files are, as the build passed them in: tests must not depend on
// the folder they are run from or on where the build folder sits.
#include <filesystem>
#include <string>

namespace testing_support {

inline const std::filesystem::path kSourceDir = TORVEL_SOURCE_DIR;
// The shipped content: build list, scenes, prefabs, assets, scripts.
inline const std::filesystem::path kContentDir = TORVEL_CONTENT_DIR;

}  // namespace testing_support
