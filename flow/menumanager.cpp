/*
 * Runs the garage: browsing and buying cars, refreshing the panels that depend on the chosen car,
 * and leaving for a city. The choice lives in the saved record and is copied to CarID through
 * ReadSelectedCar, which keeps it inside the car list. After a change of car, updateiD brings
 * price, lock, tuning, plate and logo into line with CarID. On the way to a city, the mode and
 * handling are stored first, then the cars are kept alive, then the scene is loaded.
 */
#include "flow/menumanager.h"

#include <algorithm>

#include "flow/garage_menu_companions.h"
#include "flow/saved_record.h"
#include "platform/android.h"
#include "platform/coin_ledger.h"
#include "platform/mail.h"
#include "platform/secure_prefs.h"

namespace {
// Car 25 has no spoilers, so its spoiler category (upgrade button 6) is switched off.
constexpr int kCarWithoutSpoilers = 25;
// Counted from 0, so this is the seventh button in the list.
constexpr size_t kSpoilerButton = 6;
// Build indices of the two cities.
constexpr int kFirstCityScene = 1;
constexpr int kSecondCityScene = 3;
constexpr float kMessageSeconds = 1.0f;
// "You do not have enough coins!", stored shaped for display.
constexpr const char* kNotEnoughCoins = "!ﺪﯾﺭﺍﺪﻧ ﯽﻓﺎﮐ ﻪﮑﺳ";
}  // namespace

void Menumanager::Awake() {
    Application::set_targetFrameRate(60);
    // The steps below index the list with CarID, so an empty list ends the set-up here.
    if (Cars.empty()) {
        Debug::LogError("Menumanager has no cars in its car list; the garage menu stays idle");
        return;
    }
    CarID = ReadSelectedCar();
    // The first car belongs to the player from the start, so a fresh record has something to
    // drive.
    Prefs::SetInt(saved_record::CarOwned(0), saved_record::kYes);
    ShowPrice();
    ErrorDialog->SetActive(false);
    // Which cars the scene starts with active is unknown, so each is hidden before the chosen one
    // is shown.
    for (int car = 0; car < static_cast<int>(Cars.size()); ++car) HideCar(car);
    ShowCar(CarID);
    CheckEnableBtns();
    MoveCar(CarID);
    CarLogoUpdate();
    CheckUpgradeBtn();
    CallAs<OrbitCameraReset>(CameraScript, "DefaultPos", [](auto& camera) { camera.DefaultPos(); });
    // Runs after CarID is settled and the car is shown, since the refreshed panels work on the
    // current car.
    updateiD();
    // A driving scene's car camera outlives it; the garage has its own.
    OnLoad_Camera = GameObject::Find(kVehicleCameraObjectName);
    if (OnLoad_Camera) Object::Destroy(OnLoad_Camera);
}

// Steps to the following car. The selection is read from the record again, so a change made there
// since the last call is respected.
void Menumanager::NextCar() {
    CallAs<OrbitCameraReset>(CameraScript, "DefaultPos", [](auto& camera) { camera.DefaultPos(); });
    CarID = ReadSelectedCar();
    // At the last car there is nowhere to go; the camera has been reset, but selection and display
    // stay.
    if (CarID >= static_cast<int>(Cars.size()) - 1) return;
    ++CarID;
    ShowCar(CarID);
    // The old car goes after the new one is shown, so the stand is not empty in between.
    HideCar(CarID - 1);
    // Saved before updateiD, so a panel that reads the record during the refresh finds the new
    // car.
    Prefs::SetInt(saved_record::kSelectedCar, CarID);
    MoveCar(CarID);
    updateiD();
    CheckEnableBtns();
}

// Mirror of NextCar: stops at car 0 and hides the neighbour above.
void Menumanager::PrevCar() {
    CallAs<OrbitCameraReset>(CameraScript, "DefaultPos", [](auto& camera) { camera.DefaultPos(); });
    CarID = ReadSelectedCar();
    if (CarID <= 0) return;
    --CarID;
    ShowCar(CarID);
    HideCar(CarID + 1);
    Prefs::SetInt(saved_record::kSelectedCar, CarID);
    MoveCar(CarID);
    updateiD();
    CheckEnableBtns();
}

