#pragma once
// A scene built from its plan a few objects at a time. Objects are made with their
// components and plain field values as the build steps; references are resolved in
// Finish, once every object exists. Nothing is live and no lifecycle hook runs here.
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/field_writer.h"
#include "runtime/content/scene_plan.h"
#include "runtime/core/scene_source.h"

namespace runtime::content {

class JsonSceneBuild final : public SceneBuild {
public:
    // With `errors`, every error is collected there and the build goes on past it.
    JsonSceneBuild(ScenePlan plan, std::shared_ptr<const AssetCatalogue> assets, std::vector<std::string>* errors = nullptr);

    void Step(int budget) override;
    float Fraction() const override;
    int Total() const override { return static_cast<int>(plan_.objects.size()); }
    bool Done() const override { return objects_.size() == plan_.objects.size(); }
    std::vector<std::shared_ptr<GameObject>> Finish() override;

private:
    void Build(const ObjectPlan& plan);
    void SetProperties(GameObject& object, const ObjectPlan& plan);
    void SetPose(Transform& transform, const ObjectPlan& plan);
    void AddComponent(GameObject& object, const ComponentPlan& plan);
    void Resolve(const PendingReference& pending);
    void CheckCall(const PendingCall& pending);

    ScenePlan plan_;
    Diagnostics diagnostics_;
    FieldWriter writer_;
    std::vector<std::shared_ptr<GameObject>> objects_;  // by plan index
};

}  // namespace runtime::content
