// The shop's refresh: a fresh record's defaults for every car, the earlier layout's choices
// carried over, ownership kept, lock overlays, and saved indexes that point past a list.
#include <string>
#include <vector>

#include "shop_fixture.h"

namespace garage_test {
namespace {

using TuningRestoreTest = SportiManagerTest;

// When the selected car lacks a family's equipped key, the refresh writes that family's defaults
// for the whole car list and runs itself again. The nested run finds that key and goes on to the
// next family. Paint, rims, rim colour and spoiler are all missing at first, which makes 1 + 4 = 5
// runs.
TEST_F(TuningRestoreTest, AFreshRecordsFirstRefreshGivesEveryCarItsDefaultsInFourNestedLevels) {
    Open();  // the shop's first refresh, on car 0
    // Every nested refresh restores the camber once: the outer one and four nested ones.
    EXPECT_EQ(LogLinesContaining("Camber Checked"), 5);
    EXPECT_EQ(LogLinesContaining("Suspen Check car: 0"), 5);

    EXPECT_EQ(BodyMaterials(0)[0], paints[0]);
    EXPECT_EQ(ShownRims(0), (std::vector{0, 0, 0, 0}));
    EXPECT_EQ(RimPaint(0, 0), rimColours[7]);
    EXPECT_EQ(Heights(0), (std::array{0.47f, 0.47f, 0.47f, 0.47f}));
    EXPECT_FLOAT_EQ(controllers[0]->frontCamber, 1.0f);
    EXPECT_FLOAT_EQ(controllers[0]->rearCamber, 1.0f);
    EXPECT_TRUE(plateEditor->IsDefult);
    EXPECT_FALSE(buyPanel->activeSelf());
    // For height and camber a missing key is a normal state meaning "use the default", so the
    // refresh applies 0.47 and 1 without writing them.
    EXPECT_FALSE(Prefs::HasKey(saved_record::SuspensionBought(0))) << "no height is bought";
    EXPECT_FALSE(Prefs::HasKey(saved_record::FrontCamber(0))) << "the default camber is not saved";

    // Car 0 is the one car tuned so far, yet the whole list has its keys, because the writers do
    // not stop at the selected car.
    for (int car = 0; car < kCars; ++car) {
        SCOPED_TRACE("car " + std::to_string(car));
        // The expected paint alternates: even cars get 0 and odd cars get 1, so car 25 starts with
        // paint 1. It is also the one car whose rim colour is 5 instead of 7.
        const int paint = car % 2;
        const int rimColour = car == 25 ? 5 : 7;
        EXPECT_EQ(Prefs::GetInt(saved_record::CurrentColorTexture(car)), paint);
        EXPECT_EQ(Prefs::GetInt(saved_record::ColorTextureOwned(car, paint)), saved_record::kYes);
        EXPECT_EQ(Prefs::GetInt(saved_record::Rims(car)), 0);
        EXPECT_EQ(Prefs::GetInt(saved_record::RimsOwned(car, 0)), saved_record::kYes);
        EXPECT_EQ(Prefs::GetInt(saved_record::RimsColor(car)), rimColour);
        EXPECT_EQ(Prefs::GetInt(saved_record::RimsColorOwned(car, rimColour)), saved_record::kYes);
        EXPECT_EQ(Prefs::GetInt(saved_record::Spoiler(car)), 0);
        EXPECT_EQ(Prefs::GetInt(saved_record::SpoilerOwned(car, 0)), saved_record::kYes);
    }
    // Two further rim keys are marked as owned along with the defaults. The loop above checks item
    // 0 alone, so they are spelled out here.
    EXPECT_EQ(Prefs::GetInt("Rims_ID_Buyed2912"), saved_record::kYes);
    EXPECT_EQ(Prefs::GetInt("Rims_ID_Buyed286"), saved_record::kYes);
    // The lock overlays follow ownership: car 0 owns paint 0, rim set 0, colour 7, spoiler 0.
    EXPECT_EQ(Shown(colourLocks), (std::vector<bool>{false, true, true, true, true, true, true, true, true, true, true, true, true}));
    // True means the lock is shown and the item is not owned. Each list therefore has a single
    // false, at the index of car 0's default.
    EXPECT_EQ(Shown(rimLocks), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Shown(rimColourLocks), (std::vector<bool>{true, true, true, true, true, true, true, false}));
    EXPECT_EQ(Shown(spoilerLocks), (std::vector<bool>{false, true, true, true, true, true, true, true, true, true, true}));

    runtime::LogSink::Instance().Clear();
    // All the keys exist by now, so the refresh runs once. The overlays are worked out again for
    // the new car: the open rim colour moves from 7 to 5.
    Tune(25);
    EXPECT_EQ(LogLinesContaining("Camber Checked"), 1) << "nothing left to default";
    EXPECT_EQ(RimPaint(25, 0), rimColours[5]);
    EXPECT_EQ(BodyMaterials(25)[0], paints[1]);
    EXPECT_EQ(Shown(rimColourLocks), (std::vector<bool>{true, true, true, true, true, false, true, true}));
}

TEST_F(TuningRestoreTest, EarlierLayoutChoicesAreCarriedOverOwnedAndEquipped) {
    // The old keys have to be in place before the first refresh, since that is when the choices of
    // all cars are converted, not just those of the selected car 0.
    Open([] {
        Prefs::SetInt(saved_record::OldMaterialSaved(3), 2);
        Prefs::SetInt(saved_record::OldMaterial(3), 4);
        Prefs::SetInt(saved_record::OldMaterialSaved(5), 3);  // only 2 means saved
        Prefs::SetInt(saved_record::OldMaterial(5), 6);
        Prefs::SetInt(saved_record::OldRims(3), 2);  // used whenever the key exists
        Prefs::SetInt(saved_record::OldRimColorCopy(3), 2);
        Prefs::SetInt(saved_record::OldRimColor(3), 2);
        Prefs::SetInt(saved_record::OldRimColorCopy(25), 2);  // never on car 25
        Prefs::SetInt(saved_record::OldRimColor(25), 2);
        Prefs::SetInt(saved_record::OldSpoilerCopy(3), 2);
        Prefs::SetInt(saved_record::OldSpoiler(3), 9);
    });
    EXPECT_EQ(Prefs::GetInt(saved_record::CurrentColorTexture(3)), 4);
    EXPECT_EQ(Prefs::GetInt(saved_record::ColorTextureOwned(3, 1)), saved_record::kYes) << "the default stays owned";
    EXPECT_EQ(Prefs::GetInt(saved_record::ColorTextureOwned(3, 4)), saved_record::kYes);
    // The flag is 3, not 2, so paint 6 is ignored: car 5 gets its default, 5 % 2 = 1, and does not
    // come to own 6.
    EXPECT_EQ(Prefs::GetInt(saved_record::CurrentColorTexture(5)), 1);
    EXPECT_FALSE(Prefs::HasKey(saved_record::ColorTextureOwned(5, 6)));
    EXPECT_EQ(Prefs::GetInt(saved_record::Rims(3)), 2);
    EXPECT_EQ(Prefs::GetInt(saved_record::RimsOwned(3, 2)), saved_record::kYes);
    EXPECT_EQ(Prefs::GetInt(saved_record::RimsColor(3)), 2);
    EXPECT_EQ(Prefs::GetInt(saved_record::RimsColorOwned(3, 7)), saved_record::kYes);
    // Car 25 has the same old rim colour keys as car 3 but keeps its special default 5, and colour
    // 2 is not given to it.
    EXPECT_EQ(Prefs::GetInt(saved_record::RimsColor(25)), 5);
    EXPECT_FALSE(Prefs::HasKey(saved_record::RimsColorOwned(25, 2)));
    EXPECT_EQ(Prefs::GetInt(saved_record::Spoiler(3)), 9);
    EXPECT_EQ(Prefs::GetInt(saved_record::SpoilerOwned(3, 9)), saved_record::kYes);

    // The conversion has written the keys; tuning car 3 is what puts the items on its model. Set 2
    // shows three rims on this car, where set 0 shows four.
    Tune(3);
    EXPECT_EQ(BodyMaterials(3)[0], paints[4]);
    EXPECT_EQ(ShownRims(3), (std::vector{2, 2, 2}));
    EXPECT_EQ(RimPaint(3, 2), rimColours[2]);
    EXPECT_FALSE(colourLocks[4]->activeSelf());
}

TEST_F(TuningRestoreTest, AnEarlierHeightBecomesABoughtOneClampedByItsSliderAndTheOldKeyGoes) {
    Open([] {
        Prefs::SetFloat(saved_record::OldFrontSuspension(0), 0.3f);
        Prefs::SetFloat(saved_record::OldRearSuspension(0), 1.5f);  // past the slider's 0.9
        Prefs::SetFloat(saved_record::OldFrontSuspension(7), 0.6f);
    });
    // The old heights pass through the sliders on their way into the record, so 0.3 stays as it is
    // and 1.5 becomes 0.9.
    EXPECT_EQ(Prefs::GetInt(saved_record::SuspensionBought(0)), saved_record::kYes);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(saved_record::FrontSuspension(0)), 0.3f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(saved_record::RearSuspension(0)), 0.9f);
    // With the old keys gone, a later refresh has nothing to convert again and cannot overwrite a
    // height bought since.
    EXPECT_FALSE(Prefs::HasKey(saved_record::OldFrontSuspension(0)));
    EXPECT_FALSE(Prefs::HasKey(saved_record::OldRearSuspension(0)));
    EXPECT_EQ(Heights(0), (std::array{0.3f, 0.3f, 0.9f, 0.9f}));
    // Unlike paint and rims, a height is converted for the selected car alone, so car 7's old key
    // outlives the first refresh.
    EXPECT_TRUE(Prefs::HasKey(saved_record::OldFrontSuspension(7))) << "carried over when car 7 is tuned";
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 0) << "free of charge";

