// The tuning shop: menus, previews, instant equip of owned items, purchases by menu, the
// not-enough-coins notice and the plate that is not sold without coins.
#include "garage/sporti_manager.h"

#include <array>
#include <string>
#include <vector>

#include "platform/secure_prefs.h"
#include "shop_fixture.h"
#include "support/source_tree.h"
#include "tests/app/torvel_process.h"

namespace garage_test {
namespace {

// One row per tap-to-preview menu: how the item is tapped, what it costs and where it goes.
struct FamilyCase {
    int menu;
    // A pointer to the shop's own button method, so that one loop can tap items in all of these
    // menus.
    void (SportiManager::*tap)(int);
    int item;
    int price;
    // A function of the car that gives the key under which the equipped item is saved; owned gives
    // the key for a car and an item.
    Key equipped;
    ItemKey owned;
    // The index in AudioSources that should play when the item is bought or equipped.
    int sound;
};
// The prices repeat what the fixture computes, such as 100 + 10 * 4 = 140 for colour 4 and 200 +
// 100 * 7 = 900 for spoiler 7. Menus 0 and 1 share a method and keys, so their rows use different
// items; otherwise the second would find its item already owned. Suspension, camber and plate have
// no item to tap and get tests of their own.
const FamilyCase kFamilies[] = {
    {0, &SportiManager::ColorTextureBtnAction, 4, 140, &saved_record::CurrentColorTexture, &saved_record::ColorTextureOwned, 2},
    {1, &SportiManager::ColorTextureBtnAction, 11, 210, &saved_record::CurrentColorTexture, &saved_record::ColorTextureOwned, 2},
    {2, &SportiManager::RimsBtnAction, 2, 600, &saved_record::Rims, &saved_record::RimsOwned, 4},
    {3, &SportiManager::RimsColorBtnAction, 1, 70, &saved_record::RimsColor, &saved_record::RimsColorOwned, 2},
    {6, &SportiManager::SpoilerBtnAction, 7, 900, &saved_record::Spoiler, &saved_record::SpoilerOwned, 4},
};

TEST_F(SportiManagerTest, APurchaseTakesExactlyThePriceAndRecordsTheItemOwnedAndEquipped) {
    Open();
    Tune(5);
    for (const auto& c : kFamilies) {
        SCOPED_TRACE("menu " + std::to_string(c.menu));
        SetCoins(c.price);  // exactly enough leaves nothing
        // The menu comes first because the buy button takes no argument: what it sells follows
        // from the open menu and the item tapped last in it.
        shop->SportiMenuBtn(c.menu);
        ((*shop).*c.tap)(c.item);
        EXPECT_EQ(price->text, std::to_string(c.price));
        EXPECT_TRUE(buyPanel->activeSelf());
        // Silences whatever the menu and the tap may have started, so that the sound found
        // afterwards belongs to the purchase.
        Hush();
        shop->SportiBuyBtnAction();
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(Prefs::GetInt(c.equipped(5)), c.item);
        EXPECT_EQ(Prefs::GetInt(c.owned(5, c.item)), saved_record::kYes);
        EXPECT_EQ(Playing(), std::vector<int>{c.sound});
        EXPECT_FALSE(buyPanel->activeSelf()) << "the refresh hides the buy panel";
        EXPECT_FALSE(notice->activeSelf());
    }
}

TEST_F(SportiManagerTest, TooFewCoinsShowsTheNoticeAndChangesNothing) {
    Open();
    Tune(5);
    for (const auto& c : kFamilies) {
        SCOPED_TRACE("menu " + std::to_string(c.menu));
        // One coin short, the closest a refused purchase can come to a valid one.
        SetCoins(c.price - 1);
        // No frames run between the rows, so the notice of the previous row would still be up and
        // hide a failure.
        notice->SetActive(false);
        // Read before the tap, so the comparison below covers the preview as well as the refused
        // purchase.
        const int equipped = Prefs::GetInt(c.equipped(5));
        shop->SportiMenuBtn(c.menu);
        ((*shop).*c.tap)(c.item);
        Hush();
        shop->SportiBuyBtnAction();
        EXPECT_EQ(Coins(), c.price - 1);
        EXPECT_EQ(Prefs::GetInt(c.equipped(5)), equipped);
        // Asks for the key itself and not for a value, so even a "not owned" entry written by a
        // refused purchase would fail.
        EXPECT_FALSE(Prefs::HasKey(c.owned(5, c.item)));
        EXPECT_TRUE(Playing().empty());
        EXPECT_TRUE(notice->activeSelf());
        EXPECT_TRUE(buyPanel->activeSelf()) << "the buy panel stays for another try";
    }
}

TEST_F(SportiManagerTest, AnOwnedItemIsEquippedAtOnceForFreeAndAnUnownedOneOnlyOffered) {
    Open();
    Tune(5);
    // Less than the cheapest item in the table, 70, so an item equipped below cannot have been
    // bought by accident.
    SetCoins(50);
    for (const auto& c : kFamilies) {
        SCOPED_TRACE("menu " + std::to_string(c.menu));
        shop->SportiMenuBtn(c.menu);
        ((*shop).*c.tap)(c.item);
        EXPECT_TRUE(buyPanel->activeSelf());
        EXPECT_NE(Prefs::GetInt(c.equipped(5)), c.item) << "a preview is not equipped";

        // Ownership is written straight into the record, which tests the tap without going through
        // a purchase.
        Prefs::SetInt(c.owned(5, c.item), saved_record::kYes);
        // Made visible again so that finding it hidden below is certain to be the work of the
        // second tap.
        buyPanel->SetActive(true);
        Hush();
        ((*shop).*c.tap)(c.item);
        EXPECT_FALSE(buyPanel->activeSelf());
        EXPECT_EQ(Prefs::GetInt(c.equipped(5)), c.item);
        EXPECT_EQ(Playing(), std::vector<int>{c.sound});
        EXPECT_EQ(Coins(), 50);
    }
    // Only exactly 2 means owned.
    Prefs::SetInt(saved_record::RimsOwned(5, 1), 3);
    // Item 1 is marked with 3 and not 2, so the tap only offers it, and set 2, equipped in the
    // loop above, stays equipped.
    shop->RimsBtnAction(1);
    EXPECT_TRUE(buyPanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt(saved_record::Rims(5)), 2);
}

TEST_F(SportiManagerTest, OwnershipOfCarOneItemTwelveIsOwnershipOfCarElevenItemTwo) {
    Open();
    Tune(1);
    // Exactly the price of item 12: 100 + 10 * 12.
    SetCoins(220);
    shop->SportiMenuBtn(1);
    // Written one after the other, car 1 and item 12 give 112, and so do car 11 and item 2. That
    // is how the two come to share a record.
    shop->ColorTextureBtnAction(12);
    shop->SportiBuyBtnAction();
    // Proves that the purchase went through; without it, the second half would say nothing about
    // sharing.
    ASSERT_EQ(Coins(), 0);

    Tune(11);
    shop->SportiMenuBtn(0);
    // No coins are left, so the item can be equipped only because it counts as owned.
    shop->ColorTextureBtnAction(2);
    EXPECT_FALSE(buyPanel->activeSelf()) << "car 11 owns item 2 through the shared key";
    EXPECT_EQ(Prefs::GetInt(saved_record::CurrentColorTexture(11)), 2);
    EXPECT_EQ(BodyMaterials(11)[0], paints[2]);
}

TEST_F(SportiManagerTest, CarThirtyOneTakesThePaintInItsNinthMaterialOnly) {
    Open();
    Tune(31);
    // Drops what the start and the refresh logged, so that the single Paint3 line counted below
    // comes from this tap.
    runtime::LogSink::Instance().Clear();
    shop->ColorTextureBtnAction(3);
    const auto materials = BodyMaterials(31);
    // Has to hold before index 8 is read below.
    ASSERT_EQ(materials.size(), 9u);
    for (size_t m = 0; m < 8; ++m) EXPECT_EQ(materials[m], trim) << "material " << m;
    EXPECT_EQ(materials[8], paints[3]);
    EXPECT_EQ(LogLinesContaining("Paint3"), 1);

    // The ordinary case for contrast: car 30 takes the paint in its first material and keeps its
    // trim in the second.
    Tune(30);
    shop->ColorTextureBtnAction(3);
    EXPECT_EQ(BodyMaterials(30), (std::vector{paints[3], trim}));
}

TEST_F(SportiManagerTest, RimPreviewShowsOneSetAndRimColourPaintsTheEquippedSet) {
    Open();
    Tune(4);
    // Saved behind the shop's back, so that three sets differ: 0 was shown at the start, 1 is
    // equipped and 2 is about to be previewed. The colour can then be traced to one of them.
    Prefs::SetInt(saved_record::Rims(4), 1);
    shop->RimsBtnAction(2);
    EXPECT_EQ(ShownRims(4), (std::vector{2, 2, 2}));
    EXPECT_EQ(ShownRims(3), (std::vector{0, 0, 0, 0})) << "other cars keep their rims";

    // Goes to set 1, the saved one, although set 2 is the one on show.
    shop->RimsColorBtnAction(1);
    // Set 0 keeps the default colour the first refresh gave it; set 2 was never painted.
    const std::shared_ptr<Material> expected[kRimSets] = {rimColours[7], rimColours[1], trim};
    for (int r = 0; r < kRimSets; ++r) {
        for (const auto& rim : rimObjects[4][static_cast<size_t>(r)]) {
            EXPECT_EQ(FirstMaterialBelow(rim), expected[r]) << "set " << r;
        }
    }
}

TEST_F(SportiManagerTest, ItemIndexesOutsideTheListsAreLoggedAndChangeNothing) {
    Open();
    Tune(2);
    SetCoins(100000);
    runtime::LogSink::Instance().Clear();
    shop->SportiMenuBtn(2);
    // The sets are 0 to 2, so this index is one past the end; the -1 below is just before the
    // start.
    shop->RimsBtnAction(kRimSets);
    shop->SportiMenuBtn(3);
    shop->RimsColorBtnAction(-1);
    // One line per rejected tap.
    EXPECT_EQ(LogLinesContaining("has no entry"), 2);
    EXPECT_EQ(ShownRims(2), (std::vector{0, 0, 0, 0}));
    EXPECT_FALSE(buyPanel->activeSelf());
    shop->SportiBuyBtnAction();  // the remembered rim colour is still item 0
    EXPECT_EQ(Prefs::GetInt(saved_record::RimsColorOwned(2, 0)), saved_record::kYes);

    // A saved car past the shop's lists: the preview is skipped, the offer still made.
    Tune(40);
    // The shop has bodies for cars 0 to 31, so car 40 has none to paint.
    shop->ColorTextureBtnAction(1);
    EXPECT_TRUE(buyPanel->activeSelf());
    // At least one and not exactly one, because the refresh in Tune runs for car 40 too and may
    // log the same line.
    EXPECT_GE(LogLinesContaining("SportiManager.Carbody has no entry for car 40"), 1);
}

TEST_F(SportiManagerTest, OpeningAMenuShowsOnlyItsPanelAndThePlateAndSuspensionMenusTheirPrices) {
    Open();
    for (int menu = 0; menu < 8; ++menu) {
        SCOPED_TRACE("menu " + std::to_string(menu));
        // A price that no item has, so a menu that leaves the text alone can be told from one that
        // writes it.
        price->text = "7";
        upmenu->SetActive(true);
        selectcar->SetActive(true);
        // The three objects are shown before each menu opens, so that finding them hidden proves
        // that this call hid them.
        buyPanel->SetActive(true);
        shop->SportiMenuBtn(menu);
        for (int m = 0; m < 8; ++m) EXPECT_EQ(menus[static_cast<size_t>(m)]->activeSelf(), m == menu);
        EXPECT_FALSE(upmenu->activeSelf());
        EXPECT_FALSE(selectcar->activeSelf());
        // The plate has no item to tap, so its menu offers it at once; for the other menus the
        // panel waits for a tap. Suspension writes its price of 800 but leaves the panel hidden.
        EXPECT_EQ(buyPanel->activeSelf(), menu == SportiManager::kPlate);
        EXPECT_EQ(title->text, shop->SportiMenu_Names[static_cast<size_t>(menu)]);
        const char* shown = menu == SportiManager::kPlate ? "1000" : menu == SportiManager::kSuspension ? "800" : "7";
        EXPECT_EQ(price->text, shown) << "the buy panel keeps the price of the item tapped last";
    }
    shop->CloseSportiMenu();
    for (const auto& menu : menus) EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(upmenu->activeSelf());
    EXPECT_TRUE(selectcar->activeSelf());
}

TEST_F(SportiManagerTest, SuspensionIsChargedEachTimeWithTheSlidersHeightsAndCamberSellsNothing) {
    Open();
    Tune(6);
    // Enough for two purchases at 800 with 100 left over, so the third has to be refused.
    SetCoins(1700);
    shop->SportiMenuBtn(4);
    front->set_value(0.3f);
    rear->set_value(0.7f);
    shop->SportiBuyBtnAction();
    // Buying again overwrites the saved heights: front goes from 0.3 to 0.5, while rear is saved
    // again as 0.7.
    front->set_value(0.5f);
    shop->SportiBuyBtnAction();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Prefs::GetInt(saved_record::SuspensionBought(6)), saved_record::kYes);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(saved_record::FrontSuspension(6)), 0.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(saved_record::RearSuspension(6)), 0.7f);
    EXPECT_TRUE(Playing().empty());

