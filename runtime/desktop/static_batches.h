#pragma once
// Boxes, planes and quads that have stood still for a while and share a plain-coloured
// material, merged into one mesh per patch of the world. The software renderer pays for
// every draw call on the thread that submits it, and a city is mostly such pieces (walls,
// window bands, kerbs, road markings) that never move. A piece that moves leaves its
// batch (which is rebuilt without it) and is drawn on its own again.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/math.h"
#include "runtime/desktop/gpu_resources.h"

namespace runtime::desktop {

class StaticBatches {
public:
    // Frames a piece keeps its place before it joins a batch.
    static constexpr int kStillFrames = 30;
    // Metres of the world's patches along X and Z.
    static constexpr float kPatch = 100.0f;

    struct Piece {
        const void* owner;  // the renderer, which stays the same while it lives
        const std::string* primitive;
        Matrix4x4 model;
        std::shared_ptr<Material> material;
        Vector3 centre;
        float radius;
    };
    struct Batch {
        GpuResources::GpuMesh mesh;
        std::vector<std::shared_ptr<Material>> material;  // the one they share
        Vector3 centre;
        float radius = 0.0f;
    };

    StaticBatches() = default;
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // Once a frame, with every piece that may be batched (opaque, plain colour, one of the
    // flat primitives). `batched[i]` tells whether piece i is drawn by a batch this frame.
    void Update(const std::vector<Piece>& pieces, std::vector<bool>& batched);
    const std::vector<const Batch*>& batches() const { return live_; }

private:
    struct Member {
        const void* owner;
        const std::string* primitive;
        Matrix4x4 model;
    };
    struct Cached {
        Batch batch;
        std::vector<Member> members;
        unsigned frame = 0;
    };
    struct Track {
        Matrix4x4 model;
        int still = 0;
        unsigned frame = 0;
    };
    using Key = std::tuple<const Material*, int, int>;

    void Build(Cached& cached, const std::vector<Member>& members);
    const MeshData& Primitive(const std::string& name);

    unsigned frame_ = 0;
    std::map<const void*, Track> tracks_;
    std::map<Key, Cached> cache_;
    std::map<std::string, MeshData> primitives_;
    std::vector<const Batch*> live_;
};

}  // namespace runtime::desktop