    Tune(7);
    EXPECT_FALSE(Prefs::HasKey(saved_record::OldFrontSuspension(7)));
    EXPECT_FLOAT_EQ(Prefs::GetFloat(saved_record::FrontSuspension(7)), 0.6f);
    EXPECT_EQ(Heights(7), (std::array{0.6f, 0.6f, 0.1f, 0.1f})) << "a rear height never saved reads 0: the slider lifts it";
}

TEST_F(TuningRestoreTest, DefaultsWrittenAgainResetWhatIsEquippedButKeepWhatIsOwned) {
    Open();
    // Car 4 owns and wears items other than its defaults. It is never selected in this test, which
    // shows what happens to cars the player is not looking at.
    Prefs::SetInt(saved_record::ColorTextureOwned(4, 9), saved_record::kYes);
    Prefs::SetInt(saved_record::CurrentColorTexture(4), 9);
    Prefs::SetInt(saved_record::RimsOwned(4, 2), saved_record::kYes);
    Prefs::SetInt(saved_record::Rims(4), 2);
    // A car that has nothing equipped of a family, as a car added to the list later has.
    Prefs::DeleteKey(saved_record::CurrentColorTexture(6));
    Prefs::DeleteKey(saved_record::Rims(6));
    // Car 6's two missing keys make the writers run for the whole list, so car 4 falls back from
    // paint 9 and rim set 2 to 0 and 0. Its ownership keys survive, and the items can be equipped
    // again.
    Tune(6);
    EXPECT_EQ(Prefs::GetInt(saved_record::CurrentColorTexture(4)), 0);
    EXPECT_EQ(Prefs::GetInt(saved_record::Rims(4)), 0);
    EXPECT_EQ(Prefs::GetInt(saved_record::ColorTextureOwned(4, 9)), saved_record::kYes);
    EXPECT_EQ(Prefs::GetInt(saved_record::RimsOwned(4, 2)), saved_record::kYes);
    EXPECT_EQ(Prefs::GetInt(saved_record::RimsColor(4)), 7) << "a family with its key left alone";
}

