/*
 * Generates unit-sized shapes as vertex and index lists. BuildPrimitive picks a shape function by
 * name; that function appends faces, tubes, rings and sphere bands to a Builder, closing each
 * material slot's run of triangles with EndSubMesh. The pieces set normals explicitly but do not
 * match triangle order to them, and BuildPrimitive leaves it so; WindOutwards is the separate step
 * that reorders triangles to agree with the normals.
 */
#include "runtime/desktop/primitive_meshes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace runtime::desktop {

namespace {

constexpr float kPi = 3.14159265358979f;
// Collects one mesh. Pieces added between two EndSubMesh calls share a sub-mesh, and triangles
// added after the last call belong to none.
struct Builder {
    explicit Builder(int roundSegments) : segments(roundSegments) {}
    MeshData mesh;
    std::uint32_t subStart = 0;
    int segments;  // around a round shape

    std::uint32_t Vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
        mesh.vertices.push_back({{x, y, z}, {nx, ny, nz}, {u, v}});
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
    // Corners go round the edge in order; the shared diagonal runs from a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void EndSubMesh() {
        const auto end = static_cast<std::uint32_t>(mesh.indices.size());
        // Stored as start and length: a cylinder of 32 segments gives {0, 192} for its side, then
        // {192, 384} for its caps.
        mesh.subMeshes.push_back({subStart, end - subStart});
        subStart = end;
    }

    // A flat rectangle: centre, two half-edge vectors, normal.
    void Face(const float c[3], const float u[3], const float v[3], const float n[3]) {
        auto corner = [&](float su, float sv, float tu, float tv) {
            return Vertex(c[0] + su * u[0] + sv * v[0], c[1] + su * u[1] + sv * v[1], c[2] + su * u[2] + sv * v[2], n[0], n[1],
                          n[2], tu, tv);
        };
        // The compiler may evaluate these corner calls in any order. The quad is still right,
        // because each call returns the index of its own vertex, but the vertices' order in the
        // list must not be relied on.
        Quad(corner(-1, -1, 0, 0), corner(1, -1, 1, 0), corner(1, 1, 1, 1), corner(-1, 1, 0, 1));
    }

    // A tube wall around Y from y0 to y1 at radius r (normals outward, or inward).
    void Tube(float r, float y0, float y1, bool outward) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const float s = outward ? 1.0f : -1.0f;
        // One column more than there are segments: the last lies on the first, but has u = 1
        // instead of 0, so a texture does not run backwards across the seam. 32 segments make 33
        // columns and 66 vertices.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * i / segments;
            const float x = std::cos(a), z = std::sin(a);
            const float u = static_cast<float>(i) / segments;
            Vertex(r * x, y0, r * z, s * x, 0, s * z, u, 0);
            Vertex(r * x, y1, r * z, s * x, 0, s * z, u, 1);
        }
        // Each column holds two vertices, bottom then top, so the next column is 2 further on. The
        // order is the same for inward walls; only their normals differ.
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) Quad(base + 2 * i, base + 2 * i + 1, base + 2 * i + 3, base + 2 * i + 2);
    }

    // A flat ring (or disc when inner is 0) at height y, facing +Y or -Y.
    void Ring(float inner, float outer, float y, float ny) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * i / segments;
            const float x = std::cos(a), z = std::sin(a);
            // With inner at 0 these vertices all meet in the centre, and one triangle of each quad
            // has no area. The uvs are centred on 0.5, so a radius of 0.5 reaches 0.75.
            Vertex(inner * x, y, inner * z, 0, ny, 0, 0.5f + 0.5f * inner * x, 0.5f + 0.5f * inner * z);
            Vertex(outer * x, y, outer * z, 0, ny, 0, 0.5f + 0.5f * outer * x, 0.5f + 0.5f * outer * z);
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) Quad(base + 2 * i, base + 2 * i + 1, base + 2 * i + 3, base + 2 * i + 2);
    }

    // Latitude bands of a sphere of radius r from polar angle t0 to t1 (0 = top), the
    // band's centre lifted by `lift` along Y (capsule halves).
    void SphereBand(float r, float t0, float t1, int rows, float lift) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int j = 0; j <= rows; ++j) {
            const float t = t0 + (t1 - t0) * j / rows;
            for (int i = 0; i <= segments; ++i) {
                const float a = 2.0f * kPi * i / segments;
                const float nx = std::sin(t) * std::cos(a), ny = std::cos(t), nz = std::sin(t) * std::sin(a);
                // The normal is the direction before the lift, so lifting a half does not bend its
                // shading. v runs from 1 at the top to 0 at the bottom of a full sphere.
                Vertex(r * nx, r * ny + lift, r * nz, nx, ny, nz, static_cast<float>(i) / segments, 1.0f - t / kPi);
            }
        }
        const std::uint32_t stride = segments + 1;
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rows); ++j) {
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
                // Rows are stored one after another, so a + stride is the vertex straight below a,
                // one row further from the top.
                const std::uint32_t a = base + j * stride + i;
                Quad(a, a + 1, a + stride + 1, a + stride);
            }
        }
    }
};

MeshData Box(int segments) {
    Builder b(segments);
    const float h = 0.5f;
    // Each row is centre, two half-edges and normal. Faces share no vertices, giving 24 in all, so
    // that every edge stays sharp.
    const float faces[6][4][3] = {
        {{h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0}},  {{-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0}},
        {{0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0}},  {{0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0}},
        {{0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1}}, {{0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1}},
    };
    for (const auto& f : faces) b.Face(f[0], f[1], f[2], f[3]);
    b.EndSubMesh();
    return b.mesh;
}

