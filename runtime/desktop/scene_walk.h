#pragma once
// The components the world's pass draws from, in scene order, found by one walk of the
// scene that is kept until the engine's structure changes. A city has thousands of
// objects and components (colliders, scripts, bodies) and a few hundred that draw; walking
// them all every frame was the largest share of the drawing thread's own work. What can
// change without a structure change (enabled flags, meshes, texts, poses) is read fresh
// each frame by the pass.
#include <vector>

#include "runtime/core/engine.h"

namespace runtime::desktop {

// What the world's pass does with a component.
enum class DrawKind : unsigned char { Other, Camera, Renderer, Light, Sky, Shadow, Text, Canvas, Filter };

// Worked out once per class.
DrawKind DrawKindOf(const Component& component);

class SceneWalk {
public:
    struct Entry {
        DrawKind kind;
        Component* component;
        GameObject* object;
        // A renderer's: the object's first mesh filter (renderers without one are left out).
        const MeshFilter* filter = nullptr;
    };
    // The engine's drawing components on active objects, depth first in scene order
    // (active scene, then survivors); of an object's canvases only the first.
    const std::vector<Entry>& Of(const Engine& engine);

private:
    // The renderer outlives engines, and every engine counts its structure from the same
    // start: the identity tells a new engine from the one walked.
    unsigned long long identity_ = 0;
    unsigned long long version_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace runtime::desktop
