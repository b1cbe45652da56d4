// The world: lit primitive meshes with their materials and 3D text, through each camera.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

#include "platform/color_grading.h"
#include "platform/engine/render.h"
#include "runtime/desktop/colour_grade.h"
#include "runtime/desktop/draw_passes.h"
#include "runtime/desktop/flat_batch.h"
#include "runtime/desktop/gl.h"
#include "runtime/desktop/shadow_placement.h"
#include "runtime/desktop/text_quads.h"

namespace runtime::desktop {

namespace {

struct MeshDraw {
    const void* owner;  // the renderer
    const std::string* primitive;
    Matrix4x4 model;
    const GpuResources::GpuMesh* mesh;
    const GpuResources::GpuMesh* far;  // with fewer segments round a round shape (or `mesh`)
    const std::vector<std::shared_ptr<Material>>* materials;
    Vector3 centre;  // of the sphere round the mesh in the world
    float radius;
    float roundRadius;  // of its round cross-section in the world, 0 for flat shapes
    bool fromFile = false;  // a mesh file's, never merged into a batch (batches rebuild primitives)
    bool mirrored = false;  // turned inside out by a negative scale: its triangles run the other way round
    std::uint32_t batched = 0;  // bit i: sub-mesh i is drawn with other still pieces
};

// Pixels of the picture a round cross-section needs before the far mesh's corners show
// (at 10 segments a circle of this radius is off by half a pixel).
constexpr float kFarRoundPixels = 12.0f;

// A mesh asset's GPU meshes and round cross-section, worked out once per asset: a city
// places hundreds of renderers a frame, and finding their meshes by name was a tree of
// string compares each.
enum class Round : unsigned char { None, AboutY, AboutX, All };
struct ResolvedMesh {
    std::string primitive, path;  // what it was worked out from
    const GpuResources::GpuMesh* mesh = nullptr;
    const GpuResources::GpuMesh* far = nullptr;
    Round round = Round::None;
};

const ResolvedMesh& Resolve(std::unordered_map<const Mesh*, ResolvedMesh>& resolved, const Mesh& asset, GpuResources& gpu) {
    ResolvedMesh& entry = resolved[&asset];
    // The asset may have been changed, or freed and another made in its place.
    if (entry.mesh && entry.primitive == asset.primitive && entry.path == asset.path) return entry;
    entry = {asset.primitive, asset.path, gpu.MeshFor(asset), nullptr, Round::None};
    if (!entry.mesh) return entry;
    if (asset.path.empty()) {
        // Unit primitives: cylinders and capsules are round about Y, wheels about X.
        const std::string& primitive = asset.primitive;
        if (primitive == "cylinder" || primitive == "capsule") entry.round = Round::AboutY;
        else if (primitive == "wheel") entry.round = Round::AboutX;
        else if (primitive == "sphere") entry.round = Round::All;
    }
    entry.far = entry.round != Round::None ? gpu.MeshFor(asset.primitive, kFarRoundSegments) : nullptr;
    if (!entry.far) entry.far = entry.mesh;
    return entry;
}

// Nullopt for a mesh that cannot be drawn (no such primitive, an unreadable file).
std::optional<MeshDraw> Placed(const void* owner, const Matrix4x4& model, const Mesh& asset, const ResolvedMesh& resolved,
                               const std::vector<std::shared_ptr<Material>>* materials) {
    const GpuResources::GpuMesh* mesh = resolved.mesh;
    if (!mesh) return std::nullopt;
    const bool fromFile = !asset.path.empty();
    const std::string& primitive = fromFile ? asset.path : asset.primitive;
    float scale[3];
    for (int c = 0; c < 3; ++c) scale[c] = Vector3(model(0, c), model(1, c), model(2, c)).magnitude();
    float round = 0.0f;
    switch (resolved.round) {
        case Round::AboutY: round = 0.5f * std::max(scale[0], scale[2]); break;
        case Round::AboutX: round = 0.5f * std::max(scale[1], scale[2]); break;
        case Round::All: round = 0.5f * std::max({scale[0], scale[1], scale[2]}); break;
        case Round::None: break;
    }
    // The longest scaled axis bounds the sphere however the object is stretched.
    const float longest = std::max({scale[0], scale[1], scale[2]});
    MeshDraw draw{owner, &primitive, model, mesh, round > 0.0f ? resolved.far : mesh, materials, model.MultiplyPoint3x4(Vector3::zero()),
                  mesh->radius * longest, round};
    draw.fromFile = fromFile;
    draw.mirrored = model.determinant() < 0.0f;
    return draw;
}

// The six sides of what a camera sees, as planes facing inwards (a, b, c, d with
// a·x + b·y + c·z + d ≥ 0 inside), taken from the rows of its view-projection.
struct Frustum {
    float planes[6][4];

