#pragma once
// The shapes a MeshFilter can name, built on the CPU once. Sizes are in metres, centred
// on the object's origin, so a transform's scale gives the real size:
//   box       1 × 1 × 1
//   plane     1 × 1 in X-Z, facing +Y (ground, floors, roads)
//   quad      1 × 1 in X-Y, facing -Z (towards a camera looking down +Z)
//   cylinder  1 across, 2 tall along Y; sub-meshes: side, caps
//   sphere    1 across
//   capsule   1 across, 2 tall along Y
//   wheel     1 across, 1 wide, axle along X; sub-meshes: tyre, rim
#include <cstdint>
#include <string>
#include <vector>

namespace runtime::desktop {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    // Ranges of `indices`, one per material slot.
    struct SubMesh {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    std::vector<SubMesh> subMeshes;
};

// Segments around a round shape (cylinder, sphere, capsule, wheel): smooth at phone
// sizes up close; far away, where a shape covers a few dozen pixels, fewer look the same.
constexpr int kRoundSegments = 32;
constexpr int kFarRoundSegments = 10;

// Empty (no sub-meshes) for a name that is not a primitive.
MeshData BuildPrimitive(const std::string& name, int roundSegments = kRoundSegments);

// Whether the primitive is one closed surface in one sub-mesh (box, sphere, capsule): seen
// from outside, each back face lies behind a front face, so an opaque one can be drawn
// with its back faces culled and look the same.
bool IsClosedPrimitive(const std::string& name);

// Turns each triangle of `indices[first, first + count)` to run counter-clockwise seen from
// the side its vertices' normals face (outside, for a closed shape).
void WindOutwards(const std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, std::uint32_t first,
                  std::uint32_t count);

}  // namespace runtime::desktop
