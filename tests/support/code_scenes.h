/*
 * Keeps named builder functions in a list and serves them as loadable scenes. Resolve turns a name
 * or list position into a Scene, Begin uses its buildIndex to pick the entry, and the Build it
 * returns counts steps until Finish calls the builder.
 */
#pragma once
// Scenes built by code, for engine tests that need scene changes without content files.
#include <functional>
#include <map>
#include <string>

#include "runtime/core/engine.h"
#include "runtime/core/scene_source.h"

namespace testing_support {

class CodeScenes : public runtime::SceneSource {
public:
    using Builder = std::function<std::vector<std::shared_ptr<GameObject>>()>;

    // Builds are spread over `objectsPerScene` steps so background loads take frames.
    void Add(std::string name, Builder builder, int objectsPerScene = 30) {
        scenes_.push_back({std::move(name), std::move(builder), objectsPerScene});
    }

    std::optional<Scene> Resolve(const std::string& nameOrIndex) const override {
        for (size_t i = 0; i < scenes_.size(); ++i) {
            // The earliest match wins: a scene named "1" at position 0 hides position 1 from a
            // lookup of "1".
            if (scenes_[i].name == nameOrIndex || std::to_string(i) == nameOrIndex) {
                return Scene{scenes_[i].name, static_cast<int>(i)};
            }
        }
        return std::nullopt;
    }
    int SceneCount() const override { return static_cast<int>(scenes_.size()); }

    std::unique_ptr<runtime::SceneBuild> Begin(const Scene& scene) override {
        return std::make_unique<Build>(scenes_[static_cast<size_t>(scene.buildIndex)]);
    }

private:
    struct Entry {
        std::string name;
        Builder builder;
        int total;
    };
    class Build : public runtime::SceneBuild {
    public:
        explicit Build(const Entry& entry) : entry_(entry) {}
        // Capped at the total, so with 30 objects and a budget of 20 the count goes 20, 30 and
        // Fraction ends at 1.
        void Step(int budget) override { built_ = std::min(entry_.total, built_ + budget); }
        float Fraction() const override { return static_cast<float>(built_) / static_cast<float>(entry_.total); }
        int Total() const override { return entry_.total; }
        bool Done() const override { return built_ >= entry_.total; }
        std::vector<std::shared_ptr<GameObject>> Finish() override { return entry_.builder(); }

    private:
        // Refers into scenes_, whose entries push_back may move, so call Add before Begin and keep
        // the CodeScenes alive during the build.
        const Entry& entry_;
        int built_ = 0;
    };
    std::vector<Entry> scenes_;
};

}  // namespace testing_support