    // A suspension already bought is not free: with 100 coins against 800 the shop shows the
    // notice.
    shop->SportiBuyBtnAction();
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(Coins(), 100);

    // Cleared by hand because no frames run here; otherwise the last check would see the notice of
    // the refused suspension.
    notice->SetActive(false);
    shop->SportiMenuBtn(5);
    shop->SportiBuyBtnAction();
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(buyPanel->activeSelf());
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(SportiManagerTest, ThePlateIsSoldOnlyWithEnoughCoinsAndTooFewDoesNothingAtAll) {
    Open();
    Tune(7);
    // One coin below the plate's price of 1000.
    SetCoins(999);
    shop->SportiMenuBtn(SportiManager::kPlate);
    Hush();
    shop->SportiBuyBtnAction();
    EXPECT_EQ(Coins(), 999);
    // Unlike the other menus, a plate that cannot be paid for brings no notice, and the menu and
    // the buy panel stay open.
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(Prefs::HasKey(saved_record::PlateCustom(7)));
    EXPECT_TRUE(menus[7]->activeSelf());
    EXPECT_TRUE(buyPanel->activeSelf());
    EXPECT_FALSE(upmenu->activeSelf());
    EXPECT_TRUE(Playing().empty());

    SetCoins(1000);
    // The menu is not opened again: the refused try left it open, so the same button works once
    // there are enough coins.
    shop->SportiBuyBtnAction();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Prefs::GetInt(saved_record::PlateCustom(7)), saved_record::kYes);
    EXPECT_EQ(Playing(), std::vector<int>{SportiManager::kPlateSound});
    // A sale closes the shop menu as CloseSportiMenu does, which brings the upper menu and the car
    // selection back.
    EXPECT_FALSE(menus[7]->activeSelf());
    EXPECT_FALSE(buyPanel->activeSelf());
    EXPECT_TRUE(upmenu->activeSelf());
    EXPECT_TRUE(selectcar->activeSelf());
}

