/*
 * Shows one of a car's spoiler positions and paints all of them with the first material of the
 * car's body. Both operations re-read the selected car and use PositionsOf to turn lists kept by
 * position into the set of objects for that car. Painting also gets the body from the tuning shop
 * through BodyOf. The car without spoilers leaves before any look-up, so it causes no log lines
 * about missing entries.
 */
#include "garage/spoiler_system.h"

#include "flow/saved_record.h"
#include "garage/car_bodies.h"
#include "garage/list_entry.h"

namespace {
// Name p must belong to list p in PositionsOf, or the log would blame the wrong list. Position 0
// is defult and position 10 is sp10.
const char* const kListNames[SpoilerSystem::kPositions] = {
    "SpoilerSystem.defult", "SpoilerSystem.sp1", "SpoilerSystem.sp2", "SpoilerSystem.sp3",
    "SpoilerSystem.sp4",    "SpoilerSystem.sp5", "SpoilerSystem.sp6", "SpoilerSystem.sp7",
    "SpoilerSystem.sp8",    "SpoilerSystem.sp9", "SpoilerSystem.sp10"};
}  // namespace

void SpoilerSystem::idupdate() { CarID = Prefs::GetInt(saved_record::kSelectedCar); }

void SpoilerSystem::SetSpoiler(int index) {
    idupdate();
    // An index outside the positions changes nothing, so the spoiler shown before stays.
    if (CarID == kCarWithoutSpoilers || index < 0 || index >= kPositions) return;
    const auto positions = PositionsOf(CarID);
    if (!positions) return;
    for (int p = 0; p < kPositions; ++p) {
        // One pass both shows and hides: index 3 turns sp3 on and the other positions off, and
        // index 0 leaves just defult on. Empty positions are skipped.
        if (const auto& object = (*positions)[static_cast<size_t>(p)]) object->SetActive(p == index);
    }
}

void SpoilerSystem::UpdateSpoilerMaterial() {
    idupdate();
    if (CarID == kCarWithoutSpoilers) return;
    const auto positions = PositionsOf(CarID);
    const Ref<GameObject> body = BodyOf(CarID);
    // Both look-ups have run by now, so one call logs problems with the spoiler lists and with the
    // body.
    if (!positions || !body) return;
    // The first material of the body: its paint on every car but 31, whose first is its
    // trim, so car 31's spoilers stay the trim's colour whatever the body is painted.
    const auto bodyRenderer = body->GetComponent<Renderer>();
    std::shared_ptr<Material> paint;
    if (bodyRenderer) {
        const auto materials = bodyRenderer->sharedMaterials();
        if (!materials.empty()) paint = materials.front();
    }
    if (!paint) {
        Debug::LogError("SpoilerSystem: the body \"" + body->name + "\" of car " + std::to_string(CarID) +
                        " has no renderer with a material to paint its spoilers with");
        return;
    }
    // Hidden positions are painted as well, so SetSpoiler can show another one later without a
    // repaint.
    for (int p = 0; p < kPositions; ++p) {
        const auto& object = (*positions)[static_cast<size_t>(p)];
        if (!object) continue;
        if (const auto renderer = object->GetComponentInChildren<Renderer>(true)) renderer->set_material(paint);
        else Debug::LogError(std::string(kListNames[p]) + ": \"" + object->name + "\" has no renderer to paint");
    }
}

std::optional<SpoilerSystem::Positions> SpoilerSystem::PositionsOf(int car) const {
    const std::vector<Ref<GameObject>>* lists[kPositions] = {&defult, &sp1, &sp2, &sp3, &sp4, &sp5,
                                                             &sp6,    &sp7, &sp8, &sp9, &sp10};
    Positions found;
    for (int p = 0; p < kPositions; ++p) {
        const auto* entry = garage::ListEntry(*lists[p], car, kListNames[p], "car");
        // A list too short for the car gives up the whole car, whereas an empty entry is logged
        // and passed on empty for the callers to skip.
        if (!entry) return std::nullopt;
        if (!*entry) Debug::LogError(std::string(kListNames[p]) + " has no object for car " + std::to_string(car));
        found[static_cast<size_t>(p)] = *entry;
    }
    return found;
}

// Whichever shop the scene names, as long as it holds the cars' bodies.
Ref<GameObject> SpoilerSystem::BodyOf(int car) const {
    Behaviour* shop = SportiManagerScript.get();
    if (shop == nullptr) {
        Debug::LogError("SpoilerSystem has no tuning shop (SportiManagerScript) to give car " + std::to_string(car) +
                        "'s body paint");
        return {};
    }
    // The field holds a plain Behaviour, so the cast finds out whether that component also
    // provides the bodies; it gives nullptr if not.
    const auto* bodies = dynamic_cast<const CarBodies*>(shop);
    if (bodies == nullptr) {
        Debug::LogError("SpoilerSystem: the tuning shop holds no list of the cars' body objects (Carbody)");
        return {};
    }
    const auto& list = bodies->CarBodyObjects();
    // The negative test must precede the cast to size_t. A list of 30 bodies serves cars 0 to 29.
    if (car < 0 || static_cast<size_t>(car) >= list.size()) {
        garage::LogMissingEntry("SportiManager.Carbody", "car", car, list.size());
        return {};
    }
    const Ref<GameObject>& body = list[static_cast<size_t>(car)];
    // An empty body is logged here and still returned; UpdateSpoilerMaterial tests for it and
    // stops before painting.
    if (!body) Debug::LogError("SportiManager.Carbody has no object for car " + std::to_string(car));
    return body;
}

void SpoilerSystem::Describe(TypeBuilder<SpoilerSystem>& t) {
    t.Field("defult", &SpoilerSystem::defult).Covers("car");
    t.Field("sp1", &SpoilerSystem::sp1).Covers("car");
    t.Field("sp2", &SpoilerSystem::sp2).Covers("car");
    t.Field("sp3", &SpoilerSystem::sp3).Covers("car");
    t.Field("sp4", &SpoilerSystem::sp4).Covers("car");
    t.Field("sp5", &SpoilerSystem::sp5).Covers("car");
    t.Field("sp6", &SpoilerSystem::sp6).Covers("car");
    t.Field("sp7", &SpoilerSystem::sp7).Covers("car");
    t.Field("sp8", &SpoilerSystem::sp8).Covers("car");
    t.Field("sp9", &SpoilerSystem::sp9).Covers("car");
    t.Field("sp10", &SpoilerSystem::sp10).Covers("car");
    t.Field("CarID", &SpoilerSystem::CarID);
    t.Field("SportiManagerScript", &SpoilerSystem::SportiManagerScript);
    t.Op("idupdate", &SpoilerSystem::idupdate);
    t.Op("SetSpoiler", &SpoilerSystem::SetSpoiler);
    t.Op("UpdateSpoilerMaterial", &SpoilerSystem::UpdateSpoilerMaterial);
}
