/*
 * Runs the tuning shop's menus, item taps and purchases for the car in CarID. Opening a menu
 * stores its number in SportiBtnId, and a tap stores the item number and previews the item on the
 * car. Offer then equips an owned item at once or opens the buy panel, whose button sells whatever
 * the stored menu and item numbers point to. A purchase tests the balance, takes the coins, writes
 * the record and ends in CheckSportiItems, which rebuilds the car from that record. The record
 * must therefore be written before the refresh, or the old item would come back.
 */
#include "garage/sporti_manager.h"

#include "driving/garage_ads_manager.h"
#include "flow/saved_record.h"
#include "garage/body_paint.h"
#include "garage/list_entry.h"
#include "platform/coin_ledger.h"
#include "platform/secure_prefs.h"

namespace {

// An unset reference is skipped, so a scene that lacks one of the panels still runs the rest of
// the step.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Only the exact value kYes counts as owned; any other stored number means the item is still for
// sale.
bool Owned(const std::string& key) { return Prefs::GetInt(key) == saved_record::kYes; }

}  // namespace

void SportiManager::Awake() { CheckSportiItems(); }

// All panels are hidden before one is shown, so two menus are never open together. A number with
// no panel leaves them all hidden, but it is still stored as the current menu.
void SportiManager::SportiMenuBtn(int BtnID) {
    SportiBtnId = BtnID;
    for (const auto& panel : UpgradeItems_menu) SetActive(panel, false);
    if (const auto* panel = garage::ListEntry(UpgradeItems_menu, BtnID, "SportiManager.UpgradeItems_menu", "menu")) {
        SetActive(*panel, true);
    }
    SetActive(Upmenu, false);
    SetActive(selectcar, false);
    // Closes an offer left from the previous menu. The buy button goes by SportiBtnId, which has
    // just changed, so an open panel would now sell from a different family than the one whose
    // price it shows.
    SetActive(Buyitem_Menu, false);
    if (const auto* name = garage::ListEntry(SportiMenu_Names, BtnID, "SportiManager.SportiMenu_Names", "menu")) {
        if (ItemName_text) ItemName_text->text = *name;
    }
    // The plate menu has no item to tap and nothing to own beforehand, so its buy panel opens
    // together with the menu, at one fixed price.
    if (BtnID == kPlate) {
        SetActive(Buyitem_Menu, true);
        ShowPrice(PelakPrice);
    } else if (BtnID == kSuspension) {
        // The buy panel a height slider brings up sells the height: it must not keep the
        // price of the item tapped last.
        ShowPrice(WheelSuspentionPrice);
        OpenSuspentionMenu();
    }
}

// Gathers what differs between the families, so that Offer and BuyItem can serve them all. The
// result refers to the shop's own price list instead of copying it, so it must not outlive the
// shop. Colour and texture share the default case, and so would a menu number without a case of
// its own.
SportiManager::Family SportiManager::FamilyOf(int menu) const {
    switch (menu) {
        case kRims:
            return {"SportiManager.Rims_Price", Rims_Price, kPartSound, &saved_record::Rims, &saved_record::RimsOwned};
        case kRimColour:
            return {"SportiManager.RimsColor_Price", RimsColor_Price, kPaintSound, &saved_record::RimsColor,
                    &saved_record::RimsColorOwned};
        case kSpoiler:
            return {"SportiManager.SpoilerPrice", SpoilerPrice, kPartSound, &saved_record::Spoiler,
                    &saved_record::SpoilerOwned};
        default:
            return {"SportiManager.ColorAndTexture_Price", ColorAndTexture_Price, kPaintSound,
                    &saved_record::CurrentColorTexture, &saved_record::ColorTextureOwned};
    }
}

// The price list decides which item numbers exist. Callers index that list without a further
// check, so this test has to come first.
bool SportiManager::HasPrice(const Family& family, int item) const {
    return garage::ListEntry(family.prices, item, family.name, "item") != nullptr;
}