TEST_F(SportiManagerTest, TheNoticeHidesAfterASecondAndAnEarlierSequenceHidesALaterNotice) {
    Open();
    shop->ShowError();
    Frames(57);  // 0.95 s
    EXPECT_TRUE(notice->activeSelf());
    // Brings the total to 62 frames, about 1.03 s, just past the full second.
    Frames(5);
    EXPECT_FALSE(notice->activeSelf());

    shop->ShowError();
    Frames(36);  // 0.6 s: shown again, with its own full second to come
    shop->ShowError();
    EXPECT_TRUE(notice->activeSelf());
    // 36 + 27 = 63 frames since the first call, but only 27, or 0.45 s, since the second.
    Frames(27);  // 1.05 s after the first: its sequence hides the second notice early
    EXPECT_FALSE(notice->activeSelf());
    notice->SetActive(true);  // as if shown by hand: the second sequence still hides it
    // 27 + 36 = 63 frames, or 1.05 s, since the second call. A new call does not cancel the
    // earlier sequence, so each one hides the notice in its own time.
    Frames(36);
    EXPECT_FALSE(notice->activeSelf());
}

// The shipped garage through its controls: a refused and an exact rim purchase, the menu's
// close button, and a plate that is not sold without coins, then sold.
TEST(ShippedShop, PlaysThroughItsControls) {
    const std::string content = testing_support::kContentDir.string();
    testing_support::TempFolder scratch;
    // The script runs in the real program against the shipped scene. Prices in braces are read
    // from the shop itself, so changing a price in the content does not break the test. A rim
    // purchase is first refused, and the 1.1 seconds outlast the notice's one second; the second
    // press then buys the same rim without another tap. The plate is tried with 1 coin, which has
    // to leave the coins, the record and the panels alone, and then with its exact price.
    const std::string script = scratch.Write("shop.txt", R"(
prefs set int sporti 3
load Garage
frames 1
press /Canvas/UpgradePanel/RimsButton
expect visible /Canvas/RimsMenu true
expect visible /Canvas/UpgradePanel false
expect text /Canvas/ShopTitle "ﮓﻨﯾﺭ"
press /Canvas/RimsMenu/Item3
expect visible /Canvas/ShopBuyPanel true
expect text /Canvas/ShopBuyPanel/Price "{SportiManager.Rims_Price[3]}"
expect active /Cars/Car0/Shell/Wheels/WheelFL/Rim3 true
expect active /Cars/Car0/Shell/Wheels/WheelFL/Rim0 false
press /Canvas/ShopBuyPanel/BuyButton
expect visible /Canvas/NotEnoughCoins true
seconds 1.1
expect visible /Canvas/NotEnoughCoins false
secure set SSke {SportiManager.Rims_Price[3]}
press /Canvas/ShopBuyPanel/BuyButton
expect secure SSke == 0
expect prefs int Rims_ID0 == 3
expect prefs int Rims_ID_Buyed03 == 2
expect text /Canvas/CoinDisplay "0"
expect /TuningShop/Sounds/PartSound#AudioSource.isPlaying == true
expect visible /Canvas/ShopBuyPanel false
press /Canvas/RimsMenu/CloseButton
expect visible /Canvas/UpgradePanel true
expect visible /Canvas/RimsMenu false
press /Canvas/UpgradePanel/PlateButton
expect visible /Canvas/PlatePanel true
expect text /Canvas/ShopBuyPanel/Price "{SportiManager.PelakPrice}"
secure set SSke 1
press /Canvas/ShopBuyPanel/BuyButton
expect secure SSke == 1
expect visible /Canvas/NotEnoughCoins false
expect visible /Canvas/PlatePanel true
expect visible /Canvas/ShopBuyPanel true
expect prefs has isDefult0 false
secure set SSke {SportiManager.PelakPrice}
press /Canvas/ShopBuyPanel/BuyButton
expect secure SSke == 0
expect prefs int isDefult0 == 2
expect visible /Canvas/PlatePanel false
expect visible /Canvas/UpgradePanel true
)");
    const auto outcome = app_test::RunTorvel("run '" + script + "' --content '" + content + "'", scratch.path());
    // Adds the program's output to a failure, since the exit code alone does not say which step of
    // the script went wrong.
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

}  // namespace
}  // namespace garage_test