// Buys the selected car if the coins cover its price; a balance equal to the price is enough.
// Without a price in the table nothing is bought.
void Menumanager::BuyCar() {
    CarID = ReadSelectedCar();
    const auto price = PriceOf(CarID);
    if (!price) return;
    // Lives until the function returns, so both the refusal and the payment happen while it is in
    // force.
    LedgerSource source("BuyCar", "car " + std::to_string(CarID));
    if (SecurePrefs::GetInt(saved_record::kCoins) < *price) {
        // Passes the balance and what it would have become: 300 coins against a price of 500 give
        // -200.
        CoinLedger::Refused(saved_record::kCoins, SecurePrefs::GetInt(saved_record::kCoins),
                            SecurePrefs::GetInt(saved_record::kCoins) - *price);
        ShowError(kNotEnoughCoins);
        carlocksystem->checkCarUnlock();
        return;
    }
    Prefs::SetInt(saved_record::CarOwned(CarID), saved_record::kYes);
    SecurePrefs::SetInt(saved_record::kCoins, SecurePrefs::GetInt(saved_record::kCoins) - *price);
    // Refreshed after the flag and the coins are written, so lock and balance show the result of
    // the purchase.
    carlocksystem->checkCarUnlock();
    coinmanager->UpdateCoin();
    OnItemPursh->Play();
}

// Takes 0 for the first city and 1 for the second; another number leaves without storing a mode or
// loading. Each city has its own drift switch.
void Menumanager::LoadScene_City(int CityID) {
    // A car the player has not bought stays in the shop window.
    CarID = ReadSelectedCar();
    if (Prefs::GetInt(saved_record::CarOwned(CarID)) != saved_record::kYes) {
        Debug::LogWarning("Car " + std::to_string(CarID) + " is not owned; it cannot be driven");
        carlocksystem->checkCarUnlock();
        return;
    }
    int lvl = 0;
    if (CityID == 1) {
        LoadLevel_ModeManager(City2_Drift_Toggle->isOn() ? saved_record::kModeDrift : saved_record::kModeNormal);
        lvl = kSecondCityScene;
    } else if (CityID == 0) {
        LoadLevel_ModeManager(City1_Drift_Toggle->isOn() ? saved_record::kModeDrift : saved_record::kModeNormal);
        lvl = kFirstCityScene;
    } else {
        return;
    }
    // Must come before the load: it marks the cars to survive the scene change.
    downDestroy();
    LoadScreen(lvl);
}

// Stores the mode and sets the handling that goes with it. A mode other than drift or normal is
// stored with the handling left alone; parking sets its own in MenuLevel.
void Menumanager::LoadLevel_ModeManager(int ModeId) {
    Prefs::SetInt(saved_record::kGameMode, ModeId);
    if (ModeId == saved_record::kModeDrift) Settings().handling = VehicleSettings::Handling::Drift;
    else if (ModeId == saved_record::kModeNormal) Settings().handling = VehicleSettings::Handling::Racing;
}

void Menumanager::CheckCityUnlocked() {
    City2_LockPanel->SetActive(Prefs::GetInt(saved_record::kSecondCityUnlocked) != saved_record::kYes);
}

void Menumanager::Set_City2_Unlock() {
    Prefs::SetInt(saved_record::kSecondCityUnlocked, saved_record::kYes);
    // Reads the flag just written, so the panel follows the record rather than this call.
    CheckCityUnlocked();
}