MeshData Plane(int segments) {
    Builder b(segments);
    const float c[3] = {0, 0, 0}, u[3] = {0.5f, 0, 0}, v[3] = {0, 0, 0.5f}, n[3] = {0, 1, 0};
    b.Face(c, u, v, n);
    b.EndSubMesh();
    return b.mesh;
}

MeshData Quad(int segments) {
    Builder b(segments);
    const float c[3] = {0, 0, 0}, u[3] = {0.5f, 0, 0}, v[3] = {0, 0.5f, 0}, n[3] = {0, 0, -1};
    b.Face(c, u, v, n);
    b.EndSubMesh();
    return b.mesh;
}

MeshData Cylinder(int segments) {
    Builder b(segments);
    b.Tube(0.5f, -1.0f, 1.0f, true);
    b.EndSubMesh();
    b.Ring(0.0f, 0.5f, 1.0f, 1.0f);
    b.Ring(0.0f, 0.5f, -1.0f, -1.0f);
    b.EndSubMesh();
    return b.mesh;
}

MeshData Sphere(int segments) {
    Builder b(segments);
    // Half as many rows as segments, since they span half a turn: 32 segments give 16 rows, and 10
    // give 5.
    b.SphereBand(0.5f, 0.0f, kPi, std::max(segments / 2, 3), 0.0f);
    b.EndSubMesh();
    return b.mesh;
}

MeshData Capsule(int segments) {
    Builder b(segments);
    // The halves are moved 0.5 up and down to meet the tube's ends, so the tips reach 1 and -1.
    b.SphereBand(0.5f, 0.0f, kPi / 2, std::max(segments / 4, 2), 0.5f);
    b.Tube(0.5f, -0.5f, 0.5f, true);
    b.SphereBand(0.5f, kPi / 2, kPi, std::max(segments / 4, 2), -0.5f);
    b.EndSubMesh();
    return b.mesh;
}

// Built around Y, then turned so that the axle runs along X.
MeshData Wheel(int segments) {
    Builder b(segments);
    const float rim = 0.33f;
    b.Tube(0.5f, -0.5f, 0.5f, true);
    // The inside of the tyre's hole, with normals towards the axle. The rim discs below use the
    // same radius, so they meet this wall without a gap.
    b.Tube(rim, -0.5f, 0.5f, false);
    b.Ring(rim, 0.5f, 0.5f, 1.0f);
    b.Ring(rim, 0.5f, -0.5f, -1.0f);
    b.EndSubMesh();
    // The rim sits a little inside the tyre's walls, as a dished wheel does.
    b.Ring(0.0f, rim, 0.42f, 1.0f);
    b.Ring(0.0f, rim, -0.42f, -1.0f);
    b.EndSubMesh();
    for (auto& v : b.mesh.vertices) {
        // (x, y, z) -> (y, -x, z): the Y axis becomes the X axis.
        const float px = v.position[0], py = v.position[1];
        // Works from the saved px and py, as position[0] is overwritten first. This is a pure
        // rotation, so triangle order keeps its relation to the normals: (0, 0.5, 0) goes to (0.5,
        // 0, 0).
        v.position[0] = py;
        v.position[1] = -px;
        const float nx = v.normal[0], ny = v.normal[1];
        v.normal[0] = ny;
        v.normal[1] = -nx;
    }
    return b.mesh;
}

}  // namespace

MeshData BuildPrimitive(const std::string& name, int roundSegments) {
    // Fewer than 3 segments would enclose no area. Box, plane and quad come out the same whatever
    // the number.
    const int segments = std::max(roundSegments, 3);
    if (name == "box") return Box(segments);
    if (name == "plane") return Plane(segments);
    if (name == "quad") return Quad(segments);
    if (name == "cylinder") return Cylinder(segments);
    if (name == "sphere") return Sphere(segments);
    if (name == "capsule") return Capsule(segments);
    if (name == "wheel") return Wheel(segments);
    return {};
}

bool IsClosedPrimitive(const std::string& name) { return name == "box" || name == "sphere" || name == "capsule"; }

void WindOutwards(const std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, std::uint32_t first,
                  std::uint32_t count) {
    // An incomplete triangle at the end is left alone: first 6 and count 7 handle 6 and 9, then
    // stop.
    for (std::uint32_t k = first; k + 3 <= first + count; k += 3) {
        const float* p0 = vertices[indices[k]].position;
        const float* p1 = vertices[indices[k + 1]].position;
        const float* p2 = vertices[indices[k + 2]].position;
        const float e1[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
        const float e2[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
        // The cross product of two edges, left unnormalised because only the sign of `facing`
        // matters.
        const float face[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        float facing = 0.0f;
        for (int v = 0; v < 3; ++v) {
            const float* n = vertices[indices[k + v]].normal;
            // Summing over all three corners lets their normals decide together on curved
            // surfaces.
            facing += face[0] * n[0] + face[1] * n[1] + face[2] * n[2];
        }
        // Swapping two corners reverses the triangle. With face (0, 1, 0) and three normals of (0,
        // -1, 0) the sum is -3, so (4, 5, 6) becomes (4, 6, 5). Triangles without area sum to 0
        // and stay as they are.
        if (facing < 0.0f) std::swap(indices[k + 1], indices[k + 2]);
    }
}

}  // namespace runtime::desktop
