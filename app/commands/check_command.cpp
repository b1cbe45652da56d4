// `torvel check`: every scene of the build list loaded, every content error listed.
#include <iostream>

#include "app/commands/commands.h"
#include "app/content_source.h"
#include "app/game_components.h"
#include "runtime/content/check.h"

namespace app {

int CheckCommand(const CommonOptions& common) {
    std::optional<std::filesystem::path> folder;
    try {
        folder = FindContent(common.content);
    } catch (const std::exception& error) {
        std::cerr << "torvel check: " << error.what() << '\n';
        return 2;
    }
    if (!folder) {
        std::cerr << "torvel check: no content/build.json found here or above; pass --content DIR\n";
        return 2;
    }
    try {
        // The checker needs every class a scene may name.
        RegisterAllComponents(ComponentRegistry::Instance());
        auto content = OpenContent(*folder);
        auto errors = runtime::CheckContent(*content);
        for (const auto& error : errors) std::cout << error << '\n';
        if (!errors.empty()) {
            std::cout << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in the content\n";
            return 1;
        }
        std::cout << "content OK: " << content->SceneCount() << " scenes, " << content->PrefabNames().size()
                  << " prefabs checked\n";
        return 0;
    } catch (const std::exception& error) {
        // An unreadable build list or assets catalogue is a content error too.
        std::cout << error.what() << '\n';
        return 1;
    }
}

}  // namespace app
