#pragma once
// Where scenes come from. The content loader reads JSON scene files; tests may build
// scenes in code. A build makes objects that are not yet live; the engine wakes them when
// it activates the scene.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace runtime {

// A content error: names the file and the JSON path.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SceneBuild {
public:
    virtual ~SceneBuild() = default;
    // Builds up to `budget` more objects. Throws ContentError.
    virtual void Step(int budget) = 0;
    // Objects built so far over objects in the scene, 0..1.
    virtual float Fraction() const = 0;
    // Objects in the scene.
    virtual int Total() const = 0;
    virtual bool Done() const = 0;
    // Resolves references and hands over the root objects. Throws ContentError.
    virtual std::vector<std::shared_ptr<GameObject>> Finish() = 0;
};

class SceneSource {
public:
    virtual ~SceneSource() = default;
    // A build-list entry by name or decimal index.
    virtual std::optional<Scene> Resolve(const std::string& nameOrIndex) const = 0;
    virtual int SceneCount() const = 0;
    virtual std::unique_ptr<SceneBuild> Begin(const Scene& scene) = 0;
};

}  // namespace runtime
