#pragma once
// Small scenes built in code for the desktop tests.
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "runtime/core/engine.h"
#include "support/scene_objects.h"

namespace desktop_test {

using testing_support::Attach;
using testing_support::Child;

inline std::shared_ptr<Material> Paint(Color colour) {
    auto material = std::make_shared<Material>();
    material->color = colour;
    return material;
}

inline std::shared_ptr<Mesh> Primitive(const std::string& name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->primitive = name;
    return mesh;
}

// A mesh renderer of one primitive with the given materials.
inline std::shared_ptr<GameObject> Shape(GameObject& parent, const std::string& name, const std::string& primitive,
                                         std::vector<std::shared_ptr<Material>> materials, Vector3 position) {
    auto object = Child(parent, name);
    object->transform().set_localPosition(position);
    Attach<MeshFilter>(*object)->mesh = Primitive(primitive);
    Attach<MeshRenderer>(*object)->materials = std::move(materials);
    return object;
}

// A camera five metres behind the origin looking down +Z, tagged as the main one.
inline std::shared_ptr<GameObject> CameraAt(GameObject& parent, Vector3 position, Color background) {
    auto object = Child(parent, "Main Camera");
    object->tag = "MainCamera";
    object->transform().set_localPosition(position);
    Attach<Camera>(*object)->backgroundColor = background;
    return object;
}

}  // namespace desktop_test
