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
    std::uint32_t batched = 0;  // bit i: sub-mesh i is drawn with other still pieces
};

// Pixels of the picture a round cross-section needs before the far mesh's corners show
// (at 10 segments a circle of this radius is off by half a pixel).
constexpr float kFarRoundPixels = 12.0f;

// Nullopt for a mesh that cannot be drawn (no such primitive, an unreadable file).
std::optional<MeshDraw> Placed(const void* owner, const Matrix4x4& model, const Mesh& asset, GpuResources& gpu,
                               const std::vector<std::shared_ptr<Material>>* materials) {
    const GpuResources::GpuMesh* mesh = gpu.MeshFor(asset);
    if (!mesh) return std::nullopt;
    const bool fromFile = !asset.path.empty();
    const std::string& primitive = fromFile ? asset.path : asset.primitive;
    float scale[3];
    for (int c = 0; c < 3; ++c) scale[c] = Vector3(model(0, c), model(1, c), model(2, c)).magnitude();
    // Unit primitives: cylinders and capsules are round about Y, wheels about X.
    float round = 0.0f;
    if (!fromFile) {
        if (primitive == "cylinder" || primitive == "capsule") round = 0.5f * std::max(scale[0], scale[2]);
        else if (primitive == "wheel") round = 0.5f * std::max(scale[1], scale[2]);
        else if (primitive == "sphere") round = 0.5f * std::max({scale[0], scale[1], scale[2]});
    }
    const GpuResources::GpuMesh* far = round > 0.0f ? gpu.MeshFor(primitive, kFarRoundSegments) : mesh;
    // The longest scaled axis bounds the sphere however the object is stretched.
    const float longest = std::max({scale[0], scale[1], scale[2]});
    MeshDraw draw{owner, &primitive, model, mesh, far ? far : mesh, materials, model.MultiplyPoint3x4(Vector3::zero()),
                  mesh->radius * longest, round};
    draw.fromFile = fromFile;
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

// What the world's walk of the scene does with a component.
enum class Kind : unsigned char { Other, Camera, Renderer, Light, Sky, Shadow, Text, Canvas, Filter };

// Worked out once per class: a city has thousands of components a frame (colliders,
// scripts, bodies), and a chain of dynamic_casts on each was a tenth of the drawing thread.
Kind KindOf(const Component& component) {
    static thread_local std::unordered_map<const std::type_info*, Kind> kinds;
    const std::type_info* type = &typeid(component);
    if (auto found = kinds.find(type); found != kinds.end()) return found->second;
    const Component* c = &component;
    const Kind kind = dynamic_cast<const Camera*>(c)       ? Kind::Camera
                      : dynamic_cast<const Renderer*>(c)   ? Kind::Renderer
                      : dynamic_cast<const Light*>(c)      ? Kind::Light
                      : dynamic_cast<const Sky*>(c)        ? Kind::Sky
                      : dynamic_cast<const BlobShadow*>(c) ? Kind::Shadow
                      : dynamic_cast<const TextMesh*>(c)   ? Kind::Text
                      : dynamic_cast<const Canvas*>(c)     ? Kind::Canvas
                      : dynamic_cast<const MeshFilter*>(c) ? Kind::Filter
                                                           : Kind::Other;
    kinds.emplace(type, kind);
    return kind;
}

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
    batch.Begin(viewProjection, grade, true);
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

}  // namespace

