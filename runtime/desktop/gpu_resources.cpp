#include "runtime/desktop/gpu_resources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/engine/log.h"
#include "runtime/desktop/gl.h"
#include "runtime/desktop/mesh_file.h"
#include "runtime/desktop/png_file.h"

namespace runtime::desktop {

namespace {

// Lit meshes: one directional light and an ambient term that runs from the ground's
// colour on faces turned down to the sky's on faces turned up, lit at the vertices (our
// meshes are flat-faced, so the fragments would not differ). Faces seen from behind are
// lit as their front, so open shapes (planes, quads) look the same from both sides.
// GLOSSY materials (paint) add, per pixel, the light's highlight and the sky seen at
// grazing angles: a highlight moves across a flat panel, which vertex lighting cannot
// show. The rasteriser is software: every instruction per pixel counts, so only glossy
// materials pay for it.
const char* kMeshVertex = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
varying vec3 vLight;
varying vec2 vUv;
#ifdef INSTANCED
attribute vec4 aModel0;
attribute vec4 aModel1;
attribute vec4 aModel2;
attribute vec4 aModel3;
attribute vec4 aLook;
uniform mat4 uViewProjection;
#else
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
#ifdef GLOSSY
varying vec3 vNormal;
varying vec3 vToEye;
#ifdef INSTANCED
varying float vGloss;
#endif
#endif
void main() {
#ifdef INSTANCED
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 placed = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * placed;
    vec3 world = placed.xyz;
    // The cofactors: the inverse transpose up to its determinant, which the normalising
    // and the turn towards the eye take out.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    vec3 n = normalize(aNormal.x * cross(c1, c2) + aNormal.y * cross(c2, c0) + aNormal.z * cross(c0, c1));
#else
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 n = normalize(uNormalMatrix * aNormal);
#endif
    if (dot(n, uEye - world) < 0.0) n = -n;
    vLight = mix(uAmbientGround, uAmbient, 0.5 + 0.5 * n.y) + uLightColour * max(dot(n, uLightDirection), 0.0);
#ifdef INSTANCED
    // Each piece's colour is the same over it, so it multiplies the light before the
    // rasteriser spreads it: the same as per pixel, and nothing more to interpolate.
    vLight *= aLook.rgb;
#endif
    vUv = aUv;
#ifdef GLOSSY
    vNormal = n;
    vToEye = uEye - world;
#ifdef INSTANCED
    vGloss = aLook.a;
#endif
#endif
}
)";

// Built eight times: with TEXTURED for materials that have a picture, with GLOSSY for
// those with a gloss, with INSTANCED for many pieces of one mesh in one draw, each with
// its own place, colour and gloss (opaque only).
const char* kMeshFragment = R"(
uniform sampler2D uTexture;
uniform mat3 uGrade;
uniform vec3 uGradeOffset;
varying vec3 vLight;
varying vec2 vUv;
#ifndef INSTANCED
uniform vec4 uColour;
#endif
#ifdef GLOSSY
#ifdef INSTANCED
varying float vGloss;
#define GLOSS vGloss
#else
uniform float uGloss;
#define GLOSS uGloss
#endif
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uReflected;
varying vec3 vNormal;
varying vec3 vToEye;
#endif
void main() {
#ifdef INSTANCED
    vec4 base = vec4(1.0);
#else
    vec4 base = uColour;
#endif
#ifdef TEXTURED
    base *= texture2D(uTexture, vUv);
#endif
    vec3 lit = base.rgb * vLight;
#ifdef GLOSSY
    vec3 n = normalize(vNormal);
    vec3 v = normalize(vToEye);
    float facing = max(dot(n, v), 0.0);
    float edge = 1.0 - facing;
    lit = mix(lit, uReflected, GLOSS * 0.6 * edge * edge * edge);
    float highlight = pow(max(dot(n, normalize(uLightDirection + v)), 0.0), 64.0);
    lit += uLightColour * (GLOSS * 1.2 * highlight);
#endif
    gl_FragColor = vec4(uGrade * lit + uGradeOffset, base.a);
}
)";

