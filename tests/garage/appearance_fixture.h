#pragma once
// Garage appearance objects built in code: each test builds the roots it needs and loads
// them as the garage scene, on a fresh saved record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/garage_fixture.h"
#include "flow/saved_record.h"
#include "garage/car_bodies.h"
#include "garage/components.h"
#include "platform/engine.h"

namespace garage_test {

using testing_support::Attach;
using testing_support::Child;
using testing_support::LogLinesContaining;

// Stands in for the tuning shop: only its per-car body list, read by name.
class ShopStandIn : public Behaviour, public CarBodies {
public:
    std::vector<Ref<GameObject>> Carbody;
    const std::vector<Ref<GameObject>>& CarBodyObjects() const override { return Carbody; }
    static void Describe(TypeBuilder<ShopStandIn>& t) { t.Field("Carbody", &ShopStandIn::Carbody); }
};

inline std::shared_ptr<Material> MakeMaterial(const std::string& name) {
    auto material = std::make_shared<Material>();
    material->name = name;
    return material;
}

// An object with a mesh renderer one level below it, as a rim or spoiler model has.
inline std::shared_ptr<GameObject> ModelUnder(const std::shared_ptr<GameObject>& parent, const std::string& name,
                                              const std::shared_ptr<Material>& material) {
    auto object = Child(parent, name);
    Attach<MeshRenderer>(Child(object, "Mesh"))->materials = {material};
    return object;
}

inline std::shared_ptr<Material> FirstMaterialBelow(const Ref<GameObject>& object) {
    return object->GetComponentInChildren<MeshRenderer>(true)->material();
}

class AppearanceTest : public ::testing::Test {
protected:
    using Roots = std::vector<std::shared_ptr<GameObject>>;

    void SetUp() override {
        RegisterGarageComponents(ComponentRegistry::Instance());
        ComponentRegistry::Instance().Add<ShopStandIn>("ShopStandIn");
        storage.Install();
        scenes->Add("Garage", [this] { return build_(); });
        engine.SetSceneSource(scenes);
    }

    // Builds the roots as the garage scene and runs its first frame.
    void Load(std::function<Roots()> build) {
        build_ = std::move(build);
        ASSERT_FALSE(engine.LoadSceneNow("Garage"));
        engine.Frame(1.0 / 60.0);
    }

    static void SelectCar(int car) { Prefs::SetInt(saved_record::kSelectedCar, car); }

    runtime::Engine engine;
    testing_support::TempFolder folder;
    runtime::Storage storage{folder.path()};
    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();

private:
    std::function<Roots()> build_;
};

}  // namespace garage_test