void DrawWorld(GpuResources& gpu, StaticBatches& batches, const Engine& engine, int width, int height, DrawCounts& counts,
               std::vector<Canvas*>& canvases) {
    canvases.clear();
    std::vector<const Camera*> cameras;
    std::vector<MeshDraw> meshes;
    std::vector<TextDraw> texts;
    const Light* light = nullptr;
    const Sky* sky = nullptr;
    std::vector<const BlobShadow*> shadows;
    ForEachActive(engine, [&](GameObject& object) {
        bool canvasSeen = false;  // the object's first canvas is the one that counts
        const MeshFilter* filter = nullptr;
        bool filterSought = false;
        for (const auto& component : object.components()) {
            Component* c = component.get();
            switch (KindOf(*c)) {
                case Kind::Camera:
                    if (auto* camera = static_cast<Camera*>(c); camera->enabled) cameras.push_back(camera);
                    break;
                case Kind::Renderer: {
                    auto* renderer = static_cast<Renderer*>(c);
                    if (!renderer->enabled) break;
                    if (!filterSought) {
                        filterSought = true;
                        for (const auto& other : object.components()) {
                            if (KindOf(*other) == Kind::Filter) {
                                filter = static_cast<const MeshFilter*>(other.get());
                                break;
                            }
                        }
                    }
                    if (!filter || !filter->mesh) break;
                    if (auto draw = Placed(renderer, object.transform().localToWorldMatrix(), *filter->mesh, gpu, &renderer->materials)) {
                        meshes.push_back(*draw);
                    }
                    break;
                }
                case Kind::Light:
                    if (auto* l = static_cast<Light*>(c); !light && l->enabled) light = l;
                    break;
                case Kind::Sky:
                    if (auto* s = static_cast<Sky*>(c); !sky && s->enabled) sky = s;
                    break;
                case Kind::Shadow:
                    if (auto* shadow = static_cast<BlobShadow*>(c); shadow->enabled && shadow->darkness > 0.0f) shadows.push_back(shadow);
                    break;
                case Kind::Text:
                    if (auto* text = static_cast<TextMesh*>(c); !text->text.empty()) {
                        texts.push_back({object.transform().localToWorldMatrix(), text});
                    }
                    break;
                case Kind::Canvas:
                    if (!canvasSeen) {
                        canvasSeen = true;
                        if (auto* canvas = static_cast<Canvas*>(c); canvas->enabled) canvases.push_back(canvas);
                    }
                    break;
                case Kind::Filter:
                case Kind::Other: break;
            }
        }
    });
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // Flat pieces in one plain, opaque material may be drawn together with others.
    std::vector<StaticBatches::Piece> pieces;
    std::vector<MeshDraw*> offered;
    std::vector<int> offeredSubMesh;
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
    std::vector<bool> batched;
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
        struct Part {
            float distance;
            const MeshDraw* draw;
            const GpuResources::GpuMesh* mesh;
            size_t subMesh;
            unsigned texture;
            bool glossy;
        };
        // Pixels a metre spans at a metre's distance: round shapes that come out small
        // take their far mesh.
        const float pixelsPerMetre = 0.5f * static_cast<float>(height) / std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
        std::vector<Part> opaque, seeThrough;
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
                (material && material->color.a < 0.999f ? seeThrough : opaque).push_back({distance, &draw, mesh, s, texture, glossy});
            }
        }
        // Glossy ones (a car's paint) come first of all: they are the dearest pixels and
        // usually the nearest, so what lies behind them is never shaded.
        std::stable_sort(opaque.begin(), opaque.end(), [](const Part& a, const Part& b) {
            if (a.glossy != b.glossy) return a.glossy;
            return (a.texture != 0) != (b.texture != 0) ? a.texture == 0 : a.distance < b.distance;
        });
        std::stable_sort(seeThrough.begin(), seeThrough.end(), [](const Part& a, const Part& b) { return a.distance > b.distance; });
        const MeshShader* using_ = nullptr;
        const GpuResources::GpuMesh* bound = nullptr;
        auto draw = [&](const Part& part) {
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
            struct Group {
                const Part* first;
                std::vector<const Part*> parts;
            };
            std::vector<Group> groups;
            std::map<std::tuple<const GpuResources::GpuMesh*, size_t, unsigned, bool>, size_t> groupOf;
            for (const Part& part : opaque) {
                auto [at, fresh] = groupOf.emplace(std::make_tuple(part.mesh, part.subMesh, part.texture, part.glossy), groups.size());
                if (fresh) groups.push_back({&part, {}});
                groups[at->second].parts.push_back(&part);
            }
            std::vector<Instance> instances;
            for (const Group& group : groups) {
                if (group.parts.size() < 2) continue;
                for (const Part* part : group.parts) {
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
            if (!instances.empty()) {
                glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                             GL_STREAM_DRAW);
            }
            size_t next = 0;  // the group's first instance
            for (const Group& group : groups) {
                if (group.parts.size() < 2) {
                    draw(*group.first);
                    continue;
                }
                const Part& part = *group.first;
                const MeshShader* shader = &gpu.MeshShaderFor(part.texture != 0, part.glossy, true);
                if (using_ != shader) glUseProgram((using_ = shader)->program.id());
                if (bound != part.mesh) BindMesh(*(bound = part.mesh));
                BindInstances(gpu.instanceBuffer, next);
                if (part.texture) glBindTexture(GL_TEXTURE_2D, part.texture);
                const auto& range = part.mesh->subMeshes[part.subMesh];
                const auto count = static_cast<GLsizei>(group.parts.size());
                glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * sizeof(std::uint32_t)),
                                        count);
                UnbindInstances();
                bound = nullptr;  // its vertex arrays are set afresh for the next mesh
                next += group.parts.size();
                ++counts.calls;
                counts.meshes += count;
                counts.triangles += count * static_cast<int>(range.count / 3);
            }
            UnbindInstances();
            bound = nullptr;
        } else {
            for (const Part& part : opaque) draw(part);
        }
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