// Unlit coloured quads: UI widgets, glyphs (coverage in the texture's alpha) and 3D text.
// The grade is the drawing camera's colour effect (the identity for the UI).
const char* kFlatVertex = R"(#version 120
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColour;
uniform mat4 uMatrix;
varying vec2 vUv;
varying vec4 vColour;
void main() {
    gl_Position = uMatrix * vec4(aPosition, 1.0);
    vUv = aUv;
    vColour = aColour;
}
)";

const char* kFlatFragment = R"(#version 120
uniform sampler2D uTexture;
uniform float uGlyph;
uniform mat3 uGrade;
uniform vec3 uGradeOffset;
varying vec2 vUv;
varying vec4 vColour;
void main() {
    vec4 t = texture2D(uTexture, vUv);
    vec4 c = uGlyph > 0.5 ? vec4(vColour.rgb, vColour.a * t.a) : vColour * t;
    gl_FragColor = vec4(uGrade * c.rgb + uGradeOffset, c.a);
}
)";

// The same quads in their vertex colours alone: the sky, which covers much of the screen,
// where a texture fetch per pixel is most of the software rasteriser's work.
const char* kColourFragment = R"(#version 120
uniform mat3 uGrade;
uniform vec3 uGradeOffset;
varying vec2 vUv;
varying vec4 vColour;
void main() {
    gl_FragColor = vec4(uGrade * vColour.rgb + uGradeOffset, vColour.a);
}
)";

const char* kStretchVertex = R"(#version 120
attribute vec2 aPosition;
attribute vec2 aUv;
varying vec2 vUv;
void main() {
    gl_Position = vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
}
)";

const char* kStretchFragment = R"(#version 120
uniform sampler2D uTexture;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTexture, vUv);
}
)";

