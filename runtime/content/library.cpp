/*
 * Opens a content folder and turns its files into scene builds. Open reads the build list and the
 * asset catalogue once; a scene file is read again each time it is begun, while prefabs are parsed
 * on first use and cached. Begin, BeginCollecting and InstantiatePrefab each make a document and
 * pass it to Start, which plans it with LoadPrefab as the source of prefabs and wraps the plan in
 * a build. Without an error list mistakes throw; with one they are added to it and work goes on.
 */
#include "runtime/content/library.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "runtime/content/json_file.h"
#include "runtime/content/reference.h"
#include "runtime/content/scene_build.h"

namespace runtime {

namespace {
using content::Diagnostics;
using content::Where;
using json = content::Json;

// Nine digits at most, so the largest accepted text, 999999999, still fits the int that Resolve
// reads with std::stoi. Longer digit strings count as names.
bool IsDecimal(const std::string& text) {
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The order of the array is kept, as a scene's position is its build index. Diagnostics has no
// error list here, so a report throws, and the lines after a check can rely on what it checked:
// the lookup of "scenes" needs the object and the key to be there.
std::vector<ContentLibrary::BuildEntry> ReadBuildList(const json& document, const std::string& display) {
    Diagnostics diagnostics;
    const Where root{display, ""};
    if (!document.is_object() || !document.contains("scenes")) diagnostics.Report(root, "expected {\"scenes\": [...]}");
    for (const auto& item : document.items()) {
        if (item.key() != "scenes") diagnostics.Report(root / item.key(), "unknown key \"" + item.key() + "\"");
    }
    const json& scenes = document["scenes"];
    if (!scenes.is_array()) diagnostics.Report(root / "scenes", "expected an array of scenes, got " + content::KindOf(scenes));
    std::vector<ContentLibrary::BuildEntry> entries;
    std::set<std::string> names;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Where at = root / "scenes" / i;
        const json& entry = scenes[i];
        if (!entry.is_object()) diagnostics.Report(at, "expected {\"name\": ..., \"file\": ...}, got " + content::KindOf(entry));
        for (const auto& item : entry.items()) {
            if (item.key() != "name" && item.key() != "file") diagnostics.Report(at / item.key(), "unknown key \"" + item.key() + "\"");
        }
        for (const char* key : {"name", "file"}) {
            if (!entry.contains(key) || !entry[key].is_string() || entry[key].get<std::string>().empty()) {
                diagnostics.Report(at / key, std::string("a scene needs a non-empty \"") + key + "\" string");
            }
        }
        ContentLibrary::BuildEntry scene{entry["name"].get<std::string>(), entry["file"].get<std::string>()};
        // A numeric name could not be told from a build index.
        if (IsDecimal(scene.name)) diagnostics.Report(at / "name", "a scene name cannot be a number");
        if (!names.insert(scene.name).second) diagnostics.Report(at / "name", "scene \"" + scene.name + "\" is listed twice");
        if (!content::StaysInsideFolder(scene.file)) {
            diagnostics.Report(at / "file", "a scene file is a path inside the content folder");
        }
        entries.push_back(std::move(scene));
    }
    return entries;
}
}  // namespace

std::unique_ptr<ContentLibrary> ContentLibrary::Open(const std::filesystem::path& contentDir) {
    std::unique_ptr<ContentLibrary> library(new ContentLibrary(contentDir));
    const std::string buildFile = library->Display("build.json");
    library->build_ = ReadBuildList(content::ReadJsonFile(contentDir / "build.json", buildFile), buildFile);
    library->assets_ = std::make_shared<const content::AssetCatalogue>(
        content::AssetCatalogue::Load(contentDir / "assets.json", library->Display("assets.json")));
    return library;
}

std::string ContentLibrary::Display(const std::string& relative) const { return (dir_ / relative).generic_string(); }

std::optional<Scene> ContentLibrary::Resolve(const std::string& nameOrIndex) const {
    // A text of digits is taken as an index and not tried as a name, which loses nothing since the
    // build list refuses numeric names. With three scenes "2" is the last one and "3" gives
    // nullopt; a sign is no digit, so no negative index gets here.
    if (IsDecimal(nameOrIndex)) {
        const int index = std::stoi(nameOrIndex);
        if (index >= SceneCount()) return std::nullopt;
        return Scene{build_[static_cast<std::size_t>(index)].name, index};
    }
    for (std::size_t i = 0; i < build_.size(); ++i) {
        if (build_[i].name == nameOrIndex) return Scene{build_[i].name, static_cast<int>(i)};
    }
    return std::nullopt;
}

std::unique_ptr<SceneBuild> ContentLibrary::Begin(const Scene& scene) {
    auto& entry = build_.at(static_cast<std::size_t>(scene.buildIndex));
    auto document = std::make_shared<content::Document>();
    document->display = Display(entry.file);
    document->json = content::ReadJsonFile(dir_ / entry.file, document->display);
    return Start(std::move(document), nullptr);
}

std::unique_ptr<SceneBuild> ContentLibrary::BeginCollecting(const Scene& scene, std::vector<std::string>& errors,
                                                            std::set<std::string>* prefabsPlaced) const {
    auto& entry = build_.at(static_cast<std::size_t>(scene.buildIndex));
    auto document = std::make_shared<content::Document>();
    document->display = Display(entry.file);
    try {
        document->json = content::ReadJsonFile(dir_ / entry.file, document->display);
    } catch (const ContentError& error) {
        errors.push_back(error.what());
        // An empty scene stands in for the unreadable file, so planning goes on and adds no second
        // error for it.
        document->json = json{{"objects", json::array()}};
    }
    return Start(std::move(document), &errors, prefabsPlaced);
}

// `errors` is handed on to the build, which reports into it while it steps and finishes, so the
// vector must outlive the build.
std::unique_ptr<SceneBuild> ContentLibrary::Start(std::shared_ptr<const content::Document> document,
                                                  std::vector<std::string>* errors, std::set<std::string>* prefabsPlaced) const {
    Diagnostics diagnostics(errors);
    auto load = [this, prefabsPlaced](const std::string& name) {
        if (prefabsPlaced) prefabsPlaced->insert(name);
        return LoadPrefab(name);
    };
    auto plan = content::PlanScene(std::move(document), load, diagnostics);
    return std::make_unique<content::JsonSceneBuild>(std::move(plan), assets_, errors);
}

// Returns null for a bad name or an absent file, and lets a ContentError from parsing pass. The
// planner compares document addresses to know a prefab again, so handing out the cached pointer is
// what allows its plan to be reused.
std::shared_ptr<const content::Document> ContentLibrary::LoadPrefab(const std::string& name) const {
    if (auto cached = prefabs_.find(name); cached != prefabs_.end()) return cached->second;
    // The name becomes a file name: nothing that could leave the prefabs folder.
    if (!content::IsValidId(name)) return nullptr;
    const std::string relative = "prefabs/" + name + ".json";
    if (!std::filesystem::exists(dir_ / relative)) return nullptr;
    auto document = std::make_shared<content::Document>();
    document->display = Display(relative);
    document->json = content::ReadJsonFile(dir_ / relative, document->display);
    prefabs_[name] = document;
    return document;
}

std::shared_ptr<GameObject> ContentLibrary::InstantiatePrefab(const std::string& name, const std::string& id,
                                                              std::vector<std::string>* errors,
                                                              std::set<std::string>* prefabsPlaced) const {
    auto document = std::make_shared<content::Document>();
    document->display = "prefab \"" + name + "\"";
    // A one-entry scene is made up around the prefab, so planning, id scoping and references work
    // as they do for a scene file. With id "car3" the prefab's "body" becomes "car3.body".
    document->json = json{{"objects", json::array({json{{"prefab", name}, {"id", id}}})}};
    auto build = Start(std::move(document), errors, prefabsPlaced);
    auto roots = build->Finish();
    return roots.empty() ? nullptr : roots.front();
}

std::vector<std::string> ContentLibrary::PrefabNames() const {
    std::vector<std::string> names;
    // With the error code a missing prefabs folder gives an empty list instead of an exception.
    // Directory order is unspecified, hence the sort.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "prefabs", error)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace runtime
