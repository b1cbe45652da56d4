#pragma once
// The garage's tuning shop: eight item menus for the selected car. Tapping an item previews
// it on the car; an item the car owns is equipped at once, any other opens the buy panel.
// Ownership and the equipped item are saved per car (and item) in Prefs, the coins in
// SecurePrefs.
#include <memory>
#include <string>
#include <vector>

#include "flow/coin_manager.h"
#include "flow/menumanager.h"
#include "garage/axle_tuning.h"
#include "garage/car_bodies.h"
#include "flow/garage_menu_companions.h"
#include "garage/rim_input.h"
#include "garage/set_pelak.h"
#include "garage/spoiler_system.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "platform/vehicle.h"

class GarageAds_Manager;

class SportiManager : public Behaviour, public CarBodies, public TuningShopRefresh {
public:
    // Menu numbers, as the scene's menu buttons pass them.
    enum Menu { kColour = 0, kTexture = 1, kRims = 2, kRimColour = 3, kSuspension = 4, kCamber = 5, kSpoiler = 6, kPlate = 7 };
    // Entries of AudioSources the shop plays.
    static constexpr int kPaintSound = 2;
    static constexpr int kPartSound = 4;
    static constexpr int kPlateSound = 5;
    // The restore steps of CheckSportiItemsWithId, in the order the refresh runs them. They
    // are not the menu numbers: paint runs twice, one step restores nothing, so the spoiler
    // is step 7 and the plate step 8.
    enum RestoreStep {
        kRestorePaint = 0,
        kRestorePaintAgain = 1,
        kRestoreRims = 2,
        kRestoreRimColour = 3,
        kRestoreSuspension = 4,
        kRestoreCamber = 5,
        kRestoreNothing = 6,
        kRestoreSpoiler = 7,
        kRestorePlate = 8,
    };
    static constexpr int kRestoreSteps = kRestorePlate + 1;
    // Air-suspension panel operations (PenumaticManager) and its modes, as the installed
    // key holds them and as the garage's rewarded adverts number their rewards.
    enum AirPanel { kAirOpen = 0, kAirClose = 1, kAirRefresh = 2, kAirInstallPro = 3, kAirInstallSimple = 4 };
    static constexpr int kAirPro = 1;
    static constexpr int kAirSimple = 2;
    // Adverts that unlock each mode.
    static constexpr int kProAdverts = 2;
    static constexpr int kSimpleAdverts = 1;
    // Entries of PenumaticMenuColors.
    enum AirColour { kBorderNotInstalled = 0, kBorderInstalled = 1, kLabelWithoutAir = 2, kLabelWithAir = 3 };
    // What the refresh gives a car that has nothing saved.
    static constexpr float kDefaultHeight = 0.47f;
    static constexpr float kDefaultCamber = 1.0f;
    static constexpr int kDefaultRimColour = 7;
    static constexpr int kCarWithOwnRimColour = 25;
    static constexpr int kOwnRimColour = 5;

    int CarID = 0;
    int SportiBtnId = 0;
    std::vector<std::string> SportiMenu_Names;
    std::vector<Ref<GameObject>> UpgradeItems_menu;
    Ref<GameObject> Buyitem_Menu;
    Ref<GameObject> selectcar;
    Ref<GameObject> Upmenu;
    Ref<GameObject> ErrorObject;
    Ref<Text> ItemPrice_text;
    Ref<Text> ItemName_text;
    Ref<CoinManager> coinmanager;
    Ref<Menumanager> MenuManagerScript;
    std::vector<Ref<AudioSource>> AudioSources;

    int ColorAndTexture_Id = 0;
    std::vector<int> ColorAndTexture_Price;
    std::vector<int> DefaultMaterialIds;  // per car
    std::vector<std::shared_ptr<Material>> ColorAndTexture_Material;
    std::vector<Ref<GameObject>> Carbody;  // per car
    const std::vector<Ref<GameObject>>& CarBodyObjects() const override { return Carbody; }
    std::vector<Ref<GameObject>> ColorAndTtxtureBtn_LockItem;

    int RimId = 0;
    std::vector<Ref<RimInput>> RimsInput;  // per car
    std::vector<Ref<GameObject>> RimBtn_LockItem;
    std::vector<int> Rims_Price;

    int RimColorId = 0;
    std::vector<int> RimsColor_Price;
    std::vector<Ref<GameObject>> RimColorBtn_LockItem;
    std::vector<std::shared_ptr<Material>> RimsColorMaterial;

    bool SuspenIsLasted = false;
    int WheelSuspentionPrice = 0;
    Ref<Slider> FrontSuspentionSlider, RearSuspentionSlider;
    float LastFrontSuspention = 0.0f, LastRearSuspention = 0.0f;
    Ref<Slider> FrontCamberSlider, RearCamberSlider;

    int SpoilerID = 0;
    std::vector<int> SpoilerPrice;
    std::vector<Ref<GameObject>> SpoilerBtn_LockItem;
    Ref<SpoilerSystem> SpoilerManager;

    int PelakPrice = 0;
    Ref<SetPelak> PelakScriptManager;
    Ref<GarageAds_Manager> GarageAds_Script;  // rewarded adverts of the garage

