// The body paint and rim colour kept under the keys of the earlier save layout.
#include "appearance_fixture.h"
#include "garage/change_mterial.h"
#include "garage/rim_material.h"

namespace garage_test {
namespace {

// Paints the bodies and rims of a garage built in code through ChangeMterial and RimMaterial. Both
// take the car from the selected-car key in Prefs and keep, per car, a chosen index and a flag
// that has to be 2 for the choice to be shown. Saved values are applied when the garage opens, so
// a test writes them before Open; a later change of car reaches the appliers through idupdate or
// with the next choice. Materials are compared by pointer, not by name.
constexpr int kCars = 22;  // two past the twenty cars RimMaterial knows

class EarlierLayoutTest : public AppearanceTest {
protected:
    // Kept apart from SetUp so that a test can write its prefs first. Opening again points the two
    // appliers at the new scene, but rims is appended to, so it has to be cleared before a second
    // call.
    void Open() {
        Load([this] {
            auto carrier = std::make_shared<GameObject>("Cars");
            auto appliers = std::make_shared<GameObject>("EarlierLayout");
            paintApplier = Attach<ChangeMterial>(appliers);
            rimApplier = Attach<RimMaterial>(appliers);
            for (int i = 0; i < 13; ++i) paintApplier->bodyMaterial.push_back(MakeMaterial("Paint" + std::to_string(i)));
            for (int i = 0; i < 8; ++i) rimApplier->color.push_back(MakeMaterial("RimColour" + std::to_string(i)));
            // Gathers the twenty separately named lists into an array, so that the loop can reach
            // them by car: carmat[c] is the list numbered c + 1.
            std::vector<Ref<GameObject>>* carmat[RimMaterial::kCarsWithRims] = {
                &rimApplier->carmat1,  &rimApplier->carmat2,  &rimApplier->carmat3,  &rimApplier->carmat4,
                &rimApplier->carmat5,  &rimApplier->carmat6,  &rimApplier->carmat7,  &rimApplier->carmat8,
                &rimApplier->carmat9,  &rimApplier->carmat10, &rimApplier->carmat11, &rimApplier->carmat12,
                &rimApplier->carmat13, &rimApplier->carmat14, &rimApplier->carmat15, &rimApplier->carmat16,
                &rimApplier->carmat17, &rimApplier->carmat18, &rimApplier->carmat19, &rimApplier->carmat20};
            for (int c = 0; c < kCars; ++c) {
                auto car = Child(carrier, "Car" + std::to_string(c));
                auto body = Child(car, "Body");
                // The paint takes the first slot, which is the one BodyPaint reads back.
                Attach<MeshRenderer>(body)->materials = {stockPaint, trim};
                paintApplier->body.push_back(body->self());
                auto& carRims = rims.emplace_back();
                for (int w = 0; w < 4; ++w) {
                    auto rim = Child(car, "Rim" + std::to_string(w));
                    Attach<MeshRenderer>(rim)->materials = {stockRim};
                    carRims.push_back(rim->self());
                    // Cars 20 and 21 have rims but no list in the applier. The check also keeps
                    // the index inside carmat, which has twenty entries.
                    if (c < RimMaterial::kCarsWithRims) carmat[c]->push_back(rim->self());
                }
            }
            return Roots{carrier, appliers};
        });
    }
    std::shared_ptr<Material> BodyPaint(int car) const {
        return paintApplier->body[static_cast<size_t>(car)]->GetComponent<MeshRenderer>()->material();
    }
    // The material on all four rims of the car, or null when they differ.
    std::shared_ptr<Material> RimPaint(int car) const {
        const auto& carRims = rims[static_cast<size_t>(car)];
        auto first = carRims[0]->GetComponent<MeshRenderer>()->material();
        for (const auto& rim : carRims) {
            // A null equals none of the fixture's materials, so a car painted on some of its
            // wheels only fails the caller's comparison.
            if (rim->GetComponent<MeshRenderer>()->material() != first) return nullptr;
        }
        return first;
    }