// Colours and textures are one family with one run of item numbers, so both menus use this tap.
// The body is painted before the spoilers, because they take their paint from the body.
void SportiManager::ColorTextureBtnAction(int BtnID) {
    const Family family = FamilyOf(kColour);
    if (!HasPrice(family, BtnID)) return;
    // Stored only after the price test, so a number outside the list leaves the earlier choice,
    // and what the buy button would sell, unchanged.
    ColorAndTexture_Id = BtnID;
    PaintBody(BtnID, true);
    ShowPrice(ColorAndTexture_Price[static_cast<size_t>(BtnID)]);
    if (SpoilerManager) SpoilerManager->UpdateSpoilerMaterial();
    Offer(family, BtnID);
}

void SportiManager::RimsBtnAction(int BtnID) {
    const Family family = FamilyOf(kRims);
    if (!HasPrice(family, BtnID)) return;
    RimId = BtnID;
    // This changes only the rims on show. The saved set stays as it was until Offer finds the
    // tapped one owned or BuyItem sells it.
    if (RimInput* rims = RimsOf(CarID)) rims->ShowSet(BtnID);
    ShowPrice(Rims_Price[static_cast<size_t>(BtnID)]);
    Offer(family, BtnID);
}

// Rim colours are owned per car, not per rim set: the ownership key takes the car and the colour
// only.
void SportiManager::RimsColorBtnAction(int BtnID) {
    const Family family = FamilyOf(kRimColour);
    if (!HasPrice(family, BtnID)) return;
    RimColorId = BtnID;
    ShowPrice(RimsColor_Price[static_cast<size_t>(BtnID)]);
    PaintEquippedRims(BtnID);
    Offer(family, BtnID);
}

void SportiManager::SpoilerBtnAction(int BtnID) {
    const Family family = FamilyOf(kSpoiler);
    if (!HasPrice(family, BtnID)) return;
    SpoilerID = BtnID;
    if (SpoilerManager) {
        // Position 0 is the stock part, so it passes through the same price and ownership steps as
        // the shop's ten.
        SpoilerManager->SetSpoiler(BtnID);
        SpoilerManager->UpdateSpoilerMaterial();
    }
    ShowPrice(SpoilerPrice[static_cast<size_t>(BtnID)]);
    Offer(family, BtnID);
}

// Expects the caller to have previewed the item already, which is why equipping needs no refresh.
// For an item not owned nothing is saved, so the next refresh can take the preview back.
void SportiManager::Offer(const Family& family, int item) {
    // The key holds both car and item: a spoiler bought for car 3 is still for sale on car 4.
    const std::string owned = family.ownedKey(CarID, item);
    if (!Owned(owned)) {
        SetActive(Buyitem_Menu, true);
        return;
    }
    // Owned already: equipped at once, free, and without the buy panel.
    SetActive(Buyitem_Menu, false);
    Play(family.soundEntry);
    Prefs::SetInt(family.equippedKey(CarID), item);
    Prefs::SetInt(owned, saved_record::kYes);
}

// Puts a paint on the body without touching the record, so it serves previews and restores alike.
// A missing material, body or renderer ends it with the car's paint unchanged.
void SportiManager::PaintBody(int item, bool logPaintName) {
    const auto* material = garage::ListEntry(ColorAndTexture_Material, item, "SportiManager.ColorAndTexture_Material", "item");
    const auto* body = garage::ListEntry(Carbody, CarID, "SportiManager.Carbody", "car");
    if (material == nullptr || body == nullptr) return;
    if (!*body) {
        Debug::LogError("SportiManager.Carbody has no object for car " + std::to_string(CarID));
        return;
    }
    const auto renderer = (*body)->GetComponent<Renderer>();
    if (!renderer) {
        Debug::LogError("SportiManager: the body \"" + (*body)->name + "\" of car " + std::to_string(CarID) + " has no renderer");
        return;
    }
    // Every other car takes its paint through set_material; this one carries it in a later slot of
    // its material list, where only that slot may change.
    if (CarID != garage::kCarWithLatePaint) {
        renderer->set_material(*material);
        return;
    }
    // This is a local copy of the list. The car changes only when the whole list is handed back
    // below, with the other slots as they were.
    auto materials = renderer->sharedMaterials();
    // Slot 9 needs at least ten materials: with nine, 9 <= 9 holds and the paint is refused before
    // the list is indexed out of range.
    if (materials.size() <= garage::kLatePaintSlot) {
        Debug::LogError("SportiManager: the body of car 31 has " + std::to_string(materials.size()) +
                        " materials, none in its paint slot 9");
        return;
    }
    materials[garage::kLatePaintSlot] = *material;
    renderer->set_sharedMaterials(materials);
    if (logPaintName) Debug::Log(materials[garage::kLatePaintSlot] ? materials[garage::kLatePaintSlot]->name : std::string());
}