    // The air-suspension panel, opened from the upgrade bar.
    Ref<GameObject> PenumaticManager_Menu;
    Ref<AudioSource> Penumatic_InstallSound;
    // Each mode's card border: its colour marks the installed mode.
    Ref<Image> Penumatic_ProModeBorder, Penumatic_SimpleModeBorder;
    std::vector<Color> PenumaticMenuColors;  // AirColour entries
    Ref<GameObject> Pro_Install_Btn, Pro_Installed_Btn;
    Ref<GameObject> Simple_Install_Btn, Simple_Installed_Btn;
    Ref<Text> Penumatic_Menu_IsInstalled;
    Ref<Text> ProAdsCount;  // adverts pro mode still needs
    Ref<GameObject> ProAdsCount_Obj, SimpleAdsCount_Obj;

    // The shop starts in line with the saved record.
    void Awake() override;

    void SportiMenuBtn(int BtnID);
    void ColorTextureBtnAction(int BtnID);
    void RimsBtnAction(int BtnID);
    void RimsColorBtnAction(int BtnID);
    void SpoilerBtnAction(int BtnID);
    void SportiBuyBtnAction();

    // Restarts the not-enough-coins notice and hides it a second later.
    void ShowError();
    Routine DisableError();

    // The menus' close buttons: back to the menu bar, with the equipped items put back.
    void CloseSportiMenu();

    // Brings the selected car and the shop in line with the saved record: equipped items
    // back on the car (which takes back an unbought preview), lock overlays, buy panel
    // hidden, coins shown. A family the car has nothing equipped of first gets every car's
    // defaults, and the refresh starts over inside itself.
    void CheckSportiItems() override;
    void CheckSportiItemsWithId(int MenuId);
    // Each writes its family's defaults for every car of the garage menu's list, carrying
    // over a choice the earlier save layout kept. Ownership already recorded stays.
    void SetDefualTColorToCars();
    void SetDefualTRimsToCars();
    void SetDefualTRimsColorToCars();
    void SetDefualTSpoilerToCars();

    // Suspension height and camber of Cars[CarID]: each applier sets its slider and puts
    // the slider's value (so clamped to its range) on the car.
    void OpenSuspentionMenu();
    void FrontWheelSuspention();
    void RearWheelSuspention();
    void ChangeForntSuspention(float Value);
    void ChangeRearSuspention(float Value);
    void ChnageFrontCamner();
    void ChnageRearCamber();
    void ChangeForntCamber(float Value);
    void ChangeRearCamber(float Value);
    void Slipingrigid(bool state);
    // The air-suspension panel: AirPanel operations. A mode is unlocked by rewarded adverts,
    // then installed (or swapped for the other unlocked mode) for nothing.
    void PenumaticManager(int ID);
    // One rewarded advert watched to its end for mode _ID, on the saved car.
    void SetPenumaticMode(int _ID);
    // Colours the installed label for the car; the garage menu calls it after a change of car.
    void Penumtic_InstallBtn(int car_ID) override;

    static void Describe(TypeBuilder<SportiManager>& t);

private:
    // One item family of the four tap-to-preview menus.
    struct Family {
        const char* name;
        const std::vector<int>& prices;
        int soundEntry;
        std::string (*equippedKey)(int car);
        std::string (*ownedKey)(int car, int item);
    };
    Family FamilyOf(int menu) const;
    // Shows the price and either equips an owned item or opens the buy panel.
    void Offer(const Family& family, int item);
    bool HasPrice(const Family& family, int item) const;
    void BuyItem(const Family& family, int item);
    void BuySuspension();
    void BuyPlate();
    // `what`: the item as the coin ledger names it.
    bool CanPay(int price, const std::string& what) const;
    void Pay(int price, const std::string& what) const;
    // A tap logs car 31's new paint by name; the refresh puts paints back quietly.
    void PaintBody(int item, bool logPaintName);
    void PaintEquippedRims(int colour);
    void Play(int entry) const;
    void ShowPrice(int price) const;
    // Air-suspension panel steps.
    void RefreshAirPanel();
    void InstallAir(int mode, const std::string& viewsKey, int advertsNeeded);
    // The garage's rewarded advert that counts toward the mode.
    void RequestAirAdvert(int mode);
    const Color* AirColourOf(AirColour entry) const;
    // Restore steps.
    void RestorePaint();
    void RestoreRims();
    void RestoreRimColour();
    void RestoreSuspension();
    void RestoreCamber();
    void RestoreSpoiler();
    void RestorePlate();
    // Writes a family's defaults and refreshes again, once per family within one outer
    // refresh: a selected car the writers cannot reach (outside the car list) would
    // otherwise start the refresh over without end.
    enum DefaultsFamily { kPaintDefaults = 1, kRimsDefaults = 2, kRimColourDefaults = 4, kSpoilerDefaults = 8 };
    void WriteDefaultsAndRefresh(DefaultsFamily family, void (SportiManager::*writer)(), const std::string& missingKey);
    // A saved item index, or the family's default when the index has nothing behind it
    // (one log line); -1 when neither is usable.
    int Restorable(const std::string& key, int count, const char* items, int fallback) const;
    int CarCount() const;
    int DefaultPaintOf(int car) const;
    int DefaultRimColourOf(int car) const;
    VehicleController* ControllerOf(int car) const;
    void SetHeight(float value, const Ref<Slider>& slider, garage::Axle axle);
    RimInput* RimsOf(int car) const;

    int refreshDepth_ = 0;
    // DefaultsFamily bits, within the outermost refresh.
    int defaultsWritten_ = 0;
    int missingLogged_ = 0;
};