    explicit Frustum(const Matrix4x4& m) {
        for (int i = 0; i < 6; ++i) {
            const int row = i / 2;
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            float length = 0.0f;
            for (int c = 0; c < 4; ++c) {
                planes[i][c] = m(3, c) + sign * m(row, c);
                if (c < 3) length += planes[i][c] * planes[i][c];
            }
            length = std::sqrt(length);
            if (length > 0.0f) {
                for (float& v : planes[i]) v /= length;
            }
        }
    }
    bool Sees(const Vector3& centre, float radius) const {
        for (const auto& p : planes) {
            if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
        }
        return true;
    }
};

struct TextDraw {
    Matrix4x4 model;
    const TextMesh* text;
};

// Pixels a 3D text is rasterised at; its size in the world comes from the transform.
constexpr float kWorldTextPixels = 64.0f;
// A TextMesh's em in metres is this × characterSize × fontSize (13 when 0).
constexpr float kMetresPerFontUnit = 0.1f;

void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 n = model.inverse().transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n(r, c);
}

struct Lighting {
    Vector3 towardsLight = Vector3(0.3f, 0.8f, -0.5f).normalized();
    Color colour{0.75f, 0.75f, 0.75f, 1.0f};
    // Ambient light on faces turned up and turned down; the same without a sky.
    Color ambientUp{0.45f, 0.45f, 0.47f, 1.0f};
    Color ambientDown{0.45f, 0.45f, 0.47f, 1.0f};
    // What a glossy surface mirrors at grazing angles.
    Color reflected{0.63f, 0.63f, 0.66f, 1.0f};
};

Lighting LightingOf(const Light* light, const Sky* sky) {
    Lighting lighting;
    if (light) {
        // A directional light shines along its forward axis; point and spot lights are
        // taken as shining from where they are towards the scene below.
        lighting.towardsLight = light->type == Light::Type::Directional ? -light->transform().forward()
                                                                        : Vector3(0.2f, 1.0f, -0.3f).normalized();
        const float k = 0.75f * std::clamp(light->intensity, 0.0f, 2.0f);
        lighting.colour = {light->color.r * k, light->color.g * k, light->color.b * k, 1.0f};
    }
    if (sky) {
        // Mostly white, tinted by the sky above and the ground below, which bounces less.
        const float k = std::clamp(sky->ambientIntensity, 0.0f, 2.0f);
        auto tinted = [](Color c, float k) {
            return Color{k * (0.6f + 0.4f * c.r), k * (0.6f + 0.4f * c.g), k * (0.6f + 0.4f * c.b), 1.0f};
        };
        const Color above = Color::Lerp(sky->horizon, sky->zenith, 0.5f);
        lighting.ambientUp = tinted(above, k);
        lighting.ambientDown = tinted(sky->ground, 0.6f * k);
        lighting.reflected = Color::Lerp(sky->horizon, sky->zenith, 0.3f);
    }
    return lighting;
}

// Rows of the dome from straight down to straight up, and columns around it.
constexpr int kSkyRows = 12, kSkyColumns = 16;
// Below the horizon the dome fades into the ground's colour over this much of sin(elevation).
constexpr float kGroundBand = 1.0f / 6.0f;

// The sky as a dome round the eye, coloured at its corners (the flat program spreads the
// colours across each quad). Only the rows that run from the ground's colour up are drawn,
// and only the quads the camera sees: below them the frame was cleared to the ground's
// colour, which is what the dome would show there. A city's ground hides most of that
// half, and every pixel the dome covers costs a depth test in the software rasteriser.
void DrawSky(GpuResources& gpu, const Sky& sky, const Camera& camera, const Frustum& frustum, const Matrix4x4& viewProjection,
             const ColourGrade& grade) {
    const Vector3 eye = camera.transform().position();
    // Inside the clipping range whatever it is.
    const float radius = 0.5f * (camera.nearClipPlane + camera.farClipPlane);
    auto colourAt = [&](float up) {
        // up = sin of the elevation. The band just below the horizon blends into the ground.
        if (up >= 0.0f) return Color::Lerp(sky.horizon, sky.zenith, std::pow(up, 0.6f));
        return Color::Lerp(sky.horizon, sky.ground, std::min(1.0f, -up / kGroundBand));
    };
    FlatBatch batch(gpu);
    batch.Begin(viewProjection, grade, FlatPictures::Never);
    for (int row = 0; row < kSkyRows; ++row) {
        const float e0 = Mathf::PI * (static_cast<float>(row) / kSkyRows - 0.5f);
        const float e1 = Mathf::PI * (static_cast<float>(row + 1) / kSkyRows - 0.5f);
        if (std::sin(e1) <= -kGroundBand) continue;  // the ground's colour all over: the clear shows it
        const Color c0 = colourAt(std::sin(e0)), c1 = colourAt(std::sin(e1));
        for (int column = 0; column < kSkyColumns; ++column) {
            const float a0 = 2.0f * Mathf::PI * column / kSkyColumns, a1 = 2.0f * Mathf::PI * (column + 1) / kSkyColumns;
            auto at = [&](float e, float a) {
                return eye + radius * Vector3(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a));
            };
            const Vector3 corners[4] = {at(e0, a0), at(e0, a1), at(e1, a1), at(e1, a0)};
            const Vector3 middle = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
            float reach = 0.0f;
            for (const Vector3& corner : corners) reach = std::max(reach, (corner - middle).magnitude());
            if (!frustum.Sees(middle, reach)) continue;
            const Color colours[4] = {c0, c0, c1, c1};
            batch.Quad(corners, colours);
        }
    }
    batch.Flush();
}

