/*
 * Shortcuts that create a component or child object, hook it up and return a handle to it, so a
 * test can go on configuring it.
 */
#pragma once
// Building scene objects by hand in tests: a component attached to an object, a named child.
#include <memory>
#include <string>

#include "platform/engine.h"
#include "runtime/core/engine.h"

namespace testing_support {

// T needs a default constructor, since make_shared gets no arguments; settings are applied
// afterwards through the returned Ref.
template <class T>
Ref<T> Attach(GameObject& object) {
    auto component = std::make_shared<T>();
    object.AttachComponent(component);
    return Ref<T>(component);
}

template <class T>
Ref<T> Attach(const std::shared_ptr<GameObject>& object) {
    return Attach<T>(*object);
}

// Each call makes a new object, even when the name was used before.
inline std::shared_ptr<GameObject> Child(GameObject& parent, const std::string& name) {
    auto child = std::make_shared<GameObject>(name);
    runtime::EngineAccess::AddChild(parent, child);
    return child;
}

inline std::shared_ptr<GameObject> Child(const std::shared_ptr<GameObject>& parent, const std::string& name) {
    return Child(*parent, name);
}

inline std::shared_ptr<GameObject> Child(const std::shared_ptr<GameObject>& parent, const std::string& name,
                                        Vector3 localPosition) {
    auto child = Child(*parent, name);
    child->transform().set_localPosition(localPosition);
    return child;
}

}  // namespace testing_support
