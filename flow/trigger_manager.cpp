/*
 * Tracks whether the footprint is inside this corner and colours the bay and the arrow to match.
 * Each corner sets only its own EnterTrigger and reads the flags of the whole bay through Coll1 to
 * Coll4. The corner whose entry completes the set paints both green and calls CheckParking on
 * parkmanager.
 */
#include "flow/trigger_manager.h"

#include <memory>
#include <string>

namespace {
constexpr const char* kArrowTag = "Arrow";
constexpr const char* kFootprintTag = "Player";
constexpr const char* kInstanceSuffix = " (Instance)";

// The bay and the arrow change colour on their own: the first change gives the renderer a
// copy of its shared material, so other users of the material keep theirs and a reloaded
// scene starts from the material's own colour.
void Paint(const Ref<MeshRenderer>& renderer, const Color& color) {
    if (!renderer) return;
    std::shared_ptr<Material> material = renderer->material();
    if (!material) return;
    const std::string& name = material->name;
    const size_t suffix = std::char_traits<char>::length(kInstanceSuffix);
    // The suffix marks a material that was already copied, so "Bay" becomes "Bay (Instance)" once
    // and later paints reuse that copy. The size test comes first because the subtraction would
    // wrap around on a shorter name.
    if (name.size() < suffix || name.compare(name.size() - suffix, suffix, kInstanceSuffix) != 0) {
        auto own = std::make_shared<Material>(*material);
        own->name = name + kInstanceSuffix;
        renderer->set_material(own);
        material = own;
    }
    material->color = color;
}

const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void TriggerManager::Start() {
    if (auto arrow = GameObject::FindWithTag(kArrowTag)) Arrow = arrow->GetComponent<MeshRenderer>();
    Paint(Arrow, kBlack);
}

bool TriggerManager::AllCornersTaken() const {
    // An unset reference counts as a corner not taken, so the bay cannot turn green until all four
    // are linked.
    for (const auto* corner : {&Coll1, &Coll2, &Coll3, &Coll4}) {
        if (!*corner || !(*corner)->EnterTrigger) return false;
    }
    return true;
}

void TriggerManager::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kFootprintTag)) return;
    // The flag must be set before AllCornersTaken runs, since this corner can be one of the four
    // it reads.
    EnterTrigger = true;
    Paint(ParkRenderer, kRed);
    Paint(Arrow, kRed);
    if (!AllCornersTaken()) return;
    Paint(ParkRenderer, kGreen);
    Paint(Arrow, kGreen);
    if (parkmanager) parkmanager->CheckParking();
    else Debug::LogError("TriggerManager on \"" + gameObject().name + "\" has no parkmanager");
}

void TriggerManager::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(kFootprintTag)) return;
    EnterTrigger = false;
    // Leaving one corner resets both colours even while the other corners are still occupied; the
    // next entry paints them red or green again.
    Paint(ParkRenderer, kWhite);
    Paint(Arrow, kBlack);
}

void TriggerManager::Describe(TypeBuilder<TriggerManager>& t) {
    t.Field("EnterTrigger", &TriggerManager::EnterTrigger);
    t.Field("ParkRenderer", &TriggerManager::ParkRenderer);
    t.Field("Arrow", &TriggerManager::Arrow);
    t.Field("Coll1", &TriggerManager::Coll1);
    t.Field("Coll2", &TriggerManager::Coll2);
    t.Field("Coll3", &TriggerManager::Coll3);
    t.Field("Coll4", &TriggerManager::Coll4);
    t.Field("parkmanager", &TriggerManager::parkmanager);
}