void BindMesh(const GpuResources::GpuMesh& mesh) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glDisableVertexAttribArray(kColour);
    if (mesh.looks) {
        // A batch of still pieces, for the instanced programs: already in the world (the
        // identity as every vertex's model), each vertex in its own piece's colour and gloss.
        glBindBuffer(GL_ARRAY_BUFFER, mesh.looks);
        glEnableVertexAttribArray(kLook);
        glVertexAttribPointer(kLook, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        glVertexAttribDivisor(kLook, 0);
        for (unsigned c = 0; c < 4; ++c) {
            glDisableVertexAttribArray(kModel0 + c);
            glVertexAttrib4f(kModel0 + c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f, c == 3 ? 1.0f : 0.0f);
        }
    } else {
        glDisableVertexAttribArray(kLook);
    }
}

// One piece of an instanced draw: its model matrix (columns) and its colour with the gloss.
struct Instance {
    float model[16];
    float look[4];
};

// The instance attributes from the piece `first` of the streamed buffer on.
void BindInstances(unsigned buffer, size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(Instance);
    const std::uintptr_t base = first * sizeof(Instance);
    for (unsigned c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kModel0 + c);
        glVertexAttribPointer(kModel0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
        glVertexAttribDivisor(kModel0 + c, 1);
    }
    glEnableVertexAttribArray(kLook);
    glVertexAttribPointer(kLook, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, look)));
    glVertexAttribDivisor(kLook, 1);
}

// Back to one piece a draw for the programs that follow.
void UnbindInstances() {
    for (unsigned a = kModel0; a <= kLook; ++a) {
        glVertexAttribDivisor(a, 0);
        glDisableVertexAttribArray(a);
    }
}

