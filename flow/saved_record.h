#pragma once
// Every key of the saved player record, in one place. Game code spells no key itself: it
// names a fixed key below or composes one with the functions below.
//
// A composed key is a literal prefix followed directly by decimal digits (no padding, no
// separator): per car "lock" + 12 = "lock12", per level "Levell" + 3 = "Levell3", per car
// and item "Rims_ID_Buyed" + 3 + 12 = "Rims_ID_Buyed312". Two pairs can therefore meet in one
// key (car 1 item 12 and car 11 item 2 both give "Rims_ID_Buyed112") and share its flag; saved
// records depend on that, so it stays.
//
// Flags are integers: most mean yes when exactly 2 (kYes); a few use 3 (kYes3); a missing key
// or any other value means no.
#include <string>
#include <string_view>

namespace saved_record {

inline constexpr int kYes = 2;
inline constexpr int kYes3 = 3;

std::string ForCar(std::string_view prefix, int car);
std::string ForLevel(std::string_view prefix, int level);
std::string ForCarItem(std::string_view prefix, int car, int item);

// ---- SecurePrefs (32-bit integers)
inline constexpr const char* kCoins = "SSke";      // coin balance; missing = 0 coins
inline constexpr const char* kBestDrift = "HRD";   // best single banked drift score

// ---- Garage and mode (Prefs, integers)
inline constexpr const char* kSelectedCar = "Carid";          // index into the garage's car list
inline constexpr const char* kSecondCityUnlocked = "New_CityUnlock";  // 2 = unlocked
inline constexpr const char* kGameMode = "GameMode";          // 0 normal, 1 drift, 2 parking
inline constexpr const char* kSportiUnlocked = "sporti";      // 3 = tuning gate buttons unlocked
inline constexpr const char* kAllCars = "AllCar";             // 3 = five-car selector extras on
inline constexpr const char* kFiveCarChoice = "CarID";        // five-car selector: 0..4
inline constexpr const char* kFuelOff = "Fuelll";             // 3 = five-car display turns fuel off

inline constexpr int kModeNormal = 0;
inline constexpr int kModeDrift = 1;
inline constexpr int kModeParking = 2;

inline std::string CarOwned(int car) { return ForCar("lock", car); }  // 2 = owned

// ---- Parking levels (Prefs)
inline constexpr const char* kLevel = "LevelID";
inline constexpr const char* kParkingCollisions = "colision";
inline std::string LevelUnlocked(int level) { return ForLevel("Levell", level); }         // 2 = unlocked
inline std::string LevelCompletedBefore(int level) { return ForLevel("LevelReloaded", level); }  // 2 = yes

// ---- Car condition (Prefs)
inline std::string CurrentDamage(int car) { return ForCar("CurrentDamage", car); }  // presence tested
inline constexpr const char* kFuelState = "Fuel";          // 2 fuel in tank, 3 ran empty
inline constexpr const char* kFuelValue = "Fuelvalue";     // float, percent 0..100
inline constexpr const char* kFuelReward = "FuelReward";   // 3 = refill pending

// ---- Tuning, current layout (Prefs)
inline std::string CurrentColorTexture(int car) { return ForCar("CurrentColorTexture_ID", car); }
inline std::string ColorTextureOwned(int car, int item) { return ForCarItem("ColorTexture_ID_Buyed", car, item); }
inline std::string Rims(int car) { return ForCar("Rims_ID", car); }
inline std::string RimsOwned(int car, int item) { return ForCarItem("Rims_ID_Buyed", car, item); }
inline std::string RimsColor(int car) { return ForCar("RimsColor_ID", car); }
inline std::string RimsColorOwned(int car, int item) { return ForCarItem("RimsColor_ID_Buyed", car, item); }
inline std::string Spoiler(int car) { return ForCar("Spoiler_ID", car); }
inline std::string SpoilerOwned(int car, int item) { return ForCarItem("Spoiler_ID_Buyed", car, item); }
inline std::string SuspensionBought(int car) { return ForCar("WheelSuspention", car); }
inline std::string FrontSuspension(int car) { return ForCar("FrontWheelSuspentionValue", car); }  // float
inline std::string RearSuspension(int car) { return ForCar("RearWheelSuspentionValue", car); }    // float
inline std::string FrontCamber(int car) { return ForCar("FrontWheelCamber", car); }               // float
inline std::string RearCamber(int car) { return ForCar("RearWheelCamber", car); }                 // float
inline std::string AirSuspensionInstalled(int car) { return ForCar("Penumatic_Installed", car); }  // 1 pro, 2 simple
inline std::string ProAirSuspensionViews(int car) { return ForCar("Pro_PenumaticAds_View", car); }
inline std::string SimpleAirSuspensionViews(int car) { return ForCar("Simple_PenumaticAds_View", car); }
// The restore marks these two fixed rim keys owned as they are, whatever the car count.
inline constexpr const char* kRimsOwnedFixedA = "Rims_ID_Buyed2912";
inline constexpr const char* kRimsOwnedFixedB = "Rims_ID_Buyed286";

// ---- Licence plate (Prefs)
inline std::string PlateCustom(int car) { return ForCar("isDefult", car); }  // 2 = custom plate shown
inline constexpr int kPlateBackToStock = 1;  // "isDefult" after a return to the stock plate
inline std::string PlateCityText(int car) { return ForCar("cityValue", car); }
inline std::string PlateThreeDigitText(int car) { return ForCar("num2Value", car); }
inline std::string PlateTwoDigitText(int car) { return ForCar("num1Value", car); }
inline std::string PlateLetterShown(int car) { return ForCar("CharTextValue", car); }
inline std::string PlateLetterEditor(int car) { return ForCar("CharValue", car); }
inline std::string PlateCity1Digit(int car) { return ForCar("City1value", car); }
inline std::string PlateCity2Digit(int car) { return ForCar("City2value", car); }
inline std::string PlateDigit21(int car) { return ForCar("num21Value", car); }
inline std::string PlateDigit22(int car) { return ForCar("num22Value", car); }
inline std::string PlateDigit23(int car) { return ForCar("num23Value", car); }
inline std::string PlateDigit11(int car) { return ForCar("num11Value", car); }
inline std::string PlateDigit12(int car) { return ForCar("num12Value", car); }

// ---- Earlier tuning layout (Prefs), read when the shop restores or migrates
inline std::string OldMaterialSaved(int car) { return ForCar("prefs", car); }  // 2 = exists
inline std::string OldMaterial(int car) { return ForCar("material", car); }
inline std::string OldRimColorSaved(int car) { return ForCar("pre", car); }    // 2 = exists
inline std::string OldRimColor(int car) { return ForCar("Rimcolor", car); }
inline std::string OldRimColorCopy(int car) { return ForCar("Iscolorsave", car); }  // 2 = copy it
inline std::string OldRims(int car) { return ForCar("rimid", car); }               // presence tested
inline std::string OldSpoilerCopy(int car) { return ForCar("prefsss", car); }      // 2 = copy it
inline std::string OldSpoiler(int car) { return ForCar("spoilerr", car); }
inline std::string OldFrontSuspension(int car) { return ForCar("FrontWheelSuspention", car); }  // float
inline std::string OldRearSuspension(int car) { return ForCar("RearWheelSuspention", car); }    // float

// ---- Profile, effects and music (Prefs)
inline constexpr const char* kUserName = "UserName";          // string
inline constexpr const char* kProfileImage = "ProfImadeId";   // picture index
inline constexpr const char* kEffectOff = "Iseffect";         // 3 = colour effect starts off
inline constexpr const char* kVolumeSaved = "isvaluevolume";  // 2 = AudioVolume holds a volume
inline constexpr const char* kVolume = "AudioVolume";         // float 0..1
inline constexpr const char* kRadioPaused = "PauseAudio";     // 3 = radio starts paused
inline constexpr const char* kMusicLoaded = "IsLoaded";       // 2 load before next track, 3 loaded

}  // namespace saved_record
