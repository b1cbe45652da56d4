/*
 * Paints the selected car's body from a list of paints and remembers the choice for each car.
 * idupdate restores a saved paint, while chandematerial applies and saves a new one. Both read the
 * selected car afresh, look the paint up with a bounds check and pass it to Paint.
 */
#include "garage/change_mterial.h"

#include "flow/saved_record.h"
#include "garage/list_entry.h"

void ChangeMterial::Awake() { idupdate(); }

void ChangeMterial::idupdate() {
    caridd = Prefs::GetInt(saved_record::kSelectedCar);
    // The separate flag is needed because 0 is a valid paint index and an absent index would read
    // as 0 too.
    if (Prefs::GetInt(saved_record::OldMaterialSaved(caridd)) != saved_record::kYes) return;
    const int saved = Prefs::GetInt(saved_record::OldMaterial(caridd));
    // A saved index beyond the list is logged by ListEntry, and the body keeps the material it
    // has.
    if (const auto* paint = garage::ListEntry(bodyMaterial, saved, "ChangeMterial.bodyMaterial", "paint")) {
        Paint(caridd, *paint);
    }
}

void ChangeMterial::chandematerial(int colorid) {
    caridd = Prefs::GetInt(saved_record::kSelectedCar);
    // An index with no paint behind it is not saved either: the shop would carry it over.
    const auto* paint = garage::ListEntry(bodyMaterial, colorid, "ChangeMterial.bodyMaterial", "paint");
    if (paint == nullptr) return;
    Paint(caridd, *paint);
    // Index and flag belong together: idupdate ignores the index unless the flag is set as well.
    Prefs::SetInt(saved_record::OldMaterial(caridd), colorid);
    Prefs::SetInt(saved_record::OldMaterialSaved(caridd), saved_record::kYes);
    colorId = colorid;
}

// The renderer on the body object itself, first material slot, as the earlier layout had it.
void ChangeMterial::Paint(int car, const std::shared_ptr<Material>& paint) {
    const auto* object = garage::ListEntry(body, car, "ChangeMterial.body", "car");
    if (object == nullptr) return;
    // A list entry can exist and still hold no object; the empty renderer brings that case to the
    // same log line as an object without one.
    const auto renderer = *object ? (*object)->GetComponent<Renderer>() : Ref<Renderer>();
    if (renderer) renderer->set_material(paint);
    else Debug::LogError("ChangeMterial.body has no object with a renderer for car " + std::to_string(car));
}

void ChangeMterial::Describe(TypeBuilder<ChangeMterial>& t) {
    t.Field("body", &ChangeMterial::body).Covers("car");
    t.Field("bodyMaterial", &ChangeMterial::bodyMaterial);
    t.Field("caridd", &ChangeMterial::caridd);
    t.Field("colorId", &ChangeMterial::colorId);
    t.Op("idupdate", &ChangeMterial::idupdate);
    t.Op("chandematerial", &ChangeMterial::chandematerial);
}