    std::shared_ptr<Material> stockPaint = MakeMaterial("StockPaint");
    std::shared_ptr<Material> trim = MakeMaterial("Trim");
    std::shared_ptr<Material> stockRim = MakeMaterial("StockRim");
    Ref<ChangeMterial> paintApplier;
    Ref<RimMaterial> rimApplier;
    std::vector<std::vector<Ref<GameObject>>> rims;
};

TEST_F(EarlierLayoutTest, OnCreationTheSavedChoiceIsShownOnlyWhenItsFlagIs2) {
    struct Case {
        const char* name;
        int car;
        int flag;
        bool shown;
    };
    const Case cases[] = {
        {"flag 2", 3, 2, true}, {"flag 3", 3, 3, false}, {"flag missing", 3, 0, false},
        // Rim colours stop at car 19; the body paint does not.
        {"car 20, flag 2", 20, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::LogSink::Instance().Clear();
        // Open appends to rims, so without this rims[3] would still point at the wheels of the
        // scene from the case before.
        rims.clear();
        SelectCar(c.car);
        Prefs::SetInt(saved_record::OldMaterialSaved(c.car), c.flag);
        Prefs::SetInt(saved_record::OldMaterial(c.car), 6);
        Prefs::SetInt(saved_record::OldRimColorSaved(c.car), c.flag);
        Prefs::SetInt(saved_record::OldRimColor(c.car), 4);
        Open();
        EXPECT_EQ(BodyPaint(c.car), c.shown ? paintApplier->bodyMaterial[6] : stockPaint);
        // For car 20 with flag 2 the body shows paint 6, but 20 is not below kCarsWithRims, so its
        // rims are expected in the stock material.
        const bool rimShown = c.shown && c.car < RimMaterial::kCarsWithRims;
        EXPECT_EQ(RimPaint(c.car), rimShown ? rimApplier->color[4] : stockRim);
        EXPECT_EQ(rimApplier->caridd, c.car);
        EXPECT_EQ(paintApplier->caridd, c.car);
        // The next car must stay as it was. For car 20 that is car 21, the last one built, so a
        // case with car 21 would read past both lists.
        EXPECT_EQ(RimPaint(c.car + 1), stockRim);
        EXPECT_EQ(BodyPaint(c.car + 1), stockPaint);
        Prefs::DeleteKey(saved_record::OldMaterialSaved(c.car));
        Prefs::DeleteKey(saved_record::OldRimColorSaved(c.car));
    }
}

TEST_F(EarlierLayoutTest, ChoosingSavesUnderTheEarlierKeysAndRimsFrom20OnAreOnlySaved) {
    Open();
    for (const int car : {5, 21}) {
        SCOPED_TRACE("car " + std::to_string(car));
        SelectCar(car);
        // No idupdate follows SelectCar here: both choosing calls have to find the car in Prefs
        // themselves. Car 21 gets its rim colour saved as car 5 does, although it has no rims to
        // paint.
        rimApplier->change_matreial(3);
        paintApplier->chandematerial(9);
        EXPECT_EQ(Prefs::GetInt(saved_record::OldRimColor(car)), 3);
        EXPECT_EQ(Prefs::GetInt(saved_record::OldRimColorSaved(car)), 2);
        EXPECT_EQ(Prefs::GetInt(saved_record::OldMaterial(car)), 9);
        EXPECT_EQ(Prefs::GetInt(saved_record::OldMaterialSaved(car)), 2);
        EXPECT_EQ(paintApplier->colorId, 9);
        EXPECT_EQ(BodyPaint(car), paintApplier->bodyMaterial[9]);
        EXPECT_EQ(RimPaint(car), car < 20 ? rimApplier->color[3] : stockRim);
    }
    // The keys of the other layout stay untouched.
    EXPECT_FALSE(Prefs::HasKey(saved_record::OldRimColorCopy(5)));
    EXPECT_FALSE(Prefs::HasKey(saved_record::CurrentColorTexture(5)));
}

TEST_F(EarlierLayoutTest, IdupdateFollowsTheSelectedCar) {
    Prefs::SetInt(saved_record::OldMaterialSaved(7), 2);
    Prefs::SetInt(saved_record::OldMaterial(7), 2);
    Prefs::SetInt(saved_record::OldRimColorSaved(7), 2);
    Prefs::SetInt(saved_record::OldRimColor(7), 1);
    // Car 7 is not selected yet, so its saved choice must not show on opening even though both
    // flags are 2.
    Open();
    EXPECT_EQ(BodyPaint(7), stockPaint);
    SelectCar(7);
    paintApplier->idupdate();
    rimApplier->idupdate();
    EXPECT_EQ(BodyPaint(7), paintApplier->bodyMaterial[2]);
    EXPECT_EQ(RimPaint(7), rimApplier->color[1]);
}

TEST_F(EarlierLayoutTest, IndexesWithoutAPaintOrColourAreLoggedAndNeitherShownNorSaved) {
    SelectCar(2);
    Prefs::SetInt(saved_record::OldMaterialSaved(2), 2);
    Prefs::SetInt(saved_record::OldMaterial(2), 40);
    Prefs::SetInt(saved_record::OldRimColorSaved(2), 2);
    Prefs::SetInt(saved_record::OldRimColor(2), 8);
    Open();
    EXPECT_EQ(LogLinesContaining("ChangeMterial.bodyMaterial has no entry for paint 40 (13 entries)"), 1);
    EXPECT_EQ(LogLinesContaining("RimMaterial.color has no entry for rim colour 8 (8 entries)"), 1);
    EXPECT_EQ(BodyPaint(2), stockPaint);
    EXPECT_EQ(RimPaint(2), stockRim);

    // Paint 13 is one past the last index, 12, and -1 lies below the first. A refused index leaves
    // the earlier record alone, so 40 and 8 are still there afterwards.
    paintApplier->chandematerial(13);
    rimApplier->change_matreial(-1);
    EXPECT_EQ(Prefs::GetInt(saved_record::OldMaterial(2)), 40);
    EXPECT_EQ(Prefs::GetInt(saved_record::OldRimColor(2)), 8);
    EXPECT_EQ(BodyPaint(2), stockPaint);
    EXPECT_EQ(RimPaint(2), stockRim);

    // Here the paint is real and the car is not: index 1 exists among the thirteen paints, but car
    // 22 has no body. Saving depends on the paint alone, so the choice is kept while the missing
    // body is logged.
    SelectCar(kCars);  // past the body list
    paintApplier->chandematerial(1);
    EXPECT_EQ(LogLinesContaining("ChangeMterial.body has no entry for car 22 (22 entries)"), 1);
    EXPECT_EQ(Prefs::GetInt(saved_record::OldMaterial(kCars)), 1) << "a real paint is still saved";
}

}  // namespace
}  // namespace garage_test