// The equipped set, not the one on show: a previewed set that is not bought goes back at
// the next refresh, and its paint would go with it.
void SportiManager::PaintEquippedRims(int colour) {
    const auto* material = garage::ListEntry(RimsColorMaterial, colour, "SportiManager.RimsColorMaterial", "rim colour");
    RimInput* rims = RimsOf(CarID);
    if (material == nullptr || rims == nullptr) return;
    // With set 2 equipped and set 4 on show as a preview, the colour goes on set 2.
    rims->PaintSet(Prefs::GetInt(saved_record::Rims(CarID)), *material);
}

// Looks up a car's rim sets and logs an empty entry by car number. Callers must test the pointer,
// since a car outside the list gives null.
RimInput* SportiManager::RimsOf(int car) const {
    const auto* rims = garage::ListEntry(RimsInput, car, "SportiManager.RimsInput", "car");
    if (rims == nullptr) return nullptr;
    if (!*rims) Debug::LogError("SportiManager.RimsInput has no rim sets for car " + std::to_string(car));
    return rims->get();
}

// The button passes no item: the sale follows from the menu opened last and the item last tapped
// in that family. The item numbers are kept when menus change, so each family remembers its own.
void SportiManager::SportiBuyBtnAction() {
    switch (SportiBtnId) {
        case kColour:
        case kTexture: BuyItem(FamilyOf(kColour), ColorAndTexture_Id); break;
        case kRims: BuyItem(FamilyOf(kRims), RimId); break;
        case kRimColour: BuyItem(FamilyOf(kRimColour), RimColorId); break;
        case kSpoiler: BuyItem(FamilyOf(kSpoiler), SpoilerID); break;
        case kSuspension: BuySuspension(); break;
        case kPlate: BuyPlate(); break;
        default: break;  // camber is free and saved as its sliders move
    }
}

// Tests come first and writes last: a bad item number or too few coins leaves both the coins and
// the record untouched.
void SportiManager::BuyItem(const Family& family, int item) {
    if (!HasPrice(family, item)) return;
    const int price = family.prices[static_cast<size_t>(item)];
    // The ledger text is the equipped key and the item number, so an entry shows the car, the
    // family and the item together.
    const std::string what = family.equippedKey(CarID) + " = " + std::to_string(item);
    if (!CanPay(price, what)) {
        ShowError();
        return;
    }
    Pay(price, what);
    Prefs::SetInt(family.equippedKey(CarID), item);
    Prefs::SetInt(family.ownedKey(CarID, item), saved_record::kYes);
    Play(family.soundEntry);
    // Must follow both writes. The refresh puts the equipped item back on the car, so run earlier
    // it would replace the item just bought with the previous one.
    CheckSportiItems();
}

// Sells the heights the sliders stand at now, not a numbered item. Front and rear go together for
// one price, and each later change of height is a new purchase.
void SportiManager::BuySuspension() {
    const std::string what = saved_record::SuspensionBought(CarID);
    if (!CanPay(WheelSuspentionPrice, what)) {
        ShowError();
        return;
    }
    // Tested before Pay, so no coins are taken when there are no heights to save.
    if (!FrontSuspentionSlider || !RearSuspentionSlider) {
        Debug::LogError("SportiManager has no suspension sliders to read the heights from; nothing is sold");
        return;
    }
    Pay(WheelSuspentionPrice, what);
    Prefs::SetInt(saved_record::SuspensionBought(CarID), saved_record::kYes);
    Prefs::SetFloat(saved_record::FrontSuspension(CarID), FrontSuspentionSlider->value());
    Prefs::SetFloat(saved_record::RearSuspension(CarID), RearSuspentionSlider->value());
    CheckSportiItems();
}