TEST_F(TuningRestoreTest, APreviewThatIsNotBoughtGoesAtTheNextRefresh) {
    Open();
    Tune(2);
    shop->ColorTextureBtnAction(5);
    shop->RimsBtnAction(1);
    // An assertion that stops the test: without a visible preview, the checks after the refresh
    // would pass for no reason.
    ASSERT_EQ(BodyMaterials(2)[0], paints[5]);
    shop->CheckSportiItems();
    EXPECT_EQ(BodyMaterials(2)[0], paints[0]);
    EXPECT_EQ(ShownRims(2), (std::vector{0, 0, 0, 0}));
}

// A hand-edited record or a shortened list: the car shows the family's default item, one
// log line says so, and the saved value stays as the player left it.
TEST_F(TuningRestoreTest, SavedIndexesPastTheirListsShowTheDefaultItemWithOneLogLine) {
    Open();
    // Written after Open, so the keys exist and no defaults are written over them. The cases cover
    // both ends: 40 and 9 lie past their lists, -2 lies below zero.
    Prefs::SetInt(saved_record::CurrentColorTexture(3), 40);
    Prefs::SetInt(saved_record::Rims(3), 9);
    Prefs::SetInt(saved_record::RimsColor(3), -2);
    runtime::LogSink::Instance().Clear();
    Tune(3);
    // Colour restores twice (steps 0 and 1).
    EXPECT_EQ(LogLinesContaining("Saved \"CurrentColorTexture_ID3\" 40 is outside the 13 colour/texture items of car 3; "
                                 "the car shows item 1"),
              2);
    EXPECT_EQ(LogLinesContaining("Saved \"Rims_ID3\" 9 is outside the 3 rim sets of car 3"), 1);
    EXPECT_EQ(LogLinesContaining("Saved \"RimsColor_ID3\" -2 is outside the 8 rim colours of car 3"), 1);
    // The fallback is the car's own default, not simply item 0: car 3 is odd, so it shows paint 1,
    // while its rims fall back to set 0 in colour 7.
    EXPECT_EQ(BodyMaterials(3)[0], paints[1]);
    EXPECT_EQ(ShownRims(3), (std::vector{0, 0, 0, 0}));
    EXPECT_EQ(RimPaint(3, 0), rimColours[7]);
    EXPECT_EQ(Prefs::GetInt(saved_record::CurrentColorTexture(3)), 40);
    EXPECT_EQ(Prefs::GetInt(saved_record::Rims(3)), 9);
}

// The writers cover cars 0 to 31, so for car 40 each key is still missing after they have run.
// Refreshing again on every missing key would never end; instead a family tries once, logs one
// line and lets the refresh go on.
TEST_F(TuningRestoreTest, ASelectedCarTheWritersCannotReachEndsTheRefreshInsteadOfNesting) {
    Open();
    runtime::LogSink::Instance().Clear();
    Tune(40);  // past the 32-car list: the writers never write its keys
    EXPECT_EQ(LogLinesContaining("\"CurrentColorTexture_ID40\" is still missing after every car's defaults were written"), 1);
    EXPECT_EQ(LogLinesContaining("is still missing after every car's defaults were written"), 4) << "one a family";
    EXPECT_EQ(LogLinesContaining("Camber Checked"), 5) << "each family nests once, never more";
    EXPECT_FALSE(Prefs::HasKey(saved_record::CurrentColorTexture(40)));
}

}  // namespace
}  // namespace garage_test
