/*
 * Registers the fields and properties of the drawing components by name, so that generic code can
 * reach them through a TypeBuilder. Nothing is drawn here. Several names can lead to the same
 * data, so a write through one shows through the others.
 */
#include "platform/engine/render/renderer.h"

#include "runtime/ui/describe.h"

// Only the first slot is replaced and later ones stay as they are. An empty list gains its first
// slot, since front() needs one.
void Renderer::set_material(const std::shared_ptr<Material>& value) {
    if (materials.empty()) materials.push_back(value);
    else materials.front() = value;
}

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    runtime::DescribeEnabled(t);
    t.Field("materials", &Renderer::materials);
    t.Property<std::shared_ptr<Material>>("material", [](Renderer& x) { return x.material(); },
                                          [](Renderer& x, const std::shared_ptr<Material>& v) { x.set_material(v); });
    // Uses the same accessors as material, so setting either name replaces the same slot.
    t.Property<std::shared_ptr<Material>>("sharedMaterial", [](Renderer& x) { return x.material(); },
                                          [](Renderer& x, const std::shared_ptr<Material>& v) { x.set_material(v); });
    // Replaces the whole list. The vector is copied, but the materials in it remain shared with
    // the giver.
    t.Property<std::vector<std::shared_ptr<Material>>>(
        "sharedMaterials", [](Renderer& x) { return x.materials; },
        [](Renderer& x, const std::vector<std::shared_ptr<Material>>& v) { x.materials = v; });
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) { t.Inherit<Renderer>(); }

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) {
    t.Field("mesh", &MeshFilter::mesh);
    // Both names are bound to one member; if both are set, the later write stands.
    t.Field("sharedMesh", &MeshFilter::mesh);
}

// Registers no enabled switch, unlike Light and Sky below.
void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.Field("text", &TextMesh::text);
    t.Field("color", &TextMesh::color);
    t.Field("fontSize", &TextMesh::fontSize);
    t.Field("characterSize", &TextMesh::characterSize);
    t.Field("font", &TextMesh::font);
}

void Light::Describe(TypeBuilder<Light>& t) {
    runtime::DescribeEnabled(t);
    t.Field("type", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
}

void Sky::Describe(TypeBuilder<Sky>& t) {
    runtime::DescribeEnabled(t);
    t.Field("zenith", &Sky::zenith);
    t.Field("horizon", &Sky::horizon);
    t.Field("ground", &Sky::ground);
    t.Field("ambientIntensity", &Sky::ambientIntensity);
}

void BlobShadow::Describe(TypeBuilder<BlobShadow>& t) {
    runtime::DescribeEnabled(t);
    t.Field("size", &BlobShadow::size);
    t.Field("darkness", &BlobShadow::darkness);
    t.Field("lift", &BlobShadow::lift);
}