// Sub-mesh i takes material i; sub-meshes past the list take its last material.
const Material* MaterialFor(const MeshDraw& draw, size_t subMesh) {
    if (draw.materials->empty()) return nullptr;
    return (*draw.materials)[std::min(subMesh, draw.materials->size() - 1)].get();
}

// One sub-mesh with the shader already in use: the plain one when `texture` is 0.
void DrawSubMesh(const MeshUniforms& u, const MeshDraw& draw, const GpuResources::GpuMesh& mesh, size_t subMesh, unsigned texture,
                 const Matrix4x4& viewProjection) {
    const Material* material = MaterialFor(draw, subMesh);
    const Color colour = material ? material->color : Color{0.8f, 0.8f, 0.8f, 1.0f};
    if (u.gloss >= 0) glUniform1f(u.gloss, material ? std::clamp(material->gloss, 0.0f, 1.0f) : 0.0f);
    const Matrix4x4 mvp = viewProjection * draw.model;
    float normal[9];
    NormalMatrix(draw.model, normal);
    glUniformMatrix4fv(u.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, draw.model.m);
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal);
    glUniform4f(u.colour, colour.r, colour.g, colour.b, colour.a);
    if (texture) glBindTexture(GL_TEXTURE_2D, texture);
    const auto& range = mesh.subMeshes[subMesh];
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * sizeof(std::uint32_t)));
}

void DrawTexts(GpuResources& gpu, const std::vector<TextDraw>& texts, const Matrix4x4& viewProjection,
               const ColourGrade& grade, DrawCounts& counts) {
    if (texts.empty()) return;
    FlatBatch batch(gpu);
    batch.Begin(viewProjection, grade);
    for (const TextDraw& draw : texts) {
        const TextMesh& text = *draw.text;
        const FontSet& fonts = gpu.FontsFor(text.font.get());
        const TextLayout layout = LayOutText(fonts, text.text, kWorldTextPixels);
        std::vector<float> starts;
        for (float w : layout.lineWidths) starts.push_back((layout.width() - w) * 0.5f);
        const float em = kMetresPerFontUnit * text.characterSize * static_cast<float>(text.fontSize > 0 ? text.fontSize : 13);
        const float metresPerPixel = em / kWorldTextPixels;
        const float halfWidth = layout.width() * 0.5f, halfHeight = layout.height() * 0.5f;
        // Centred on the object, reading along its +X with its +Y up.
        counts.glyphs += QueueGlyphs(batch, gpu.atlas, fonts, layout, starts, text.color, [&](float x, float y) {
            return draw.model.MultiplyPoint3x4({(x - halfWidth) * metresPerPixel, (halfHeight - y) * metresPerPixel, 0.0f});
        });
    }
    batch.Flush();
}

// Blob shadows as quads in their objects' X-Z planes, one batch for all.
void DrawShadows(GpuResources& gpu, const std::vector<const BlobShadow*>& shadows, const Frustum& frustum,
                 const Matrix4x4& viewProjection, const ColourGrade& grade) {
    if (shadows.empty()) return;
    FlatBatch batch(gpu);
    batch.Begin(viewProjection, grade);
    batch.Use(gpu.blob(), false);
    for (const BlobShadow* shadow : shadows) {
        // Out of sight round the object and everything under it within reach: no ray cast.
        const Vector3 origin = shadow->transform().position();
        const float reach = 0.5f * kShadowReach + shadow->size.magnitude();
        if (!frustum.Sees(origin + Vector3::down() * (0.5f * kShadowReach), reach)) continue;
        const ShadowQuad quad = PlaceShadow(*shadow);
        if (quad.darkness <= 0.0f || !frustum.Sees(quad.centre, (quad.corners[0] - quad.centre).magnitude())) continue;
        batch.Quad(quad.corners, 0.0f, 0.0f, 1.0f, 1.0f, Color(0.0f, 0.0f, 0.0f, quad.darkness));
    }
    batch.Flush();
}

// Opaque and see-through sub-meshes a camera sees this frame.
struct Part {
    float distance;
    const MeshDraw* draw;
    const GpuResources::GpuMesh* mesh;
    size_t subMesh;
    unsigned texture;
    bool glossy;
    unsigned order;  // in the frame's list, so that sorting keeps the order of equals
    bool cull;  // an opaque closed shape, drawn without its back faces
};

