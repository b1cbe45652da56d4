#pragma once
// What draws a 3D object: renderers with their materials, meshes, 3D text and lights.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/object.h"

// Materials here are shared: a renderer holds the scene's material assets themselves, so
// changing a material's colour changes every renderer that uses it. To change one
// renderer alone, give it another Material. `sharedMaterial(s)` are the same list under
// the other name.
class Renderer : public Behaviour {
public:
    std::vector<std::shared_ptr<Material>> materials;

    static void Describe(TypeBuilder<Renderer>& t);

    // The first material, or nullptr.
    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
    // Replaces the first material (adds one to an empty list).
    void set_material(const std::shared_ptr<Material>& value);
    std::shared_ptr<Material> sharedMaterial() const { return material(); }
    void set_sharedMaterial(const std::shared_ptr<Material>& value) { set_material(value); }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials; }
    void set_sharedMaterials(const std::vector<std::shared_ptr<Material>>& value) { materials = value; }
};

class MeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& t);
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    static void Describe(TypeBuilder<MeshFilter>& t);

    std::shared_ptr<Mesh> sharedMesh() const { return mesh; }
    void set_sharedMesh(const std::shared_ptr<Mesh>& value) { mesh = value; }
};

// Text drawn in the world (a licence plate's letters).
class TextMesh : public Component {
public:
    // Shown as stored: Persian texts are stored already shaped for display.
    std::string text;
    Color color = Color::white();
    int fontSize = 0;  // 0: the font's own size
    float characterSize = 1.0f;  // metres per unit of font size
    std::shared_ptr<Font> font;

    static void Describe(TypeBuilder<TextMesh>& t);
};

class Light : public Behaviour {
public:
    enum class Type { Spot, Directional, Point };
    Type type = Type::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;     // metres, point and spot lights
    float spotAngle = 30.0f; // degrees

    static void Describe(TypeBuilder<Light>& t);
};

// The sky behind the world: drawn by the first camera in place of its flat background, a
// gradient from `horizon` up to `zenith` and down to `ground` below the horizon. It also
// colours the ambient light: faces turned up take the sky's, faces turned down the
// ground's. The first enabled one in the scene counts.
class Sky : public Behaviour {
public:
    Color zenith{0.24f, 0.45f, 0.78f, 1.0f};
    Color horizon{0.72f, 0.82f, 0.92f, 1.0f};
    Color ground{0.36f, 0.36f, 0.34f, 1.0f};
    // Of the ambient light on a face turned straight up (the ground's is half of it).
    float ambientIntensity = 0.5f;

    static void Describe(TypeBuilder<Sky>& t);
};

// A soft dark patch on the ground under an object (a car), lying in the object's own X-Z
// plane at its origin, so it follows the car as it turns and rocks. Drawn over the ground
// after everything opaque and under the object itself.
class BlobShadow : public Behaviour {
public:
    Vector2 size{2.2f, 4.8f};  // metres across (X) and along (Z)
    float darkness = 0.6f;     // 0 none, 1 black at the middle
    float lift = 0.02f;        // metres above the origin, clear of the ground it lies on

    static void Describe(TypeBuilder<BlobShadow>& t);
};