// Puts the text into the dialog and shows it for a moment, restarting the time if a message is
// already up.
void Menumanager::ShowError(std::string txt) {
    // The first text below the dialog, not the dialog's own.
    Ref<Text> label;
    for (const auto& child : ErrorDialog->children()) {
        // The argument true includes inactive objects, needed because the dialog is normally
        // hidden at this point. The assignment inside the condition ends the search at the first
        // hit and leaves label empty if there is none.
        if ((label = child->GetComponentInChildren<Text>(true))) break;
    }
    if (label) label->text = txt;
    else Debug::LogError("Menumanager.ErrorDialog has no text child to show \"" + txt + "\"");
    ErrorDialog->SetActive(false);
    // Ends the countdown of an earlier message; otherwise a second one shown 0.6 seconds later
    // would vanish after 0.4. It stops every coroutine of this component, so one added for another
    // purpose would end here too.
    StopAllCoroutines();
    StartCoroutine(DisableError());
}

Routine Menumanager::DisableError() {
    ErrorDialog->SetActive(true);
    co_await Wait(kMessageSeconds);
    // The dialog may have been closed during the wait, as updateiD does on a change of car.
    if (ErrorDialog->activeSelf()) ErrorDialog->SetActive(false);
}

// Brings the panels into line with CarID, which must be set before the call. It also closes an
// open message, since that concerned the previous car.
void Menumanager::updateiD() {
    CheckUpgradeBtn();
    carlocksystem->checkCarUnlock();
    CallAs<TuningShopRefresh>(SportiManagerScript, "CheckSportiItems", [](auto& shop) { shop.CheckSportiItems(); });
    ShowPrice();
    ErrorDialog->SetActive(false);
    CallAs<PlateRefresh>(setPelak, "IdUpdate", [](auto& plate) { plate.IdUpdate(); });
    CarLogoUpdate();
    CallAs<TuningShopRefresh>(SPT_ManagerScript, "Penumtic_InstallBtn", [this](auto& shop) { shop.Penumtic_InstallBtn(CarID); });
}

void Menumanager::CheckEnableBtns() {
    if (CarID == 0) {
        CarPrevBtn->gameObject().SetActive(false);
        CarNextBtn->gameObject().SetActive(true);
        return;
    }
    CarPrevBtn->gameObject().SetActive(true);
    // With 30 cars, car 29 is the last: 29 + 1 equals 30, so Next is hidden.
    CarNextBtn->gameObject().SetActive(CarID + 1 != static_cast<int>(Cars.size()));
}

void Menumanager::CarLogoUpdate() {
    // Without a logo for this car the material keeps the previous texture.
    if (CarID < 0 || CarID >= static_cast<int>(CarsLogo.size())) {
        Debug::LogError("Menumanager.CarsLogo has no logo for car " + std::to_string(CarID) + " (" +
                        std::to_string(CarsLogo.size()) + " logos)");
        return;
    }
    CarsLogoMaterial->mainTexture = CarsLogo[static_cast<size_t>(CarID)];
}

void Menumanager::CheckUpgradeBtn() {
    // Index 6 needs at least seven buttons, so a shorter list is refused before it is indexed.
    if (UI_UpgradeBtns.size() <= kSpoilerButton) {
        Debug::LogError("Menumanager.UI_UpgradeBtns has " + std::to_string(UI_UpgradeBtns.size()) +
                        " buttons; the spoiler button is number " + std::to_string(kSpoilerButton));
        return;
    }
    Button& spoilers = *UI_UpgradeBtns[kSpoilerButton];
    if (CarID == kCarWithoutSpoilers) {
        // Still shown, but it ignores taps.
        spoilers.enabled = false;
        spoilers.GetComponent<Image>()->color = DisableBtnColor;
        return;
    }
    // Undoes what the car without spoilers left behind; the colour has to be restored along with
    // the enabled flag.
    for (const auto& button : UI_UpgradeBtns) button->enabled = true;
    spoilers.GetComponent<Image>()->color = EnableBtnColor;
}

// Prepares the cars for the driving scene: previews are reverted, carsDestroy is kept across the
// load, and the selected car is made active. Despite the name, it destroys nothing itself.
void Menumanager::downDestroy() {
    CarID = ReadSelectedCar();
    // Whatever is still on the car as a preview goes back to what was bought before the
    // car leaves the garage: only paid-for tuning is driven.
    CallAs<TuningShopRefresh>(SportiManagerScript, "CheckSportiItems", [](auto& shop) { shop.CheckSportiItems(); });
    Object::DontDestroyOnLoad(carsDestroy);
    ShowCar(CarID);
}

