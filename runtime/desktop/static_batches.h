#pragma once
// Primitive meshes that have stood still for a while, merged per plain-coloured look into
// one mesh per patch of the world. The software renderer pays for every draw call on the
// thread that submits it, and a city is mostly such pieces (walls, window bands, kerbs,
// road markings, poles, lamps) that never move. Pieces are sub-meshes, so a cylinder's
// side and caps may join different batches; pieces join by what they look like (colour
// and gloss), not by which material object they hold, so lamps that each own a copy of a
// colour share a batch. A piece that moves leaves its batch (which is rebuilt without it)
// and is drawn on its own again.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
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
    // Segments round a round shape inside a batch: a batch is drawn near and far alike,
    // and at 16 the corners of a thin pole a few metres off stay under a pixel.
    static constexpr int kRoundSegments = 16;

    struct Piece {
        const void* owner;  // the renderer, which stays the same while it lives
        const std::string* primitive;
        int subMesh;
        Matrix4x4 model;
        std::shared_ptr<Material> material;
        Vector3 centre;
        float radius;
    };
    struct Batch {
        GpuResources::GpuMesh mesh;
        std::vector<std::shared_ptr<Material>> material;  // one that looks as all of them do
        Vector3 centre;
        float radius = 0.0f;
    };

    StaticBatches() = default;
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // Once a frame, with every piece that may be batched (opaque, plain colour, of a
    // primitive). `batched[i]` tells whether piece i is drawn by a batch this frame.
    // `vertexLooks`: a batch holds every colour of its patch (matt or glossy), each vertex
    // carrying its piece's colour and gloss (the mesh's `looks`), for a program that reads
    // them; otherwise a batch is one look.
    void Update(const std::vector<Piece>& pieces, std::vector<bool>& batched, bool vertexLooks = false);
    const std::vector<const Batch*>& batches() const { return live_; }

private:
    using Look = std::array<std::uint32_t, 5>;  // colour and gloss, bit for bit
    struct Member {
        const void* owner;
        const std::string* primitive;
        int subMesh;
        Matrix4x4 model;
        Look look;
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
    // The look (with vertex looks, only whether it is glossy), the patch, then whether its
    // pieces are closed shapes (a batch of them is drawn with its back faces culled).
    using Key = std::tuple<Look, int, int, bool>;

    void Build(Cached& cached, const std::vector<Member>& members, bool vertexLooks, bool closed);
    const MeshData& Primitive(const std::string& name);

    unsigned frame_ = 0;
    std::unordered_map<const void*, Track> tracks_;
    std::vector<std::pair<Key, size_t>> grouped_;  // this frame's still pieces by look and patch
    std::map<Key, Cached> cache_;
    std::map<std::string, MeshData> primitives_;
    std::vector<const Batch*> live_;
};

}  // namespace runtime::desktop