// Opaque parts drawn in one call: the same mesh, sub-mesh and look kind.
struct GroupKey {
    const GpuResources::GpuMesh* mesh;
    size_t subMesh;
    unsigned texture;
    bool glossy;
    bool mirrored;  // of culled pieces, which face the other way round
    bool operator==(const GroupKey&) const = default;
};
struct GroupKeyHash {
    size_t operator()(const GroupKey& k) const {
        size_t h = std::hash<const void*>()(k.mesh);
        h = h * 1000003u ^ k.subMesh;
        h = h * 1000003u ^ k.texture;
        return h * 4u + (k.glossy ? 1u : 0u) + (k.mirrored ? 2u : 0u);
    }
};
struct Group {
    const Part* first;
    size_t begin = 0, count = 0;  // its parts in the frame's grouped list
};

}  // namespace

// Everything a frame fills, kept with its capacity: a city frame would otherwise allocate
// and free a few dozen buffers of hundreds of entries.
struct WorldPass::Frame {
    std::unordered_map<const Mesh*, ResolvedMesh> resolved;
    std::vector<const Camera*> cameras;
    std::vector<MeshDraw> meshes;
    std::vector<TextDraw> texts;
    std::vector<const BlobShadow*> shadows;
    std::vector<StaticBatches::Piece> pieces;
    std::vector<MeshDraw*> offered;
    std::vector<int> offeredSubMesh;
    std::vector<bool> batched;
    std::vector<Part> opaque, seeThrough;
    std::unordered_map<GroupKey, size_t, GroupKeyHash> groupOf;
    std::vector<Group> groups;
    std::vector<size_t> groupOfPart;
    std::vector<const Part*> grouped;
    std::vector<Instance> instances;
};

WorldPass::WorldPass() : frame_(std::make_unique<Frame>()) {}
WorldPass::~WorldPass() = default;

