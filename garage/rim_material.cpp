/*
 * Applies and saves one rim colour per car, kept as an index into the colour list. Creation and
 * idupdate go from the saved record to Paint, while change_matreial goes from a picked index to
 * Paint and then to the record. Both paths read the selected car afresh first.
 */
#include "garage/rim_material.h"

#include "flow/saved_record.h"
#include "garage/list_entry.h"

void RimMaterial::Awake() { idupdate(); }

void RimMaterial::idupdate() {
    caridd = Prefs::GetInt(saved_record::kSelectedCar);
    const int colour = Prefs::GetInt(saved_record::OldRimColor(caridd));
    // Index 0 is a valid colour, so this mark, not the number, tells whether a colour was saved.
    // Without it the rims keep the material they have.
    if (Prefs::GetInt(saved_record::OldRimColorSaved(caridd)) != saved_record::kYes) return;
    Paint(caridd, colour);
}

void RimMaterial::change_matreial(int colerId) {
    caridd = Prefs::GetInt(saved_record::kSelectedCar);
    // An index with no colour behind it is not saved either: it would fail on every start.
    if (!garage::ListEntry(color, colerId, "RimMaterial.color", "rim colour")) return;
    Paint(caridd, colerId);
    // The index is written before the mark that idupdate tests, so the mark does not stand without
    // its colour.
    Prefs::SetInt(saved_record::OldRimColor(caridd), colerId);
    Prefs::SetInt(saved_record::OldRimColorSaved(caridd), saved_record::kYes);
}

void RimMaterial::Paint(int car, int colour) {
    // Guards the table below, which has one row per car; car 20, for example, leaves here without
    // a log line.
    if (car < 0 || car >= kCarsWithRims) return;
    const auto* material = garage::ListEntry(color, colour, "RimMaterial.color", "rim colour");
    if (material == nullptr) return;
    const std::vector<Ref<GameObject>>* rims[kCarsWithRims] = {
        &carmat1,  &carmat2,  &carmat3,  &carmat4,  &carmat5,  &carmat6,  &carmat7,  &carmat8,  &carmat9,  &carmat10,
        &carmat11, &carmat12, &carmat13, &carmat14, &carmat15, &carmat16, &carmat17, &carmat18, &carmat19, &carmat20};
    // Row 0 is carmat1 and row 19 is carmat20, which is why the log line adds 1. A bad entry is
    // logged and the remaining rims are still painted.
    for (const auto& rim : *rims[car]) {
        const auto renderer = rim ? rim->GetComponent<Renderer>() : Ref<Renderer>();
        if (renderer) renderer->set_material(*material);
        else Debug::LogError("RimMaterial.carmat" + std::to_string(car + 1) + " holds an entry without a renderer");
    }
}

void RimMaterial::Describe(TypeBuilder<RimMaterial>& t) {
    t.Field("carmat1", &RimMaterial::carmat1);
    t.Field("carmat2", &RimMaterial::carmat2);
    t.Field("carmat3", &RimMaterial::carmat3);
    t.Field("carmat4", &RimMaterial::carmat4);
    t.Field("carmat5", &RimMaterial::carmat5);
    t.Field("carmat6", &RimMaterial::carmat6);
    t.Field("carmat7", &RimMaterial::carmat7);
    t.Field("carmat8", &RimMaterial::carmat8);
    t.Field("carmat9", &RimMaterial::carmat9);
    t.Field("carmat10", &RimMaterial::carmat10);
    t.Field("carmat11", &RimMaterial::carmat11);
    t.Field("carmat12", &RimMaterial::carmat12);
    t.Field("carmat13", &RimMaterial::carmat13);
    t.Field("carmat14", &RimMaterial::carmat14);
    t.Field("carmat15", &RimMaterial::carmat15);
    t.Field("carmat16", &RimMaterial::carmat16);
    t.Field("carmat17", &RimMaterial::carmat17);
    t.Field("carmat18", &RimMaterial::carmat18);
    t.Field("carmat19", &RimMaterial::carmat19);
    t.Field("carmat20", &RimMaterial::carmat20);
    t.Field("color", &RimMaterial::color);
    t.Field("caridd", &RimMaterial::caridd);
    t.Op("idupdate", &RimMaterial::idupdate);
    t.Op("change_matreial", &RimMaterial::change_matreial);
}