void Menumanager::OnOffcancontroll() {
    // Looked up anew on each call, because browsing changes which cars are active.
    CurrentCar = FindObjectsOfType<VehicleController>();
    for (const auto& car : CurrentCar) car->canControl = false;
}

void Menumanager::OnOffEngine() {
    CurrentCar = FindObjectsOfType<VehicleController>();
    for (const auto& car : CurrentCar) car->KillOrStartEngine();
}

void Menumanager::URL_load(std::string url) { Application::OpenURL(url); }

void Menumanager::Quit() { Application::Quit(); }

void Menumanager::SendMail() { sendEmail(Mail::GarageSupportAddress(), "Torvel 2", ""); }

// Opens the player's mail program with a prepared message. Subject and body are escaped because a
// space may not stand in a URL; it becomes %20.
void Menumanager::sendEmail(std::string toEmail, std::string emailSubject, std::string emailBody) {
    Application::OpenURL("mailto:" + toEmail + "?subject=" + Uri::EscapeUriString(emailSubject) +
                         "&body=" + Uri::EscapeUriString(emailBody));
}

// Gives the saved car index, moved to the nearest valid one if it lies outside the list: with 30
// cars, 40 becomes 29 and -3 becomes 0.
int Menumanager::ReadSelectedCar() {
    const int stored = Prefs::GetInt(saved_record::kSelectedCar);
    const int last = static_cast<int>(Cars.size()) - 1;
    // With an empty list there is no valid range to clamp to, so the stored value is returned,
    // raised to 0 if negative.
    if (last < 0 || (stored >= 0 && stored <= last)) return std::max(stored, 0);
    const int clamped = std::clamp(stored, 0, last);
    Debug::LogWarning("Saved \"Carid\" " + std::to_string(stored) + " is outside the car list of " +
                      std::to_string(Cars.size()) + " cars; selecting car " + std::to_string(clamped));
    // Written back, so later reads find a valid index and do not warn again.
    Prefs::SetInt(saved_record::kSelectedCar, clamped);
    return clamped;
}

void Menumanager::ShowCar(int car) {
    // An index outside the list is ignored, so callers can pass a neighbour without testing it.
    if (car < 0 || car >= static_cast<int>(Cars.size())) return;
    Cars[static_cast<size_t>(car)]->SetActive(true);
}

// Cumulative on purpose: a car shown twice has moved twice.
void Menumanager::MoveCar(int car) {
    if (car < 0 || car >= static_cast<int>(Cars.size())) return;
    Transform& moved = Cars[static_cast<size_t>(car)]->transform();
    moved.set_position(moved.position() + pos);
}

void Menumanager::HideCar(int car) {
    if (car < 0 || car >= static_cast<int>(Cars.size())) return;
    Cars[static_cast<size_t>(car)]->SetActive(false);
}

// Empty means the table has no entry, which differs from a price of 0: BuyCar then refuses to
// sell, and ShowPrice leaves the old text standing.
std::optional<int> Menumanager::PriceOf(int car) const {
    if (car >= 0 && car < static_cast<int>(CarsPrice.size())) return CarsPrice[static_cast<size_t>(car)];
    Debug::LogError("Menumanager.CarsPrice has no price for car " + std::to_string(car) + " (" +
                    std::to_string(CarsPrice.size()) + " prices)");
    return std::nullopt;
}

void Menumanager::ShowPrice() {
    if (const auto price = PriceOf(CarID)) GoldText->text = std::to_string(*price);
}

void Menumanager::LoadScreen(int lvl) {
    // Until the garage has its loading screen, the city loads at once.
    if (!CallAs<LoadingScreen>(Loading_Script, "LoadScreen", [lvl](auto& screen) { screen.LoadScreen(lvl); })) {
        SceneManager::LoadScene(lvl);
    }
}

