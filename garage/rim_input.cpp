/*
 * Switches a car's rim sets on and off and repaints them. Both operations look the set up before
 * touching any object, and painting leaves visibility alone, so a caller may paint a set before or
 * after showing it.
 */
#include "garage/rim_input.h"

#include "garage/list_entry.h"

bool RimInput::ShowSet(int set) {
    const RimsList* shown = Set(set);
    if (shown == nullptr) return false;
    // Everything goes off before the chosen set goes on, so an object listed in two sets still
    // ends up shown when the chosen set holds it.
    for (const auto& rims : RimsInputs) {
        for (const auto& rim : rims.Rims) {
            if (rim) rim->SetActive(false);
        }
    }
    for (const auto& rim : shown->Rims) {
        if (rim) rim->SetActive(true);
    }
    return true;
}

bool RimInput::PaintSet(int set, const std::shared_ptr<Material>& material) {
    const RimsList* painted = Set(set);
    if (painted == nullptr) return false;
    for (const auto& rim : painted->Rims) {
        if (!rim) continue;
        // Hidden sets are painted too, and a rim's mesh may sit below its object.
        if (const auto renderer = rim->GetComponentInChildren<MeshRenderer>(true)) renderer->set_material(material);
        else Debug::LogError("RimInput on \"" + gameObject().name + "\": rim \"" + rim->name + "\" has no mesh renderer");
    }
    return true;
}

const RimsList* RimInput::Set(int set) const {
    return garage::ListEntry(RimsInputs, set, "RimInput.RimsInputs of \"" + gameObject().name + "\"", "rim set");
}

void RimInput::Describe(TypeBuilder<RimInput>& t) { t.Field("RimsInputs", &RimInput::RimsInputs); }
