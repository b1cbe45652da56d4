/*
 * Flattens the scene into a cached list of the components that matter for drawing. Of returns the
 * stored list while the engine's identity and structure version match the last walk; otherwise it
 * visits the active objects again and sorts their components by DrawKindOf. Entries hold raw
 * pointers into the scene, so fetch the list through Of again after a structure change rather than
 * keeping it.
 */
#include "runtime/desktop/scene_walk.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/engine/render.h"
#include "runtime/desktop/draw_passes.h"

namespace runtime::desktop {

// The cast chain runs once per class on each thread; later calls are one hash lookup, and the
// thread-local map needs no lock.
DrawKind DrawKindOf(const Component& component) {
    static thread_local std::unordered_map<const std::type_info*, DrawKind> kinds;
    const std::type_info* type = &typeid(component);
    if (auto found = kinds.find(type); found != kinds.end()) return found->second;
    const Component* c = &component;
    // The first match wins, and a derived class takes its base's kind.
    const DrawKind kind = dynamic_cast<const Camera*>(c)       ? DrawKind::Camera
                          : dynamic_cast<const Renderer*>(c)   ? DrawKind::Renderer
                          : dynamic_cast<const Light*>(c)      ? DrawKind::Light
                          : dynamic_cast<const Sky*>(c)        ? DrawKind::Sky
                          : dynamic_cast<const BlobShadow*>(c) ? DrawKind::Shadow
                          : dynamic_cast<const TextMesh*>(c)   ? DrawKind::Text
                          : dynamic_cast<const Canvas*>(c)     ? DrawKind::Canvas
                          : dynamic_cast<const MeshFilter*>(c) ? DrawKind::Filter
                                                               : DrawKind::Other;
    kinds.emplace(type, kind);
    return kind;
}

const std::vector<SceneWalk::Entry>& SceneWalk::Of(const Engine& engine) {
    if (identity_ == engine.identity() && version_ == engine.structureVersion()) return entries_;
    identity_ = engine.identity();
    version_ = engine.structureVersion();
    entries_.clear();
    ForEachActive(engine, [&](GameObject& object) {
        bool canvasSeen = false;
        const MeshFilter* filter = nullptr;
        // Tells "not looked yet" from "looked and found none", so an object with three renderers
        // and no filter is scanned once.
        bool filterSought = false;
        for (const auto& component : object.components()) {
            Component* c = component.get();
            const DrawKind kind = DrawKindOf(*c);
            switch (kind) {
                case DrawKind::Renderer:
                    if (!filterSought) {
                        filterSought = true;
                        // Starts from the first component, since the filter may come after the
                        // renderer.
                        for (const auto& other : object.components()) {
                            if (DrawKindOf(*other) == DrawKind::Filter) {
                                filter = static_cast<const MeshFilter*>(other.get());
                                break;
                            }
                        }
                    }
                    if (filter) entries_.push_back({kind, c, &object, filter});
                    break;
                case DrawKind::Canvas:
                    // Enabled flags are not checked here, so a disabled first canvas still shuts
                    // out a second one.
                    if (!canvasSeen) entries_.push_back({kind, c, &object});
                    canvasSeen = true;
                    break;
                case DrawKind::Camera:
                case DrawKind::Light:
                case DrawKind::Sky:
                case DrawKind::Shadow:
                case DrawKind::Text: entries_.push_back({kind, c, &object}); break;
                // Filters get no entry of their own; they are reached through their renderers'
                // entries.
                case DrawKind::Filter:
                case DrawKind::Other: break;
            }
        }
    });
    return entries_;
}

}  // namespace runtime::desktop
