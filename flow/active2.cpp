/*
 * Applies the saved choices once, on waking: a car chosen later shows only after the next Awake.
 */
#include "flow/active2.h"

#include "flow/saved_record.h"

void Active2::Awake() {
    // Only the value kYes3 switches fuel off.
    if (Fuelll) Fuelll->enabled = Prefs::GetInt(saved_record::kFuelOff) != saved_record::kYes3;
    const int chosen = Prefs::GetInt(saved_record::kFiveCarChoice);
    const auto models = Models();
    // Any other value leaves the models as the scene has them.
    if (chosen < 0 || chosen >= static_cast<int>(models.size())) return;
    for (size_t i = 0; i < models.size(); ++i) models[i]->SetActive(static_cast<int>(i) == chosen);
}

// The order is the saved id: 0 shows pride and 4 shows L90, so reordering changes what existing
// choices mean.
std::vector<Ref<GameObject>> Active2::Models() const { return {pride, xantia, Pegu405, samand, L90}; }

void Active2::Describe(TypeBuilder<Active2>& t) {
    t.Field("pride", &Active2::pride);
    t.Field("xantia", &Active2::xantia);
    t.Field("Pegu405", &Active2::Pegu405);
    t.Field("samand", &Active2::samand);
    t.Field("L90", &Active2::L90);
    t.Field("Fuelll", &Active2::Fuelll);
}
