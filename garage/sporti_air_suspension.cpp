// The shop's air-suspension panel: rewarded adverts unlock a mode per car (two for pro, one
// for simple), and an unlocked mode is installed, or swapped for the other, for nothing.
// Counts and the installed mode only ever grow or change; nothing takes them away.
#include "driving/garage_ads_manager.h"
#include "flow/saved_record.h"
#include "garage/list_entry.h"
#include "garage/sporti_manager.h"

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void WriteZeroIfMissing(const std::string& key) {
    if (!Prefs::HasKey(key)) Prefs::SetInt(key, 0);
}

}  // namespace

void SportiManager::PenumaticManager(int ID) {
    switch (ID) {
        case kAirOpen:
            SetActive(PenumaticManager_Menu, true);
            SetActive(Buyitem_Menu, false);
            SetActive(Upmenu, false);
            SetActive(selectcar, false);
            RefreshAirPanel();
            break;
        case kAirClose:
            SetActive(PenumaticManager_Menu, false);
            SetActive(Upmenu, true);
            SetActive(selectcar, true);
            break;
        case kAirRefresh: RefreshAirPanel(); break;
        case kAirInstallPro: InstallAir(kAirPro, saved_record::ProAirSuspensionViews(CarID), kProAdverts); break;
        case kAirInstallSimple:
            InstallAir(kAirSimple, saved_record::SimpleAirSuspensionViews(CarID), kSimpleAdverts);
            break;
        default: break;
    }
}

void SportiManager::RefreshAirPanel() {
    const std::string proViews = saved_record::ProAirSuspensionViews(CarID);
    const std::string simpleViews = saved_record::SimpleAirSuspensionViews(CarID);
    WriteZeroIfMissing(proViews);
    WriteZeroIfMissing(simpleViews);

    const int installed = Prefs::GetInt(saved_record::AirSuspensionInstalled(CarID));
    const bool pro = installed == kAirPro;
    const bool simple = installed == kAirSimple;
    SetActive(Pro_Install_Btn, !pro);
    SetActive(Pro_Installed_Btn, pro);
    SetActive(Simple_Install_Btn, !simple);
    SetActive(Simple_Installed_Btn, simple);
    const Color* notInstalled = AirColourOf(kBorderNotInstalled);
    const Color* isInstalled = AirColourOf(kBorderInstalled);
    if (notInstalled != nullptr && isInstalled != nullptr) {
        if (Penumatic_ProModeBorder) Penumatic_ProModeBorder->color = pro ? *isInstalled : *notInstalled;
        if (Penumatic_SimpleModeBorder) Penumatic_SimpleModeBorder->color = simple ? *isInstalled : *notInstalled;
    }

    Penumtic_InstallBtn(CarID);
    if (ProAdsCount) ProAdsCount->text = std::to_string(kProAdverts - Prefs::GetInt(proViews));
    // Once hidden they stay hidden, for every car: nothing here shows them again.
    if (Prefs::GetInt(proViews) >= kProAdverts) SetActive(ProAdsCount_Obj, false);
    if (Prefs::GetInt(simpleViews) >= kSimpleAdverts) SetActive(SimpleAdsCount_Obj, false);
}

void SportiManager::InstallAir(int mode, const std::string& viewsKey, int advertsNeeded) {
    if (Prefs::GetInt(viewsKey) < advertsNeeded) {
        RequestAirAdvert(mode);
        return;
    }
    Prefs::SetInt(saved_record::AirSuspensionInstalled(CarID), mode);
    if (Penumatic_InstallSound) Penumatic_InstallSound->Play();
    RefreshAirPanel();
}

void SportiManager::SetPenumaticMode(int _ID) {
    const int car = Prefs::GetInt(saved_record::kSelectedCar);
    const std::string key = _ID == kAirPro      ? saved_record::ProAirSuspensionViews(car)
                            : _ID == kAirSimple ? saved_record::SimpleAirSuspensionViews(car)
                                                : std::string();
    if (!key.empty()) Prefs::SetInt(key, Prefs::GetInt(key) + 1);
    RefreshAirPanel();
}

void SportiManager::Penumtic_InstallBtn(int car_ID) {
    const bool hasAir = Prefs::HasKey(saved_record::AirSuspensionInstalled(car_ID));
    const Color* colour = AirColourOf(hasAir ? kLabelWithAir : kLabelWithoutAir);
    if (Penumatic_Menu_IsInstalled && colour != nullptr) Penumatic_Menu_IsInstalled->color = *colour;
}

const Color* SportiManager::AirColourOf(AirColour entry) const {
    return garage::ListEntry(PenumaticMenuColors, entry, "SportiManager.PenumaticMenuColors", "colour");
}

// The count grows only when the advert manager reports the advert watched to its end; a
// garage without one shows nothing and counts nothing.
void SportiManager::RequestAirAdvert(int mode) {
    if (GarageAds_Script) GarageAds_Script->Show_RewardedAd(mode);
}
