#pragma once
// Meshes made as content (car bodies, tyres, rims), read from a JSON file:
//   {"positions": [x, y, z, ...], "normals": [x, y, z, ...], "uvs": [u, v, ...],
//    "subMeshes": [[i, j, k, ...], ...]}
// one normal (and, if given, one uv) per position, and per sub-mesh a list of triangles
// indexing the positions. Sub-mesh i takes material slot i, as a primitive's do.
#include <filesystem>
#include <string>

#include "runtime/desktop/primitive_meshes.h"

namespace runtime::desktop {

// Empty (no sub-meshes) with `error` set when the file cannot be read or does not hold a
// mesh; the error names the file.
MeshData ReadMeshFile(const std::filesystem::path& file, std::string& error);

}  // namespace runtime::desktop