unsigned UploadTexture(const RgbaImage& image) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // PNG rows run top first; GL's v runs bottom up, so the first row lands at v = 0 and
    // the uv of our meshes (v up) shows the picture upright when flipped here.
    std::vector<std::uint8_t> flipped(image.pixels.size());
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(&image.pixels[static_cast<size_t>(image.height - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    return id;
}

}  // namespace

GpuResources::GpuResources(std::optional<std::filesystem::path> contentDir) : contentDir_(std::move(contentDir)) {}

GpuResources::~GpuResources() {
    for (auto& [name, detail] : meshes_) {
        for (auto& [segments, mesh] : detail) {
            if (!mesh) continue;  // a name that is no primitive
            glDeleteBuffers(1, &mesh->vertices);
            glDeleteBuffers(1, &mesh->indices);
        }
    }
    for (auto& [path, mesh] : meshFiles_) {
        if (!mesh) continue;  // a file that could not be read
        glDeleteBuffers(1, &mesh->vertices);
        glDeleteBuffers(1, &mesh->indices);
    }
    for (auto& [path, loaded] : textureFiles_) {
        if (loaded.id) glDeleteTextures(1, &loaded.id);
    }
    if (white_) glDeleteTextures(1, &white_);
    if (blob_) glDeleteTextures(1, &blob_);
}

bool GpuResources::Init(std::string& error) {
    // Instanced arrays are core from GL 3.3; Mesa's contexts offer 4.5 whatever was asked
    // for, while an older driver draws every piece on its own.
    int major = 0, minor = 0;
    if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION))) std::sscanf(version, "%d.%d", &major, &minor);
    instancing = canInstance_ = major > 3 || (major == 3 && minor >= 3);
    for (int variant = 0; variant < 8; ++variant) {
        const bool instanced = variant & kInstancedVariant;
        if (instanced && !canInstance_) continue;
        std::string defines = "#version 120\n";
        if (variant & kTexturedVariant) defines += "#define TEXTURED 1\n";
        if (variant & kGlossyVariant) defines += "#define GLOSSY 1\n";
        if (instanced) defines += "#define INSTANCED 1\n";
        const std::string vertex = defines + kMeshVertex, fragment = defines + kMeshFragment;
        GlProgram& m = meshShaders[variant].program;
        const bool built = instanced ? m.Build(vertex.c_str(), fragment.c_str(),
                                               {{kPosition, "aPosition"},
                                                {kNormal, "aNormal"},
                                                {kUv, "aUv"},
                                                {kModel0, "aModel0"},
                                                {kModel0 + 1, "aModel1"},
                                                {kModel0 + 2, "aModel2"},
                                                {kModel0 + 3, "aModel3"},
                                                {kLook, "aLook"}},
                                               error)
                                     : m.Build(vertex.c_str(), fragment.c_str(), {{kPosition, "aPosition"}, {kNormal, "aNormal"}, {kUv, "aUv"}},
                                               error);
        if (!built) return false;
        meshShaders[variant].uniforms = {m.Uniform("uMvp"),          m.Uniform("uModel"),         m.Uniform("uNormalMatrix"),
                                         m.Uniform("uColour"),       m.Uniform("uLightDirection"), m.Uniform("uLightColour"),
                                         m.Uniform("uAmbient"),      m.Uniform("uAmbientGround"),  m.Uniform("uEye"),
                                         m.Uniform("uGrade"),        m.Uniform("uGradeOffset"),    m.Uniform("uGloss"),
                                         m.Uniform("uReflected"),    m.Uniform("uViewProjection")};
    }
    if (!flatProgram.Build(kFlatVertex, kFlatFragment, {{kPosition, "aPosition"}, {kUv, "aUv"}, {kColour, "aColour"}}, error)) {
        return false;
    }
    flat = {flatProgram.Uniform("uMatrix"), flatProgram.Uniform("uGlyph"), flatProgram.Uniform("uGrade"),
            flatProgram.Uniform("uGradeOffset")};
    if (!colourProgram.Build(kFlatVertex, kColourFragment, {{kPosition, "aPosition"}, {kUv, "aUv"}, {kColour, "aColour"}}, error)) {
        return false;
    }
    colour = {colourProgram.Uniform("uMatrix"), -1, colourProgram.Uniform("uGrade"), colourProgram.Uniform("uGradeOffset")};
    if (!stretchProgram.Build(kStretchVertex, kStretchFragment, {{kPosition, "aPosition"}, {kUv, "aUv"}}, error)) return false;
    RgbaImage white{1, 1, {255, 255, 255, 255}};
    white_ = UploadTexture(white);
    // A rounded square (a superellipse), full over the middle half and fading out to its
    // edge: stretched over a car's footprint it darkens the ground under all of the car,
    // corners too, and still reads as light blocked by a body rather than a painted patch.
    constexpr int kBlob = 64;
    RgbaImage blob{kBlob, kBlob, std::vector<std::uint8_t>(kBlob * kBlob * 4, 0)};
    for (int y = 0; y < kBlob; ++y) {
        for (int x = 0; x < kBlob; ++x) {
            const float dx = (x + 0.5f) / kBlob * 2.0f - 1.0f, dy = (y + 0.5f) / kBlob * 2.0f - 1.0f;
            const float r = std::sqrt(std::sqrt(dx * dx * dx * dx + dy * dy * dy * dy));
            const float t = std::clamp((1.0f - r) / 0.5f, 0.0f, 1.0f);
            blob.pixels[static_cast<size_t>(y * kBlob + x) * 4 + 3] = static_cast<std::uint8_t>(255.0f * t * t * (3.0f - 2.0f * t));
        }
    }
    blob_ = UploadTexture(blob);
    return true;
}

unsigned FreshBuffer(unsigned target, const void* data, size_t bytes) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
    return buffer;
}

const GpuResources::GpuMesh* GpuResources::MeshFor(const std::string& primitive, int roundSegments) {
    auto& detail = meshes_[primitive];
    auto found = detail.find(roundSegments);
    if (found != detail.end()) return found->second.get();
    MeshData data = BuildPrimitive(primitive, roundSegments);
    const bool closed = IsClosedPrimitive(primitive);
    if (closed) {
        for (const auto& range : data.subMeshes) WindOutwards(data.vertices, data.indices, range.first, range.count);
    }
    auto gpu = data.subMeshes.empty() ? nullptr : Upload(data);
    if (gpu) gpu->closed = closed;
    return detail.emplace(roundSegments, std::move(gpu)).first->second.get();
}