// Too few coins for the plate shows no notice: the editor stays open as it was.
void SportiManager::BuyPlate() {
    const std::string what = "plate of car " + std::to_string(CarID);
    if (!CanPay(PelakPrice, what)) return;
    Pay(PelakPrice, what);
    if (PelakScriptManager) PelakScriptManager->SavePelak();
    else Debug::LogError("SportiManager has no plate editor (PelakScriptManager) to save the plate with");
    Play(kPlateSound);
    // The plate is the one purchase that also leaves its menu: its panel closes and the menu bar
    // and car selection return.
    if (const auto* panel = garage::ListEntry(UpgradeItems_menu, kPlate, "SportiManager.UpgradeItems_menu", "menu")) {
        SetActive(*panel, false);
    }
    SetActive(Buyitem_Menu, false);
    SetActive(selectcar, true);
    SetActive(Upmenu, true);
    CheckSportiItems();
}

// A balance equal to the price is enough. A refusal is also logged with the balance it would have
// led to: 300 coins against a price of 500 is recorded as 300 and -200.
bool SportiManager::CanPay(int price, const std::string& what) const {
    const int coins = SecurePrefs::GetInt(saved_record::kCoins);
    if (coins >= price) return true;
    // Has to be a named local: it is not passed to the ledger call, so it must stay alive while
    // that call runs.
    LedgerSource source("SportiBuy", what);
    CoinLedger::Refused(saved_record::kCoins, coins, coins - price);
    return false;
}

// The balance is read again here, not carried from the test, so it is the stored one.
void SportiManager::Pay(int price, const std::string& what) const {
    // Takes the price without testing it, so CanPay must have returned true first or the balance
    // could go below zero. With 500 coins and a price of 300, 200 is stored, and the coin display
    // is updated after that.
    LedgerSource source("SportiBuy", what);
    SecurePrefs::SetInt(saved_record::kCoins, SecurePrefs::GetInt(saved_record::kCoins) - price);
    if (coinmanager) coinmanager->UpdateCoin();
}

// A sound with no source behind it is skipped, so a purchase or an equip goes through silently.
void SportiManager::Play(int entry) const {
    const auto* source = garage::ListEntry(AudioSources, entry, "SportiManager.AudioSources", "sound");
    if (source != nullptr && *source) (*source)->Play();
}

void SportiManager::ShowPrice(int price) const {
    if (ItemPrice_text) ItemPrice_text->text = std::to_string(price);
}

void SportiManager::ShowError() {
    // Without a notice object there is nothing to hide later, so no timed sequence is started.
    if (!ErrorObject) return;
    // Off and on again, so that the notice's appearance starts over.
    ErrorObject->SetActive(false);
    ErrorObject->SetActive(true);
    StartCoroutine(DisableError());
}

// Each notice starts its own sequence, so an earlier one may hide a later notice early.
Routine SportiManager::DisableError() {
    co_await Wait(1.0f);
    // Tested again after the wait, because the notice may have been removed or hidden during that
    // second.
    if (ErrorObject && ErrorObject->activeSelf()) ErrorObject->SetActive(false);
}

void SportiManager::CloseSportiMenu() {
    for (const auto& panel : UpgradeItems_menu) SetActive(panel, false);
    SetActive(Buyitem_Menu, false);
    SetActive(Upmenu, true);
    SetActive(selectcar, true);
    if (ItemName_text) ItemName_text->text.clear();
    // Comes last and takes back a preview that was not bought: the equipped keys still name the
    // old items.
    CheckSportiItems();
}

