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

void ContentChecks::AddListCoverage(std::string name, ListCoverageCheck check, CheckReads reads) {
    listCoverage_.push_back(Named{std::move(name), std::move(check), reads});
}

void RegisterListCoverageCheck(std::string name, ListCoverageCheck check, CheckReads reads) {
    ContentChecks::Instance().AddListCoverage(std::move(name), std::move(check), reads);
}

namespace {

void RunChecks(const ContentChecks& checks, const CheckedScene& checked, bool prefab, std::vector<std::string>& errors) {
    for (const auto& [name, check, reads] : checks.listCoverage()) {
        if (prefab && reads != CheckReads::ScenesAndRunTimePrefabs) continue;
        try {
            check(checked, errors);
        } catch (const std::exception& error) {
            errors.push_back(checked.file + ": coverage check \"" + name + "\" failed: " + error.what());
        }
    }
}

}  // namespace

std::vector<std::string> CheckContent(const ContentLibrary& content, const ContentChecks& checks) {
    // Components may reach for the engine when they are made or freed; give them one that
    // is thrown away afterwards, so checking never touches a running game.
    std::optional<Engine> scratch;
    if (Engine::TryCurrent() == nullptr) scratch.emplace();

    std::vector<std::string> errors;
    std::set<std::string> placed;
    const auto& build = content.buildList();
    for (int index = 0; index < content.SceneCount(); ++index) {
        const Scene scene{build[static_cast<std::size_t>(index)].name, index};
        const std::string file = content.Display(build[static_cast<std::size_t>(index)].file);
        const std::size_t before = errors.size();
        std::vector<std::shared_ptr<GameObject>> roots;
        try {
            roots = content.BeginCollecting(scene, errors, &placed)->Finish();
        } catch (const std::exception& error) {
            errors.push_back(file + ": " + error.what());
        }
        // Coverage is judged on scenes that built cleanly; a broken one says enough.
        if (errors.size() != before) continue;
        const CheckedScene checked{content, scene, file, roots};
        CheckParallelLists(checked, errors);
        RunChecks(checks, checked, false, errors);
    }
    // Prefabs no scene uses yet are checked on their own.
    std::vector<std::pair<std::string, std::shared_ptr<GameObject>>> made;
    for (const auto& name : content.PrefabNames()) {
        if (!content::IsValidId(name)) {
            errors.push_back(content.Display("prefabs/" + name + ".json") +
                             ": a prefab is named by its file: letters, digits, '_' and '-' only");
            continue;
        }
        const std::size_t before = errors.size();
        std::set<std::string> inside;
        std::shared_ptr<GameObject> root;
        try {
            root = content.InstantiatePrefab(name, name, &errors, &inside);
        } catch (const std::exception& error) {
            errors.push_back(error.what());
        }
        inside.erase(name);
        placed.insert(inside.begin(), inside.end());
        if (errors.size() == before && root) made.emplace_back(name, std::move(root));
    }
    // Placed by no scene (nor by another prefab), a prefab is only ever made as the game
    // plays: its labels and references are read here or nowhere.
    for (const auto& [name, root] : made) {
        if (placed.count(name) != 0) continue;
        const Scene scene{name, -1};
        const std::string file = content.Display("prefabs/" + name + ".json");
        const std::vector<std::shared_ptr<GameObject>> roots{root};
        RunChecks(checks, CheckedScene{content, scene, file, roots}, true, errors);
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