const GpuResources::GpuMesh* GpuResources::MeshFor(const Mesh& mesh, int roundSegments) {
    if (mesh.path.empty()) return MeshFor(mesh.primitive, roundSegments);
    auto found = meshFiles_.find(mesh.path);
    if (found != meshFiles_.end()) return found->second.get();
    std::unique_ptr<GpuMesh> gpu;
    if (!contentDir_) {
        WarnOnce("mesh " + mesh.name + " not drawn: no content folder to read " + mesh.path + " from");
    } else {
        std::string error;
        MeshData data = ReadMeshFile(*contentDir_ / mesh.path, error);
        if (data.subMeshes.empty()) WarnOnce("mesh " + mesh.name + " not drawn: " + error);
        else gpu = Upload(data);
    }
    return meshFiles_.emplace(mesh.path, std::move(gpu)).first->second.get();
}

std::unique_ptr<GpuResources::GpuMesh> GpuResources::Upload(const MeshData& data) {
    auto gpu = std::make_unique<GpuMesh>();
    glGenBuffers(1, &gpu->vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu->indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    gpu->subMeshes = data.subMeshes;
    for (const MeshVertex& v : data.vertices) {
        const Vector3 at{v.position[0], v.position[1], v.position[2]};
        gpu->radius = std::max(gpu->radius, at.magnitude());
    }
    return gpu;
}

const GpuResources::GpuTexture& GpuResources::Loaded(const Texture* texture) {
    static const GpuTexture kNone;
    if (!texture || texture->path.empty()) return kNone;
    auto found = textures_.find(texture);
    if (found != textures_.end() && found->second.path == texture->path) return *found->second.loaded;
    const GpuTexture& loaded = FileTexture(*texture);
    textures_.insert_or_assign(texture, KnownTexture{texture->path, &loaded});
    return loaded;
}

const GpuResources::GpuTexture& GpuResources::FileTexture(const Texture& texture) {
    if (auto known = textureFiles_.find(texture.path); known != textureFiles_.end()) return known->second;
    GpuTexture loaded;
    if (!contentDir_) {
        WarnOnce("texture " + texture.name + " not drawn: no content folder to read " + texture.path + " from");
    } else {
        std::string error;
        RgbaImage image = ReadPng(*contentDir_ / texture.path, error);
        if (image.empty()) {
            WarnOnce("texture " + texture.name + " not drawn: " + error);
        } else {
            loaded = {UploadTexture(image), image.width, image.height};
        }
    }
    return textureFiles_.emplace(texture.path, loaded).first->second;
}

std::shared_ptr<const FontFace> GpuResources::Face(const std::filesystem::path& file) {
    auto found = faces_.find(file);
    if (found != faces_.end()) return found->second;
    std::string error;
    std::shared_ptr<const FontFace> face = FontFace::Load(file, error);
    if (!face) WarnOnce(error);
    faces_.emplace(file, face);
    return face;
}

const FontSet& GpuResources::FontsFor(const Font* font) {
    const std::string key = font && !font->path.empty() ? font->path : std::string();
    auto found = fontSets_.find(key);
    if (found != fontSets_.end()) return found->second;
    FontSet set;
    if (!key.empty()) {
        if (auto own = Face(contentDir_ ? *contentDir_ / key : std::filesystem::path(key))) set.faces.push_back(own);
    }
    for (const auto& file : DefaultFontFiles(contentDir_)) {
        if (auto face = Face(file)) set.faces.push_back(face);
    }
    if (set.empty()) WarnOnce("texts not drawn: no font found (install fonts-noto-core, or put NotoNaskhArabic-Regular.ttf in content/fonts)");
    return fontSets_.emplace(key, std::move(set)).first->second;
}

void GpuResources::WarnOnce(const std::string& message) {
    if (warned_.insert(message).second) Debug::LogWarning(message);
}

}  // namespace runtime::desktop