void WorldPass::Draw(GpuResources& gpu, StaticBatches& batches, const Engine& engine, int width, int height, DrawCounts& counts,
                     std::vector<Canvas*>& canvases) {
    Frame& f = *frame_;
    canvases.clear();
    auto& cameras = f.cameras;
    auto& meshes = f.meshes;
    auto& texts = f.texts;
    auto& shadows = f.shadows;
    cameras.clear();
    meshes.clear();
    texts.clear();
    shadows.clear();
    const Light* light = nullptr;
    const Sky* sky = nullptr;
    for (const SceneWalk::Entry& entry : walk_.Of(engine)) {
        Component* c = entry.component;
        switch (entry.kind) {
            case DrawKind::Camera:
                if (auto* camera = static_cast<Camera*>(c); camera->enabled) cameras.push_back(camera);
                break;
            case DrawKind::Renderer: {
                auto* renderer = static_cast<Renderer*>(c);
                if (!renderer->enabled || !entry.filter->mesh) break;
                const Mesh& asset = *entry.filter->mesh;
                if (auto draw = Placed(renderer, entry.object->transform().localToWorldMatrix(), asset,
                                       Resolve(f.resolved, asset, gpu), &renderer->materials)) {
                    meshes.push_back(*draw);
                }
                break;
            }
            case DrawKind::Light:
                if (auto* l = static_cast<Light*>(c); !light && l->enabled) light = l;
                break;
            case DrawKind::Sky:
                if (auto* s = static_cast<Sky*>(c); !sky && s->enabled) sky = s;
                break;
            case DrawKind::Shadow:
                if (auto* shadow = static_cast<BlobShadow*>(c); shadow->enabled && shadow->darkness > 0.0f) shadows.push_back(shadow);
                break;
            case DrawKind::Text:
                if (auto* text = static_cast<TextMesh*>(c); !text->text.empty()) {
                    texts.push_back({entry.object->transform().localToWorldMatrix(), text});
                }
                break;
            case DrawKind::Canvas:
                if (auto* canvas = static_cast<Canvas*>(c); canvas->enabled) canvases.push_back(canvas);
                break;
            case DrawKind::Filter:
            case DrawKind::Other: break;
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // Flat pieces in one plain, opaque material may be drawn together with others.
    auto& pieces = f.pieces;
    auto& offered = f.offered;
    auto& offeredSubMesh = f.offeredSubMesh;
    pieces.clear();
    offered.clear();
    offeredSubMesh.clear();
    for (MeshDraw& draw : meshes) {
        if (draw.fromFile || draw.materials->empty()) continue;
        const size_t subMeshes = std::min<size_t>(draw.mesh->subMeshes.size(), 32);
        for (size_t sub = 0; sub < subMeshes; ++sub) {
            const Material* material = MaterialFor(draw, sub);
            if (!material || material->color.a < 0.999f || gpu.TextureFor(material->mainTexture.get()) != 0) continue;
            pieces.push_back({draw.owner, draw.primitive, static_cast<int>(sub), draw.model,
                              (*draw.materials)[std::min(sub, draw.materials->size() - 1)], draw.centre, draw.radius});
            offered.push_back(&draw);
            offeredSubMesh.push_back(static_cast<int>(sub));
        }
    }
    std::vector<bool>& batched = f.batched;
    batches.Update(pieces, batched, gpu.instancing);
    for (size_t i = 0; i < offered.size(); ++i) {
        if (batched[i]) offered[i]->batched |= 1u << offeredSubMesh[i];
    }
    // The batches as draws of their own, already in the world: no transform.
    static const std::string kBatch = "batch";
    for (const StaticBatches::Batch* batch : batches.batches()) {
        meshes.push_back({batch, &kBatch, Matrix4x4::identity(), &batch->mesh, &batch->mesh, &batch->material, batch->centre,
                          batch->radius, 0.0f});
    }

    // The colour effect on a camera's object grades what that camera draws, its background too.
    auto gradeOf = [](const Camera& camera) {
        auto grading = camera.GetComponent<ColorGrading>();
        return ColourGrade::Of(grading.get());
    };
    glViewport(0, 0, width, height);
    // Under a sky, the ground's colour: the part of the dome that would show only that is not drawn.
    const Color background = cameras.empty() ? Color{0, 0, 0, 1}
                                             : gradeOf(*cameras.front()).Apply(sky ? sky->ground : cameras.front()->backgroundColor);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Lighting lighting = LightingOf(light, sky);

    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        // Later cameras draw over the earlier ones' picture, with depth of their own.
        if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
        const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
        const Vector3 eye = camera.transform().position();
        const ColourGrade grade = gradeOf(camera);
        glDisable(GL_CULL_FACE);
        for (const MeshShader& shader : gpu.meshShaders) {
            if (!shader.program.id()) continue;  // an instanced one the context cannot run
            const MeshUniforms& u = shader.uniforms;
            glUseProgram(shader.program.id());
            if (u.viewProjection >= 0) glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m);
            glUniform3f(u.lightDirection, lighting.towardsLight.x, lighting.towardsLight.y, lighting.towardsLight.z);
            glUniform3f(u.lightColour, lighting.colour.r, lighting.colour.g, lighting.colour.b);
            glUniform3f(u.ambient, lighting.ambientUp.r, lighting.ambientUp.g, lighting.ambientUp.b);
            glUniform3f(u.ambientGround, lighting.ambientDown.r, lighting.ambientDown.g, lighting.ambientDown.b);
            if (u.reflected >= 0) glUniform3f(u.reflected, lighting.reflected.r, lighting.reflected.g, lighting.reflected.b);
            glUniform3f(u.eye, eye.x, eye.y, eye.z);
            glUniformMatrix3fv(u.grade, 1, GL_FALSE, grade.matrix);
            glUniform3fv(u.gradeOffset, 1, grade.offset);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);

        // Only what the camera sees. Opaque nearest first, so that the software rasteriser's
        // depth test throws away what lies behind before shading it (plain colours, the most,
        // before pictures, to switch shaders once); see-through sub-meshes after them,
        // farthest first, over what lies behind.
        const Frustum frustum(viewProjection);
        // Pixels a metre spans at a metre's distance: round shapes that come out small
        // take their far mesh.
        const float pixelsPerMetre = 0.5f * static_cast<float>(height) / std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
        auto& opaque = f.opaque;
        auto& seeThrough = f.seeThrough;
        opaque.clear();
        seeThrough.clear();
        for (const MeshDraw& draw : meshes) {
            if (!frustum.Sees(draw.centre, draw.radius)) continue;
            const float distance = (draw.centre - eye).sqrMagnitude();
            const float metres = std::sqrt(distance);
            const bool small = metres > draw.radius && draw.roundRadius * pixelsPerMetre < kFarRoundPixels * metres;
            const GpuResources::GpuMesh* mesh = small ? draw.far : draw.mesh;
            for (size_t s = 0; s < mesh->subMeshes.size(); ++s) {
                if (mesh->subMeshes[s].count == 0) continue;  // a slot a mesh file leaves empty
                if (s < 32 && (draw.batched >> s) & 1u) continue;
                const Material* material = MaterialFor(draw, s);
                const unsigned texture = material ? gpu.TextureFor(material->mainTexture.get()) : 0;
                const bool glossy = material && material->gloss > 0.0f;
                const bool clear = material && material->color.a < 0.999f;
                auto& list = clear ? seeThrough : opaque;
                list.push_back({distance, &draw, mesh, s, texture, glossy, static_cast<unsigned>(list.size()), !clear && mesh->closed});
            }
        }
        // Glossy ones (a car's paint) come first of all: they are the dearest pixels and
        // usually the nearest, so what lies behind them is never shaded.
        std::sort(opaque.begin(), opaque.end(), [](const Part& a, const Part& b) {
            if (a.glossy != b.glossy) return a.glossy;
            if ((a.texture != 0) != (b.texture != 0)) return a.texture == 0;
            return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
        });
        std::sort(seeThrough.begin(), seeThrough.end(), [](const Part& a, const Part& b) {
            return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
        });
        const MeshShader* using_ = nullptr;
        const GpuResources::GpuMesh* bound = nullptr;
        // The camera's view may turn the world inside out too (a mirrored camera).
        const bool viewMirrored = camera.worldToCameraMatrix().determinant() < 0.0f;
        bool culling = false;
        GLenum front = GL_CCW;
        auto cullFor = [&](bool cull, bool mirrored) {
            if (cull != culling) {
                if (cull) glEnable(GL_CULL_FACE);
                else glDisable(GL_CULL_FACE);
                culling = cull;
            }
            // Our projection keeps the camera's axes as they are, so a shape wound
            // counter-clockwise from outside comes out clockwise on the screen.
            const GLenum face = mirrored != viewMirrored ? GL_CCW : GL_CW;
            if (cull && face != front) glFrontFace(front = face);
        };
        auto draw = [&](const Part& part) {
            cullFor(part.cull, part.draw->mirrored);
            const bool vertexLooks = part.mesh->looks != 0;
            const MeshShader* shader = &gpu.MeshShaderFor(part.texture != 0, part.glossy, vertexLooks);
            if (using_ != shader) glUseProgram((using_ = shader)->program.id());
            if (bound != part.mesh) BindMesh(*(bound = part.mesh));
            if (vertexLooks) {
                const auto& range = part.mesh->subMeshes[part.subMesh];
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * sizeof(std::uint32_t)));
            } else {
                DrawSubMesh(shader->uniforms, *part.draw, *part.mesh, part.subMesh, part.texture, viewProjection);
            }
            ++counts.calls;
            ++counts.meshes;
            counts.triangles += static_cast<int>(part.mesh->subMeshes[part.subMesh].count / 3);
        };
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        if (gpu.instancing) {
            // Pieces of one mesh in one look-kind (texture, gloss or not) are drawn in one
            // call, each with its own place, colour and gloss: a traffic car is a dozen
            // sub-meshes, and the cars share their bodies, tyres and rims, while the software
            // renderer pays for every call on this thread. A group keeps the place of its
            // nearest piece in the order above, and its pieces are drawn nearest first.
            auto& groups = f.groups;
            auto& groupOf = f.groupOf;
            auto& groupOfPart = f.groupOfPart;
            auto& grouped = f.grouped;
            groups.clear();
            groupOf.clear();
            groupOfPart.clear();
            for (const Part& part : opaque) {
                auto [at, fresh] = groupOf.emplace(GroupKey{part.mesh, part.subMesh, part.texture, part.glossy, part.cull && part.draw->mirrored}, groups.size());
                if (fresh) groups.push_back({&part});
                ++groups[at->second].count;
                groupOfPart.push_back(at->second);
            }
            // Each group's parts together, in the order above.
            size_t begin = 0;
            for (Group& group : groups) {
                group.begin = begin;
                begin += group.count;
                group.count = 0;
            }
            grouped.resize(opaque.size());
            for (size_t i = 0; i < opaque.size(); ++i) {
                Group& group = groups[groupOfPart[i]];
                grouped[group.begin + group.count++] = &opaque[i];
            }
            auto& instances = f.instances;
            instances.clear();
            for (const Group& group : groups) {
                if (group.count < 2) continue;
                for (size_t k = group.begin; k < group.begin + group.count; ++k) {
                    const Part* part = grouped[k];
                    const Material* material = MaterialFor(*part->draw, part->subMesh);
                    Instance instance;
                    std::copy_n(part->draw->model.m, 16, instance.model);
                    const Color colour = material ? material->color : Color{0.8f, 0.8f, 0.8f, 1.0f};
                    instance.look[0] = colour.r;
                    instance.look[1] = colour.g;
                    instance.look[2] = colour.b;
                    instance.look[3] = material ? std::clamp(material->gloss, 0.0f, 1.0f) : 0.0f;
                    instances.push_back(instance);
                }
            }
            GLuint instanceBuffer =
                instances.empty() ? 0 : FreshBuffer(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(Instance));
            size_t next = 0;  // the group's first instance
            for (const Group& group : groups) {
                if (group.count < 2) {
                    draw(*group.first);
                    continue;
                }
                const Part& part = *group.first;
                const MeshShader* shader = &gpu.MeshShaderFor(part.texture != 0, part.glossy, true);
                if (using_ != shader) glUseProgram((using_ = shader)->program.id());
                if (bound != part.mesh) BindMesh(*(bound = part.mesh));
                cullFor(part.cull, part.draw->mirrored);
                BindInstances(instanceBuffer, next);
                if (part.texture) glBindTexture(GL_TEXTURE_2D, part.texture);
                const auto& range = part.mesh->subMeshes[part.subMesh];
                const auto count = static_cast<GLsizei>(group.count);
                glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * sizeof(std::uint32_t)),
                                        count);
                UnbindInstances();
                bound = nullptr;  // its vertex arrays are set afresh for the next mesh
                next += group.count;
                ++counts.calls;
                counts.meshes += count;
                counts.triangles += count * static_cast<int>(range.count / 3);
            }
            UnbindInstances();
            if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
            bound = nullptr;
        } else {
            for (const Part& part : opaque) draw(part);
        }
        cullFor(false, false);
        glFrontFace(GL_CCW);
        glDepthMask(GL_FALSE);
        // The sky stands in for the first camera's background (later ones draw over it).
        // Drawn after the opaque world at the far end of the depth range, it shades only
        // the pixels nothing else covers: the software rasteriser rejects the rest early.
        if (sky && i == 0) {
            glDepthRange(1.0, 1.0);
            DrawSky(gpu, *sky, camera, frustum, viewProjection, grade);
            glDepthRange(0.0, 1.0);
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // On the ground now drawn, tested against it (the car hides its own shadow) and
        // pulled towards the camera so that the ground under it does not win.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        DrawShadows(gpu, shadows, frustum, viewProjection, grade);
        glDisable(GL_POLYGON_OFFSET_FILL);
        using_ = nullptr;
        bound = nullptr;
        for (const Part& part : seeThrough) draw(part);
        // Text lies on a surface (a plate): pulled towards the camera so that it wins.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        DrawTexts(gpu, texts, viewProjection, grade, counts);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace runtime::desktop
