/*
 * Merges pieces that have held still into shared GPU meshes and keeps each mesh until something in
 * it changes. Update counts the still frames of each owner, sorts the pieces that are ready by
 * key, and compares each group with the members its cached mesh was built from. Only a mismatch
 * reaches Build, which bakes the vertices in world space and uploads them. frame_ stamps the
 * tracks and cache entries used in this call, and the rest are dropped at its end. The cache owns
 * the GL buffers, so Update and the destructor need the GL context current.
 */
#include "runtime/desktop/static_batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/desktop/gl.h"

namespace runtime::desktop {

namespace {

// Compares bits, with no tolerance: the smallest drift counts as movement.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// As whole numbers, colours can be compared and sorted exactly; a NaN float would break the
// ordering that the sort and the map rely on.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::array<std::uint32_t, 5> LookOf(const Material& look) {
    return {Bits(look.color.r), Bits(look.color.g), Bits(look.color.b), Bits(look.color.a), Bits(look.gloss)};
}

// Zeroing the names makes a second call harmless, and a zero `looks` is how Update recognises a
// batch without vertex looks.
void Free(GpuResources::GpuMesh& mesh) {
    if (mesh.vertices) glDeleteBuffers(1, &mesh.vertices);
    if (mesh.indices) glDeleteBuffers(1, &mesh.indices);
    if (mesh.looks) glDeleteBuffers(1, &mesh.looks);
    mesh.vertices = mesh.indices = mesh.looks = 0;
}

float FromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

StaticBatches::~StaticBatches() {
    for (auto& [key, cached] : cache_) Free(cached.batch.mesh);
}

// Builds each shape once per name. The reference stays valid as more are added, because a std::map
// does not move its elements.
const MeshData& StaticBatches::Primitive(const std::string& name) {
    auto found = primitives_.find(name);
    if (found != primitives_.end()) return found->second;
    return primitives_.emplace(name, BuildPrimitive(name, kRoundSegments)).first->second;
}

void StaticBatches::Update(const std::vector<Piece>& pieces, std::vector<bool>& batched, bool vertexLooks) {
    // Raised before it is used, so the first frame is 1 and the 0 in a new Track reads as not yet
    // seen.
    ++frame_;
    batched.assign(pieces.size(), false);
    // Every piece a frame, thousands in a city: a hashed lookup of its track, and the
    // groups as one sorted list in a reused buffer instead of a tree of lists.
    grouped_.clear();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        Track& track = tracks_[piece.owner];
        // An owner appears once per sub-mesh, but only its first piece may count the frame.
        // Otherwise an owner with three pieces would reach 30 still frames after 10.
        if (track.frame != frame_) {
            track.still = SameMatrix(track.model, piece.model) ? track.still + 1 : 0;
            track.model = piece.model;
            track.frame = frame_;
        }
        if (track.still < kStillFrames) continue;
        const Material& look = *piece.material;
        // With vertex looks the colour is stored in the vertices, so matt and glossy are all that
        // must stay apart.
        const Look kind = vertexLooks ? Look{look.gloss > 0.0f ? 1u : 0u, 0, 0, 0, 0} : LookOf(look);
        // Rounds down rather than towards zero: x = -5 falls in patch -1 and x = 5 in patch 0,
        // where a plain cast would put both in 0.
        const Key key{kind, static_cast<int>(std::floor(piece.centre.x / kPatch)),
                      static_cast<int>(std::floor(piece.centre.z / kPatch)), IsClosedPrimitive(*piece.primitive)};
        grouped_.emplace_back(key, i);
    }
    // Equal keys become neighbours, and within a key the pieces keep their order in `pieces`, so
    // an unchanged scene offered in the same order gives the same member list.
    std::sort(grouped_.begin(), grouped_.end());
    live_.clear();
    std::vector<size_t> members;
    for (size_t from = 0; from < grouped_.size();) {
        const Key& key = grouped_[from].first;
        size_t to = from;
        members.clear();
        for (; to < grouped_.size() && grouped_[to].first == key; ++to) members.push_back(grouped_[to].second);
        from = to;
        if (members.size() < 2) continue;  // one piece gains nothing from a batch
        // A new key gets an entry with no members, which cannot match a group of two or more and
        // so is built below.
        Cached& cached = cache_[key];
        const bool same = cached.members.size() == members.size() &&
                          std::equal(members.begin(), members.end(), cached.members.begin(), [&](size_t i, const Member& b) {
                              // The full look is compared even with vertex looks, because a
                              // recoloured piece keeps its key while its old colour is baked into
                              // the mesh.
                              const Piece& a = pieces[i];
                              return a.owner == b.owner && a.subMesh == b.subMesh &&
                                     (a.primitive == b.primitive || *a.primitive == *b.primitive) && SameMatrix(a.model, b.model) &&
                                     LookOf(*a.material) == b.look;
                          });
        if (!same || (cached.batch.mesh.looks != 0) != vertexLooks || cached.batch.mesh.closed != std::get<3>(key)) {
            std::vector<Member> list;
            list.reserve(members.size());
            for (size_t i : members) {
                list.push_back({pieces[i].owner, pieces[i].primitive, pieces[i].subMesh, pieces[i].model, LookOf(*pieces[i].material)});
            }
            Build(cached, list, vertexLooks, std::get<3>(key));
        }
        const auto& look = pieces[members.front()].material;
        // Pieces may hold a different material object of the same look; swapping the pointer needs
        // no rebuild.
        if (cached.batch.material.size() != 1 || cached.batch.material.front() != look) cached.batch.material = {look};
        // Round the pieces' spheres: centred on their mean, reaching the farthest.
        Vector3 centre = Vector3::zero();
        for (size_t i : members) centre = centre + pieces[i].centre;
        centre = centre * (1.0f / static_cast<float>(members.size()));
        float radius = 0.0f;
        // Two pieces of radius 1 at x = 0 and x = 10 give a centre of 5 and a radius of 6.
        for (size_t i : members) radius = std::max(radius, (pieces[i].centre - centre).magnitude() + pieces[i].radius);
        cached.batch.centre = centre;
        cached.batch.radius = radius;
        cached.frame = frame_;
        // Points into cache_, whose elements stay put. The erasing below spares entries stamped
        // with this frame, so the pointers hold until the next Update.
        live_.push_back(&cached.batch);
        for (size_t i : members) batched[i] = true;
    }
    // Batches nobody asked for this frame, and pieces no longer offered, are forgotten.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        Free(it->second.batch.mesh);
        it = cache_.erase(it);
    }
    // An owner that comes back later starts counting from the beginning.
    for (auto it = tracks_.begin(); it != tracks_.end();) it = it->second.frame == frame_ ? std::next(it) : tracks_.erase(it);
}

