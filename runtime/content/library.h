#pragma once
// The game's content folder: the build list of scenes, the assets catalogue and the
// prefabs. It is the engine's scene source:
//
//   std::shared_ptr<runtime::ContentLibrary> content = runtime::ContentLibrary::Open("content");
//   engine.SetSceneSource(content);
//   engine.LoadSceneNow("Splash");
//
// The formats are described in docs/content.md.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "runtime/content/asset_catalogue.h"
#include "runtime/content/scene_plan.h"
#include "runtime/core/scene_source.h"

namespace runtime {

class ContentLibrary final : public SceneSource {
public:
    struct BuildEntry {
        std::string name;
        std::string file;  // relative to the content folder
    };

    // Reads build.json and assets.json. Throws ContentError naming the file and JSON path.
    static std::unique_ptr<ContentLibrary> Open(const std::filesystem::path& contentDir);

    // An exact scene name, or a build index in decimal.
    std::optional<Scene> Resolve(const std::string& nameOrIndex) const override;
    int SceneCount() const override { return static_cast<int>(build_.size()); }
    // Reads and plans the scene file; parse and structure errors throw here.
    std::unique_ptr<SceneBuild> Begin(const Scene& scene) override;
    // As Begin, but every error goes to `errors` and the build carries on past it. With
    // `prefabsPlaced`, adds the name of every prefab the scene places (nested ones too).
    std::unique_ptr<SceneBuild> BeginCollecting(const Scene& scene, std::vector<std::string>& errors,
                                                std::set<std::string>* prefabsPlaced = nullptr) const;

    std::shared_ptr<Asset> FindAsset(const std::string& name) const { return assets_->Find(name); }

    // One instance of content/prefabs/NAME.json, its objects scoped under `id`, not live:
    // give the root to Engine::AddRoot and Engine::WakeTree to place it in the world.
    // Throws ContentError, or with `errors` collects every error there. `prefabsPlaced` as
    // for BeginCollecting (the prefab itself among them).
    std::shared_ptr<GameObject> InstantiatePrefab(const std::string& name, const std::string& id,
                                                  std::vector<std::string>* errors = nullptr,
                                                  std::set<std::string>* prefabsPlaced = nullptr) const;
    // The prefab files present, by name.
    std::vector<std::string> PrefabNames() const;

    const std::vector<BuildEntry>& buildList() const { return build_; }
    const std::filesystem::path& directory() const { return dir_; }
    // A content file as messages name it: "content/scenes/garage.json".
    std::string Display(const std::string& relative) const;

private:
    explicit ContentLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::unique_ptr<SceneBuild> Start(std::shared_ptr<const content::Document> document, std::vector<std::string>* errors,
                                      std::set<std::string>* prefabsPlaced = nullptr) const;
    std::shared_ptr<const content::Document> LoadPrefab(const std::string& name) const;

    std::filesystem::path dir_;
    std::vector<BuildEntry> build_;
    std::shared_ptr<const content::AssetCatalogue> assets_;
    // Parsed once; every instance of a prefab points into the same document.
    mutable std::map<std::string, std::shared_ptr<const content::Document>, std::less<>> prefabs_;
};

}  // namespace runtime