// Falls back to the global settings on first use and keeps them in the field, so later calls and
// MenuLevel work on the same object.
VehicleSettings& Menumanager::Settings() {
    if (!VehicleSettingsAsset) VehicleSettingsAsset = VehicleSettings::Global();
    return *VehicleSettingsAsset;
}

void Menumanager::Describe(TypeBuilder<Menumanager>& t) {
    t.Field("CameraScript", &Menumanager::CameraScript);
    t.Field("SPT_ManagerScript", &Menumanager::SPT_ManagerScript);
    t.Field("Loading_Script", &Menumanager::Loading_Script);
    // Cars sets the count named "car"; CarsLogo and CarsPrice are declared to cover it, as both
    // are indexed by CarID.
    t.Field("Cars", &Menumanager::Cars).Counts("car");
    t.Field("CarsLogo", &Menumanager::CarsLogo).Covers("car");
    t.Field("CarsLogoMaterial", &Menumanager::CarsLogoMaterial);
    t.Field("CarID", &Menumanager::CarID);
    t.Field("CurrentCar", &Menumanager::CurrentCar);
    t.Field("carsDestroy", &Menumanager::carsDestroy);
    t.Field("ErrorDialog", &Menumanager::ErrorDialog);
    t.Field("carlocksystem", &Menumanager::carlocksystem);
    t.Field("Spoiler", &Menumanager::Spoiler);
    t.Field("coinmanager", &Menumanager::coinmanager);
    t.Field("SportiManagerScript", &Menumanager::SportiManagerScript);
    t.Field("setPelak", &Menumanager::setPelak);
    t.Field("pos", &Menumanager::pos);
    t.Field("CarsPrice", &Menumanager::CarsPrice).Covers("car");
    t.Field("GoldText", &Menumanager::GoldText);
    t.Field("OnItemPursh", &Menumanager::OnItemPursh);
    t.Field("UI_UpgradeBtns", &Menumanager::UI_UpgradeBtns);
    t.Field("EnableBtnColor", &Menumanager::EnableBtnColor);
    t.Field("DisableBtnColor", &Menumanager::DisableBtnColor);
    t.Field("VehicleSettingsAsset", &Menumanager::VehicleSettingsAsset);
    t.Field("CarPrevBtn", &Menumanager::CarPrevBtn);
    t.Field("CarNextBtn", &Menumanager::CarNextBtn);
    t.Field("OnLoad_Camera", &Menumanager::OnLoad_Camera);
    t.Field("City1_Drift_Toggle", &Menumanager::City1_Drift_Toggle);
    t.Field("City2_Drift_Toggle", &Menumanager::City2_Drift_Toggle);
    t.Field("City2_LockPanel", &Menumanager::City2_LockPanel);
    t.Op("NextCar", &Menumanager::NextCar);
    t.Op("PrevCar", &Menumanager::PrevCar);
    t.Op("BuyCar", &Menumanager::BuyCar);
    t.Op("LoadScene_City", &Menumanager::LoadScene_City);
    t.Op("LoadLevel_ModeManager", &Menumanager::LoadLevel_ModeManager);
    t.Op("CheckCityUnlocked", &Menumanager::CheckCityUnlocked);
    t.Op("Set_City2_Unlock", &Menumanager::Set_City2_Unlock);
    t.Op("ShowError", &Menumanager::ShowError);
    t.Op("updateiD", &Menumanager::updateiD);
    t.Op("CheckEnableBtns", &Menumanager::CheckEnableBtns);
    t.Op("CarLogoUpdate", &Menumanager::CarLogoUpdate);
    t.Op("CheckUpgradeBtn", &Menumanager::CheckUpgradeBtn);
    t.Op("downDestroy", &Menumanager::downDestroy);
    t.Op("OnOffcancontroll", &Menumanager::OnOffcancontroll);
    t.Op("OnOffEngine", &Menumanager::OnOffEngine);
    t.Op("URL_load", &Menumanager::URL_load);
    t.Op("Quit", &Menumanager::Quit);
    t.Op("SendMail", &Menumanager::SendMail);
}
