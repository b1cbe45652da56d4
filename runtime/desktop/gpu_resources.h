#pragma once
// What the renderer keeps on the GPU between frames: the two shader programs, the
// primitive meshes, textures loaded from PNG files, the fonts and their glyph atlas.
// Everything is made on first use; a missing file is logged once and drawn without it.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "runtime/desktop/font_face.h"
#include "runtime/desktop/gl_program.h"
#include "runtime/desktop/glyph_atlas.h"
#include "runtime/desktop/primitive_meshes.h"

namespace runtime::desktop {

// Vertex attribute slots shared by the programs; an instanced draw's pieces each have
// their model matrix's four columns from kModel0 on, and their colour and gloss in kLook.
enum Attribute : unsigned { kPosition = 0, kNormal = 1, kUv = 2, kColour = 3, kModel0 = 4, kLook = 8 };

struct MeshUniforms {
    int mvp, model, normalMatrix, colour, lightDirection, lightColour, ambient, ambientGround, eye, grade, gradeOffset, gloss,
        reflected, viewProjection;  // -1 where a variant has no such uniform
};
// The mesh programs: bits of the index.
constexpr int kTexturedVariant = 1, kGlossyVariant = 2, kInstancedVariant = 4;
struct MeshShader {
    GlProgram program;
    MeshUniforms uniforms{};
};
struct FlatUniforms {
    int matrix, glyph, grade, gradeOffset;
};

// The data for the draws that follow, in a buffer of its own bound to `target`, which the
// caller deletes once it has drawn from it (GL keeps it for those draws). The render threads
// may still be reading a buffer drawn from earlier in the frame or in the frame before, and
// the software renderer gives a buffer filled again no new storage: it waits for them.
unsigned FreshBuffer(unsigned target, const void* data, size_t bytes);

class GpuResources {
public:
    explicit GpuResources(std::optional<std::filesystem::path> contentDir);
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Needs a current GL context. False with `error` set when the shaders fail.
    bool Init(std::string& error);

    struct GpuMesh {
        unsigned vertices = 0, indices = 0;
        unsigned looks = 0;  // a colour and gloss per vertex (a batch of still pieces), or none
        std::vector<MeshData::SubMesh> subMeshes;
        float radius = 0.0f;  // of the sphere round the origin that holds every vertex
        // One closed surface with every triangle wound counter-clockwise seen from outside:
        // drawn opaque, its back faces are culled (the rasteriser would test every pixel of
        // them against the front faces' depth, and bin and set up each of them first).
        bool closed = false;
    };
    // Nullptr for a name that is not a primitive.
    const GpuMesh* MeshFor(const std::string& primitive, int roundSegments = kRoundSegments);
    // The asset's mesh file, or its primitive; nullptr (logged once) for a file that
    // cannot be read.
    const GpuMesh* MeshFor(const Mesh& mesh, int roundSegments = kRoundSegments);
    struct GpuTexture {
        unsigned id = 0;  // 0 when the texture has no file or its file cannot be read
        int width = 0, height = 0;
    };
    const GpuTexture& Loaded(const Texture* texture);
    unsigned TextureFor(const Texture* texture) { return Loaded(texture).id; }
    unsigned white() const { return white_; }
    // Alpha 1 in the middle fading to 0 at the edge of the square: a blob shadow.
    unsigned blob() const { return blob_; }
    // The faces a text with this font is drawn with; empty when no font file is found.
    const FontSet& FontsFor(const Font* font);

    // Materials without and with a picture, matt and glossy, one piece a draw or many, by
    // variant bits. The instanced ones are built only where the context has instancing.
    MeshShader meshShaders[8];
    bool canInstance() const { return canInstance_; }
    bool instancing = false;  // whether to draw so now; only where canInstance()
    MeshShader& MeshShaderFor(bool textured, bool glossy, bool instanced = false) {
        return meshShaders[(textured ? kTexturedVariant : 0) | (glossy ? kGlossyVariant : 0) | (instanced ? kInstancedVariant : 0)];
    }
    GlProgram flatProgram;
    FlatUniforms flat{};
    GlProgram colourProgram;  // the flat quads without a picture
    FlatUniforms colour{};
    // A picture stretched over the frame as it is, nothing else per pixel: the 3D world
    // drawn smaller than the window. One filtered fetch a pixel is what the software
    // rasteriser can afford over two million of them.
    GlProgram stretchProgram;
    GlyphAtlas atlas;

private:
    std::shared_ptr<const FontFace> Face(const std::filesystem::path& file);
    std::unique_ptr<GpuMesh> Upload(const MeshData& data);
    const GpuTexture& FileTexture(const Texture& texture);
    void WarnOnce(const std::string& message);

    std::optional<std::filesystem::path> contentDir_;
    std::map<std::string, std::map<int, std::unique_ptr<GpuMesh>>> meshes_;  // by name, then segments
    std::map<std::string, std::unique_ptr<GpuMesh>> meshFiles_;            // by path
    // Uploaded once per file. Textures are found by address, checked against their file:
    // a texture freed with its scene leaves its address to the next scene's, which may be
    // another picture.
    std::map<std::string, GpuTexture> textureFiles_;
    struct KnownTexture {
        std::string path;
        const GpuTexture* loaded;
    };
    std::map<const Texture*, KnownTexture> textures_;
    std::map<std::filesystem::path, std::shared_ptr<const FontFace>> faces_;
    std::map<std::string, FontSet> fontSets_;  // by font file ("" the default)
    std::set<std::string> warned_;
    unsigned white_ = 0;
    unsigned blob_ = 0;
    bool canInstance_ = false;
};

}  // namespace runtime::desktop
