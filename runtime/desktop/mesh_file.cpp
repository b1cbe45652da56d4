/*
 * Turns a JSON document into vertices and one shared index list with a range per sub-mesh.
 * Positions are read first because their count is what normals, uvs and indexes are checked
 * against. The first failed check returns a message in `error` and an empty MeshData, which
 * GpuResources::MeshFor recognises by its lack of sub-meshes.
 */
#include "runtime/desktop/mesh_file.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace runtime::desktop {

namespace {

using nlohmann::json;

// The numbers of `document[key]`, or false when it is missing or not an array of numbers.
bool Numbers(const json& document, const char* key, std::vector<float>& out) {
    auto found = document.find(key);
    if (found == document.end() || !found->is_array()) return false;
    out.reserve(found->size());
    for (const json& value : *found) {
        if (!value.is_number()) return false;
        // `out` keeps the values read so far if a later one is no number, so it is only good when
        // the result is true.
        out.push_back(value.get<float>());
    }
    return true;
}

}  // namespace

MeshData ReadMeshFile(const std::filesystem::path& file, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = file.string() + ": " + what;
        return MeshData{};
    };
    std::ifstream in(file);
    if (!in) return fail("cannot be opened");
    // With exceptions turned off, a syntax error comes back as a discarded value instead of being
    // thrown.
    const json document = json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return fail("is not a JSON object");
    std::vector<float> positions, normals, uvs;
    if (!Numbers(document, "positions", positions) || positions.size() % 3 != 0) {
        return fail("\"positions\" must be a list of x, y, z numbers");
    }
    const size_t count = positions.size() / 3;
    if (!Numbers(document, "normals", normals) || normals.size() != positions.size()) {
        return fail("\"normals\" must hold one x, y, z per position");
    }
    // Leaving uvs out is allowed and gives every vertex 0, 0; if present, 4 positions need 8
    // numbers.
    if (document.contains("uvs") && (!Numbers(document, "uvs", uvs) || uvs.size() != 2 * count)) {
        return fail("\"uvs\" must hold one u, v per position");
    }
    auto subMeshes = document.find("subMeshes");
    if (subMeshes == document.end() || !subMeshes->is_array() || subMeshes->empty()) {
        return fail("\"subMeshes\" must be a list of index lists");
    }
    MeshData mesh;
    for (size_t v = 0; v < count; ++v) {
        MeshVertex vertex{{positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]},
                          {normals[3 * v], normals[3 * v + 1], normals[3 * v + 2]},
                          {uvs.empty() ? 0.0f : uvs[2 * v], uvs.empty() ? 0.0f : uvs[2 * v + 1]}};
        mesh.vertices.push_back(vertex);
    }
    for (size_t s = 0; s < subMeshes->size(); ++s) {
        const json& list = (*subMeshes)[s];
        const std::string where = "sub-mesh " + std::to_string(s);
        if (!list.is_array() || list.size() % 3 != 0) return fail(where + " must be a list of triangles (three indexes each)");
        // Made before the loop appends, so that it starts where the previous list ended: lists of
        // 6 and 3 indexes give {0, 6} and {6, 3}.
        MeshData::SubMesh range{static_cast<std::uint32_t>(mesh.indices.size()), static_cast<std::uint32_t>(list.size())};
        for (const json& index : list) {
            // Negative and fractional numbers fail the type test. Comparing at 64 bits keeps a
            // huge index from wrapping to a valid one when narrowed below.
            if (!index.is_number_unsigned() || index.get<std::uint64_t>() >= count) {
                return fail(where + " has an index past the " + std::to_string(count) + " positions");
            }
            mesh.indices.push_back(index.get<std::uint32_t>());
        }
        mesh.subMeshes.push_back(range);
    }
    return mesh;
}

}  // namespace runtime::desktop
