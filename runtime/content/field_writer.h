#pragma once
// Writes JSON values into fields through their type descriptors. Plain values land at
// once; references wait in `references` until every object of the scene exists.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "runtime/content/asset_catalogue.h"
#include "runtime/content/reference.h"
#include "runtime/content/scene_plan.h"

namespace runtime::content {

struct PendingReference {
    void* slot = nullptr;  // the Ref<...> to assign
    const TypeDesc* type = nullptr;
    Reference reference;
    std::string text;  // as written, for messages
    Located source;
};

// A persistent call whose method is checked against its target once that is resolved.
struct PendingCall {
    PersistentCall* call = nullptr;
    Where where;
};

class FieldWriter {
public:
    FieldWriter(std::shared_ptr<const AssetCatalogue> assets, Diagnostics& diagnostics)
        : assets_(std::move(assets)), diagnostics_(diagnostics) {}

    // `owner` is the Component* (as void*) of a component, or a struct's own address.
    void WriteField(void* owner, const TypeDesc& ownerType, const std::string& name, const Located& value);

    std::vector<PendingReference> references;
    std::vector<PendingCall> calls;
    // Properties holding references are set once those are resolved.
    std::vector<std::function<void()>> propertyCommits;

private:
    bool Write(void* slot, const TypeDesc& type, const Located& value);
    bool Fail(const Located& value, const std::string& message);

    std::shared_ptr<const AssetCatalogue> assets_;
    Diagnostics& diagnostics_;
};

// "Menumanager", "GameObject", "Material": the name of what a reference or asset field holds.
std::string HeldTypeName(const TypeDesc& type);

}  // namespace runtime::content
