#pragma once
// The garage menu: paging through the car list, buying a car, the message box, and
// choosing a city and a driving mode. Its car list is the list every per-car key indexes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/cars_lock_system.h"
#include "flow/coin_manager.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "platform/vehicle.h"

class Menumanager : public Behaviour {
public:
    // The orbit camera, tuning shop, plate editor and loading screen are reached through
    // their operations by name, so these references may stay empty until those classes exist.
    Ref<Behaviour> CameraScript;       // orbit camera: DefaultPos()
    Ref<Behaviour> SPT_ManagerScript;  // tuning shop: Penumtic_InstallBtn(car)
    // Loading screen: LoadScreen(lvl). Without one the city loads directly.
    Ref<Behaviour> Loading_Script;
    std::vector<Ref<GameObject>> Cars;
    std::vector<std::shared_ptr<Texture2D>> CarsLogo;
    std::shared_ptr<Material> CarsLogoMaterial;
    int CarID = 0;
    std::vector<Ref<VehicleController>> CurrentCar;
    Ref<GameObject> carsDestroy;  // the carrier; survives into the driving scene
    Ref<GameObject> ErrorDialog;
    Ref<CarsLockSystem> carlocksystem;
    Ref<Behaviour> Spoiler;
    Ref<CoinManager> coinmanager;
    Ref<Behaviour> SportiManagerScript;  // tuning shop: CheckSportiItems()
    Ref<Behaviour> setPelak;             // plate editor: IdUpdate()
    Vector3 pos;                         // added to a car's position each time it is shown
    std::vector<int> CarsPrice;
    Ref<Text> GoldText;
    Ref<AudioSource> OnItemPursh;
    std::vector<Ref<Button>> UI_UpgradeBtns;
    Color EnableBtnColor = Color::white();
    Color DisableBtnColor = Color::gray();
    // Unset in the scene means the platform's global settings.
    std::shared_ptr<VehicleSettings> VehicleSettingsAsset;
    Ref<Button> CarPrevBtn;
    Ref<Button> CarNextBtn;
    Ref<GameObject> OnLoad_Camera;
    Ref<Toggle> City1_Drift_Toggle;
    Ref<Toggle> City2_Drift_Toggle;
    Ref<GameObject> City2_LockPanel;

    // The garage's start-up, in the order the other garage components rely on.
    void Awake() override;

    void NextCar();
    void PrevCar();
    void BuyCar();
    // 0 the first city, 1 the second; other values are ignored.
    void LoadScene_City(int CityID);
    // Stores the mode; 1 picks the drift handling preset, 0 the racing one.
    void LoadLevel_ModeManager(int ModeId);
    void CheckCityUnlocked();
    void Set_City2_Unlock();
    // Shows the message for 1 second of game time; a new message restarts the second.
    void ShowError(std::string txt);
    void updateiD();
    void CheckEnableBtns();
    void CarLogoUpdate();
    void CheckUpgradeBtn();
    void downDestroy();
    void OnOffcancontroll();
    void OnOffEngine();
    void URL_load(std::string url);
    // The phone's mail app, with a message to the garage's support address.
    void SendMail();
    void sendEmail(std::string toEmail, std::string emailSubject, std::string emailBody);
    void Quit();

    static void Describe(TypeBuilder<Menumanager>& t);

private:
    Routine DisableError();
    // "Carid" brought into the car list (written back, with a log line, when it was not).
    int ReadSelectedCar();
    void ShowCar(int car);
    void HideCar(int car);
    void MoveCar(int car);
    std::optional<int> PriceOf(int car) const;
    void ShowPrice();
    void LoadScreen(int lvl);
    VehicleSettings& Settings();
};
