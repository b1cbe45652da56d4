// The world: lit primitive meshes with their materials and 3D text, through each camera.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/color_grading.h"
#include "platform/engine/render.h"
#include "runtime/desktop/colour_grade.h"
#include "runtime/desktop/draw_passes.h"
#include "runtime/desktop/flat_batch.h"
#include "runtime/desktop/gl.h"
#include "runtime/desktop/text_quads.h"

namespace runtime::desktop {

namespace {

struct MeshDraw {
    Matrix4x4 model;
    const GpuResources::GpuMesh* mesh;
    const std::vector<std::shared_ptr<Material>>* materials;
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
    Vector3 towardsLight{0.3f, 0.8f, -0.5f};
    Color colour{0.75f, 0.75f, 0.75f, 1.0f};
};

Lighting FindLight(const Engine& engine) {
    Lighting lighting;
    lighting.towardsLight = lighting.towardsLight.normalized();
    bool found = false;
    ForEachActive(engine, [&](GameObject& object) {
        if (found) return;
        auto light = object.GetComponent<Light>();
        if (!light || !light->enabled) return;
        found = true;
        // A directional light shines along its forward axis; point and spot lights are
        // taken as shining from where they are towards the scene below.
        lighting.towardsLight = light->type == Light::Type::Directional ? -light->transform().forward()
                                                                        : Vector3(0.2f, 1.0f, -0.3f).normalized();
        const float k = 0.75f * std::clamp(light->intensity, 0.0f, 2.0f);
        lighting.colour = {light->color.r * k, light->color.g * k, light->color.b * k, 1.0f};
    });
    return lighting;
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
}

// Sub-mesh i takes material i; sub-meshes past the list take its last material.
const Material* MaterialFor(const MeshDraw& draw, size_t subMesh) {
    if (draw.materials->empty()) return nullptr;
    return (*draw.materials)[std::min(subMesh, draw.materials->size() - 1)].get();
}

void DrawSubMesh(GpuResources& gpu, const MeshDraw& draw, size_t subMesh, const Matrix4x4& viewProjection) {
    const Material* material = MaterialFor(draw, subMesh);
    const Color colour = material ? material->color : Color{0.8f, 0.8f, 0.8f, 1.0f};
    const unsigned texture = material ? gpu.TextureFor(material->mainTexture.get()) : 0;
    const Matrix4x4 mvp = viewProjection * draw.model;
    float normal[9];
    NormalMatrix(draw.model, normal);
    glUniformMatrix4fv(gpu.mesh.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(gpu.mesh.model, 1, GL_FALSE, draw.model.m);
    glUniformMatrix3fv(gpu.mesh.normalMatrix, 1, GL_FALSE, normal);
    glUniform4f(gpu.mesh.colour, colour.r, colour.g, colour.b, colour.a);
    glUniform1f(gpu.mesh.textured, texture ? 1.0f : 0.0f);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : gpu.white());
    const auto& range = draw.mesh->subMeshes[subMesh];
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

}  // namespace

void DrawWorld(GpuResources& gpu, const Engine& engine, int width, int height, DrawCounts& counts) {
    std::vector<const Camera*> cameras;
    std::vector<MeshDraw> meshes;
    std::vector<TextDraw> texts;
    ForEachActive(engine, [&](GameObject& object) {
        for (const auto& component : object.components()) {
            Component* c = component.get();
            if (auto* camera = dynamic_cast<Camera*>(c)) {
                if (camera->enabled) cameras.push_back(camera);
            } else if (auto* renderer = dynamic_cast<Renderer*>(c)) {
                if (!renderer->enabled) continue;
                auto filter = object.GetComponent<MeshFilter>();
                if (!filter || !filter->mesh) continue;
                if (const auto* mesh = gpu.MeshFor(filter->mesh->primitive)) {
                    meshes.push_back({object.transform().localToWorldMatrix(), mesh, &renderer->materials});
                }
            } else if (auto* text = dynamic_cast<TextMesh*>(c)) {
                if (!text->text.empty()) texts.push_back({object.transform().localToWorldMatrix(), text});
            }
        }
    });
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // The colour effect on a camera's object grades what that camera draws, its background too.
    auto gradeOf = [](const Camera& camera) {
        auto grading = camera.GetComponent<ColorGrading>();
        return ColourGrade::Of(grading.get());
    };
    glViewport(0, 0, width, height);
    const Color background = cameras.empty() ? Color{0, 0, 0, 1} : gradeOf(*cameras.front()).Apply(cameras.front()->backgroundColor);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Lighting lighting = FindLight(engine);

    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        // Later cameras draw over the earlier ones' picture, with depth of their own.
        if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
        const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
        const Vector3 eye = camera.transform().position();
        const ColourGrade grade = gradeOf(camera);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glUseProgram(gpu.meshProgram.id());
        glUniform3f(gpu.mesh.lightDirection, lighting.towardsLight.x, lighting.towardsLight.y, lighting.towardsLight.z);
        glUniform3f(gpu.mesh.lightColour, lighting.colour.r, lighting.colour.g, lighting.colour.b);
        glUniform3f(gpu.mesh.ambient, 0.45f, 0.45f, 0.47f);
        glUniform3f(gpu.mesh.eye, eye.x, eye.y, eye.z);
        glUniformMatrix3fv(gpu.mesh.grade, 1, GL_FALSE, grade.matrix);
        glUniform3fv(gpu.mesh.gradeOffset, 1, grade.offset);

        // Opaque first; see-through sub-meshes after them, farthest first, over what lies behind.
        struct Clear {
            float distance;
            const MeshDraw* draw;
            size_t subMesh;
        };
        std::vector<Clear> seeThrough;
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        const GpuResources::GpuMesh* bound = nullptr;
        for (const MeshDraw& draw : meshes) {
            for (size_t s = 0; s < draw.mesh->subMeshes.size(); ++s) {
                const Material* material = MaterialFor(draw, s);
                if (material && material->color.a < 0.999f) {
                    const Vector3 centre = draw.model.MultiplyPoint3x4(Vector3::zero());
                    seeThrough.push_back({(centre - eye).sqrMagnitude(), &draw, s});
                    continue;
                }
                if (bound != draw.mesh) BindMesh(*(bound = draw.mesh));
                DrawSubMesh(gpu, draw, s, viewProjection);
                ++counts.meshes;
            }
        }
        std::stable_sort(seeThrough.begin(), seeThrough.end(), [](const Clear& a, const Clear& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Clear& clear : seeThrough) {
            if (bound != clear.draw->mesh) BindMesh(*(bound = clear.draw->mesh));
            DrawSubMesh(gpu, *clear.draw, clear.subMesh, viewProjection);
            ++counts.meshes;
        }
        // Text lies on a surface (a plate): pulled towards the camera so that it wins.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        DrawTexts(gpu, texts, viewProjection, grade, counts);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace runtime::desktop
