#include "runtime/content/check.h"

#include <optional>
#include <set>

#include "runtime/content/list_coverage.h"
#include "runtime/content/reference.h"
#include "runtime/core/engine.h"

namespace runtime {

ContentChecks& ContentChecks::Instance() {
    static ContentChecks checks;
    return checks;
}

void ContentChecks::AddListCoverage(std::string name, ListCoverageCheck check) {
    listCoverage_.push_back(Named{std::move(name), std::move(check)});
}

void RegisterListCoverageCheck(std::string name, ListCoverageCheck check) {
    ContentChecks::Instance().AddListCoverage(std::move(name), std::move(check));
}

std::vector<std::string> CheckContent(const ContentLibrary& content, const ContentChecks& checks) {
    // Components may reach for the engine when they are made or freed; give them one that
    // is thrown away afterwards, so checking never touches a running game.
    std::optional<Engine> scratch;
    if (Engine::TryCurrent() == nullptr) scratch.emplace();

    std::vector<std::string> errors;
    const auto& build = content.buildList();
    for (int index = 0; index < content.SceneCount(); ++index) {
        const Scene scene{build[static_cast<std::size_t>(index)].name, index};
        const std::string file = content.Display(build[static_cast<std::size_t>(index)].file);
        const std::size_t before = errors.size();
        std::vector<std::shared_ptr<GameObject>> roots;
        try {
            roots = content.BeginCollecting(scene, errors)->Finish();
        } catch (const std::exception& error) {
            errors.push_back(file + ": " + error.what());
        }
        // Coverage is judged on scenes that built cleanly; a broken one says enough.
        if (errors.size() != before) continue;
        const CheckedScene checked{content, scene, file, roots};
        CheckParallelLists(checked, errors);
        for (const auto& [name, check] : checks.listCoverage()) {
            try {
                check(checked, errors);
            } catch (const std::exception& error) {
                errors.push_back(file + ": coverage check \"" + name + "\" failed: " + error.what());
            }
        }
    }
    // Prefabs no scene uses yet are checked on their own.
    for (const auto& name : content.PrefabNames()) {
        if (!content::IsValidId(name)) {
            errors.push_back(content.Display("prefabs/" + name + ".json") +
                             ": a prefab is named by its file: letters, digits, '_' and '-' only");
            continue;
        }
        try {
            content.InstantiatePrefab(name, name, &errors);
        } catch (const std::exception& error) {
            errors.push_back(error.what());
        }
    }
    // A prefab used by several instances reports its own mistakes once.
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (auto& error : errors) {
        if (seen.insert(error).second) unique.push_back(std::move(error));
    }
    return unique;
}

}  // namespace runtime