void StaticBatches::Build(Cached& cached, const std::vector<Member>& members, bool vertexLooks, bool closed) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::array<float, 4>> looks;  // colour and gloss per vertex
    for (const Member& member : members) {
        const MeshData& data = Primitive(*member.primitive);
        if (member.subMesh < 0 || static_cast<size_t>(member.subMesh) >= data.subMeshes.size()) continue;
        const MeshData::SubMesh& range = data.subMeshes[static_cast<size_t>(member.subMesh)];
        // The inverse transpose keeps normals at right angles to their surface under uneven
        // scaling; their length is restored below.
        const Matrix4x4 normals = member.model.inverse().transpose();
        // Only the sub-mesh's own vertices, each once, in the world.
        std::map<std::uint32_t, std::uint32_t> placed;
        for (std::uint32_t k = range.first; k < range.first + range.count; ++k) {
            const std::uint32_t index = data.indices[k];
            // The new index is the count before the vertex is added. With 100 vertices already
            // placed, the indices 40, 41, 40 become 100, 101, 100.
            auto [at, fresh] = placed.emplace(index, static_cast<std::uint32_t>(vertices.size()));
            if (fresh) {
                const MeshVertex& v = data.vertices[index];
                const Vector3 p = member.model.MultiplyPoint3x4({v.position[0], v.position[1], v.position[2]});
                const Vector3 n = normals.MultiplyVector({v.normal[0], v.normal[1], v.normal[2]}).normalized();
                vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {v.uv[0], v.uv[1]}});
                if (vertexLooks) {
                    // Alpha, look[3], is left out and the gloss takes the fourth place.
                    looks.push_back({FromBits(member.look[0]), FromBits(member.look[1]), FromBits(member.look[2]),
                                     std::clamp(FromBits(member.look[4]), 0.0f, 1.0f)});
                }
            }
            indices.push_back(at->second);
        }
        // In the world: a mirrored piece's triangles turn round too.
        if (closed) WindOutwards(vertices, indices, static_cast<std::uint32_t>(indices.size()) - range.count, range.count);
    }
    GpuResources::GpuMesh& mesh = cached.batch.mesh;
    // New buffers: the old ones may still be read by the render threads (see FreshBuffer).
    Free(mesh);
    glGenBuffers(1, &mesh.vertices);
    glGenBuffers(1, &mesh.indices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    if (vertexLooks) {
        glGenBuffers(1, &mesh.looks);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.looks);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(looks.size() * sizeof(looks[0])), looks.data(), GL_STATIC_DRAW);
    }
    // One range over everything, to go with the batch's single material.
    mesh.subMeshes = {{0, static_cast<std::uint32_t>(indices.size())}};
    mesh.closed = closed;
    // Keeps the whole list, including members skipped above for a sub-mesh out of range, so that
    // the next Update finds the group unchanged.
    cached.members = members;
}

}  // namespace runtime::desktop