// Registers the fields and operations under their names. The strings repeat the members' spelling,
// odd ones included, so a member and its string should be renamed together, along with whatever
// refers to that name.
void SportiManager::Describe(TypeBuilder<SportiManager>& t) {
    t.Field("CarID", &SportiManager::CarID);
    t.Field("SportiBtnId", &SportiManager::SportiBtnId);
    t.Field("SportiMenu_Names", &SportiManager::SportiMenu_Names).Covers("shop menu").Shown();
    t.Field("UpgradeItems_menu", &SportiManager::UpgradeItems_menu).Counts("shop menu");
    t.Field("Buyitem_Menu", &SportiManager::Buyitem_Menu);
    t.Field("selectcar", &SportiManager::selectcar);
    t.Field("Upmenu", &SportiManager::Upmenu);
    t.Field("ErrorObject", &SportiManager::ErrorObject);
    t.Field("ItemPrice_text", &SportiManager::ItemPrice_text);
    t.Field("ItemName_text", &SportiManager::ItemName_text);
    t.Field("coinmanager", &SportiManager::coinmanager);
    t.Field("MenuManagerScript", &SportiManager::MenuManagerScript);
    t.Field("AudioSources", &SportiManager::AudioSources);
    t.Field("ColorAndTexture_Id", &SportiManager::ColorAndTexture_Id);
    // Lists with the same label are read with the same index: item 5 has its price in entry 5 here
    // and its material in entry 5 of ColorAndTexture_Material. Items must be added or removed in
    // both.
    t.Field("ColorAndTexture_Price", &SportiManager::ColorAndTexture_Price).Covers("colour/texture item");
    t.Field("DefaultMaterialIds", &SportiManager::DefaultMaterialIds).Covers("car");
    t.Field("ColorAndTexture_Material", &SportiManager::ColorAndTexture_Material).Counts("colour/texture item");
    // Indexed by CarID, as RimsInput is, so the car order must be the same in both lists.
    t.Field("Carbody", &SportiManager::Carbody).Covers("car");
    t.Field("ColorAndTtxtureBtn_LockItem", &SportiManager::ColorAndTtxtureBtn_LockItem).Covers("colour/texture item");
    t.Field("RimId", &SportiManager::RimId);
    t.Field("RimsInput", &SportiManager::RimsInput).Covers("car");
    t.Field("RimBtn_LockItem", &SportiManager::RimBtn_LockItem).Covers("rim set");
    t.Field("Rims_Price", &SportiManager::Rims_Price).Counts("rim set");
    t.Field("RimColorId", &SportiManager::RimColorId);
    t.Field("RimsColor_Price", &SportiManager::RimsColor_Price).Covers("rim colour");
    t.Field("RimColorBtn_LockItem", &SportiManager::RimColorBtn_LockItem).Covers("rim colour");
    t.Field("RimsColorMaterial", &SportiManager::RimsColorMaterial).Counts("rim colour");
    t.Field("SuspenIsLasted", &SportiManager::SuspenIsLasted);
    t.Field("WheelSuspentionPrice", &SportiManager::WheelSuspentionPrice);
    t.Field("FrontSuspentionSlider", &SportiManager::FrontSuspentionSlider);
    t.Field("RearSuspentionSlider", &SportiManager::RearSuspentionSlider);
    t.Field("LastFrontSuspention", &SportiManager::LastFrontSuspention);
    t.Field("LastRearSuspention", &SportiManager::LastRearSuspention);
    t.Field("FrontCamberSlider", &SportiManager::FrontCamberSlider);
    t.Field("RearCamberSlider", &SportiManager::RearCamberSlider);
    t.Field("SpoilerID", &SportiManager::SpoilerID);
    t.Field("SpoilerPrice", &SportiManager::SpoilerPrice).Counts("spoiler");
    t.Field("SpoilerBtn_LockItem", &SportiManager::SpoilerBtn_LockItem).Covers("spoiler");
    t.Field("SpoilerManager", &SportiManager::SpoilerManager);
    t.Field("PelakPrice", &SportiManager::PelakPrice);
    t.Field("PelakScriptManager", &SportiManager::PelakScriptManager);
    t.Field("GarageAds_Script", &SportiManager::GarageAds_Script);
    t.Field("PenumaticManager_Menu", &SportiManager::PenumaticManager_Menu);
    t.Field("Penumatic_InstallSound", &SportiManager::Penumatic_InstallSound);
    t.Field("Penumatic_ProModeBorder", &SportiManager::Penumatic_ProModeBorder);
    t.Field("Penumatic_SimpleModeBorder", &SportiManager::Penumatic_SimpleModeBorder);
    t.Field("PenumaticMenuColors", &SportiManager::PenumaticMenuColors);
    t.Field("Pro_Install_Btn", &SportiManager::Pro_Install_Btn);
    t.Field("Pro_Installed_Btn", &SportiManager::Pro_Installed_Btn);
    t.Field("Simple_Install_Btn", &SportiManager::Simple_Install_Btn);
    t.Field("Simple_Installed_Btn", &SportiManager::Simple_Installed_Btn);
    t.Field("Penumatic_Menu_IsInstalled", &SportiManager::Penumatic_Menu_IsInstalled);
    // Shows kProAdverts minus the adverts watched: after one of two it reads 1. Simple mode has an
    // object to hide but no such text.
    t.Field("ProAdsCount", &SportiManager::ProAdsCount);
    t.Field("ProAdsCount_Obj", &SportiManager::ProAdsCount_Obj);
    t.Field("SimpleAdsCount_Obj", &SportiManager::SimpleAdsCount_Obj);
    t.Op("SportiMenuBtn", &SportiManager::SportiMenuBtn);
    t.Op("ColorTextureBtnAction", &SportiManager::ColorTextureBtnAction);
    t.Op("RimsBtnAction", &SportiManager::RimsBtnAction);
    t.Op("RimsColorBtnAction", &SportiManager::RimsColorBtnAction);
    t.Op("SpoilerBtnAction", &SportiManager::SpoilerBtnAction);
    // Takes no number, unlike the item taps, because it works from what those taps and the menu
    // button stored.
    t.Op("SportiBuyBtnAction", &SportiManager::SportiBuyBtnAction);
    // DisableError is not registered: ShowError starts it, and nothing else needs to call it by
    // name.
    t.Op("ShowError", &SportiManager::ShowError);
    t.Op("CloseSportiMenu", &SportiManager::CloseSportiMenu);
    t.Op("CheckSportiItems", &SportiManager::CheckSportiItems);
    t.Op("CheckSportiItemsWithId", &SportiManager::CheckSportiItemsWithId);
    t.Op("SetDefualTColorToCars", &SportiManager::SetDefualTColorToCars);
    t.Op("SetDefualTRimsToCars", &SportiManager::SetDefualTRimsToCars);
    t.Op("SetDefualTRimsColorToCars", &SportiManager::SetDefualTRimsColorToCars);
    t.Op("SetDefualTSpoilerToCars", &SportiManager::SetDefualTSpoilerToCars);
    t.Op("OpenSuspentionMenu", &SportiManager::OpenSuspentionMenu);
    t.Op("FrontWheelSuspention", &SportiManager::FrontWheelSuspention);
    t.Op("RearWheelSuspention", &SportiManager::RearWheelSuspention);
    t.Op("ChangeForntSuspention", &SportiManager::ChangeForntSuspention);
    t.Op("ChangeRearSuspention", &SportiManager::ChangeRearSuspention);
    t.Op("ChnageFrontCamner", &SportiManager::ChnageFrontCamner);
    t.Op("ChnageRearCamber", &SportiManager::ChnageRearCamber);
    t.Op("ChangeForntCamber", &SportiManager::ChangeForntCamber);
    t.Op("ChangeRearCamber", &SportiManager::ChangeRearCamber);
    t.Op("Slipingrigid", &SportiManager::Slipingrigid);
    t.Op("Penumtic_InstallBtn", &SportiManager::Penumtic_InstallBtn);
    // This number is a panel operation, while the one for SetPenumaticMode is a mode. So 1 closes
    // the panel here, but counts a watched advert for pro mode there.
    t.Op("PenumaticManager", &SportiManager::PenumaticManager);
    t.Op("SetPenumaticMode", &SportiManager::SetPenumaticMode);
}
