// Every key of the saved record, spelled out here once more as plain text with its type.
// The game's key constants must give exactly these texts, and a record that the shipped
// sessions leave behind must hold nothing else: a typo in a key would otherwise pass
// unnoticed and quietly start a second, empty value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <variant>

#include "flow/saved_record.h"
#include "runtime/storage/storage.h"
#include "tests/app/torvel_process.h"

namespace {

// Holds the saved record's keys to one spelling by comparing independent copies of it. The
// kSavedKeys table lists prefixes, index kinds and types, and Matches turns a complete key such as
// "lock3" back into the table entries it could be. The first test compares the saved_record
// constants with literal texts and looks each literal up in the table. The second runs shipped
// scripts through RunTorvel, opens the storage they leave in the device folder, and requires a
// table entry of the right type for each value found there.
enum class Type { Int, Float, String, Secure };
// None means the prefix is the whole key. Car, Level and CarItem all mean that digits follow, and
// Matches treats those three alike; the distinction only tells the reader what the digits stand
// for. A CarItem key joins car and item with no separator, so car 3 item 12 ends in "312".
enum class Index { None, Car, Level, CarItem };

// One row of the table: a key matches it by prefix and index together, while the type is compared
// separately by the second test.
struct SavedKey {
    const char* prefix;
    Index index;
    // Also says which store holds the value: Secure entries are expected among the secure values,
    // the other three among the prefs.
    Type type;
};

// The record's keys, as players' saves hold them.
const SavedKey kSavedKeys[] = {
    {"SSke", Index::None, Type::Secure}, {"HRD", Index::None, Type::Secure},
    {"Carid", Index::None, Type::Int}, {"lock", Index::Car, Type::Int}, {"New_CityUnlock", Index::None, Type::Int},
    {"GameMode", Index::None, Type::Int}, {"sporti", Index::None, Type::Int}, {"AllCar", Index::None, Type::Int},
    {"CarID", Index::None, Type::Int}, {"Fuelll", Index::None, Type::Int},
    {"LevelID", Index::None, Type::Int}, {"Levell", Index::Level, Type::Int}, {"LevelReloaded", Index::Level, Type::Int},
    {"colision", Index::None, Type::Int},
    {"CurrentDamage", Index::Car, Type::Int}, {"Fuel", Index::None, Type::Int}, {"Fuelvalue", Index::None, Type::Float},
    {"FuelReward", Index::None, Type::Int},
    {"CurrentColorTexture_ID", Index::Car, Type::Int}, {"ColorTexture_ID_Buyed", Index::CarItem, Type::Int},
    {"Rims_ID", Index::Car, Type::Int}, {"Rims_ID_Buyed", Index::CarItem, Type::Int},
    {"RimsColor_ID", Index::Car, Type::Int}, {"RimsColor_ID_Buyed", Index::CarItem, Type::Int},
    {"Spoiler_ID", Index::Car, Type::Int}, {"Spoiler_ID_Buyed", Index::CarItem, Type::Int},
    {"WheelSuspention", Index::Car, Type::Int}, {"FrontWheelSuspentionValue", Index::Car, Type::Float},
    {"RearWheelSuspentionValue", Index::Car, Type::Float}, {"FrontWheelCamber", Index::Car, Type::Float},
    {"RearWheelCamber", Index::Car, Type::Float}, {"Penumatic_Installed", Index::Car, Type::Int},
    {"Pro_PenumaticAds_View", Index::Car, Type::Int}, {"Simple_PenumaticAds_View", Index::Car, Type::Int},
    {"isDefult", Index::Car, Type::Int}, {"cityValue", Index::Car, Type::String}, {"num2Value", Index::Car, Type::String},
    {"num1Value", Index::Car, Type::String}, {"CharTextValue", Index::Car, Type::String},
    {"CharValue", Index::Car, Type::String}, {"City1value", Index::Car, Type::Int}, {"City2value", Index::Car, Type::Int},
    {"num21Value", Index::Car, Type::Int}, {"num22Value", Index::Car, Type::Int}, {"num23Value", Index::Car, Type::Int},
    {"num11Value", Index::Car, Type::Int}, {"num12Value", Index::Car, Type::Int},
    {"prefs", Index::Car, Type::Int}, {"material", Index::Car, Type::Int}, {"pre", Index::Car, Type::Int},
    {"Rimcolor", Index::Car, Type::Int}, {"Iscolorsave", Index::Car, Type::Int}, {"rimid", Index::Car, Type::Int},
    {"prefsss", Index::Car, Type::Int}, {"spoilerr", Index::Car, Type::Int},
    {"FrontWheelSuspention", Index::Car, Type::Float}, {"RearWheelSuspention", Index::Car, Type::Float},
    {"UserName", Index::None, Type::String}, {"ProfImadeId", Index::None, Type::Int}, {"Iseffect", Index::None, Type::Int},
    {"isvaluevolume", Index::None, Type::Int}, {"AudioVolume", Index::None, Type::Float},
    {"PauseAudio", Index::None, Type::Int}, {"IsLoaded", Index::None, Type::Int},
};

// Used only to word a failure message. The switch has no default, so a compiler that warns about
// unhandled enumerators can point here when Type grows.
const char* TypeName(Type type) {
    switch (type) {
        case Type::Int: return "int";
        case Type::Float: return "float";
        case Type::String: return "string";
        case Type::Secure: return "secure int";
    }
    // Reached only by a value outside the enumerators; it keeps the function from running off its
    // end.
    return "?";
}

// The listed keys that `key` could be: its prefix, then digits where the key is indexed.
std::vector<const SavedKey*> Matches(const std::string& key) {
    // With the present table this holds one entry at most, because no listed prefix ends in a
    // digit and so none can be another prefix plus digits. An empty result means the key is not
    // listed.
    std::vector<const SavedKey*> found;
    for (const SavedKey& entry : kSavedKeys) {
        const std::string prefix = entry.prefix;
        // Searching backwards from position 0 can only match at the start, so this is a
        // starts-with test. It is not enough alone: "Fuelvalue" also starts with "Fuel", and only
        // the leftover "value" rules that entry out.
        if (key.rfind(prefix, 0) != 0) continue;
        const std::string rest = key.substr(prefix.size());
        // The empty check matters because all_of is true for an empty range, which would let a
        // bare "lock" pass as an indexed key. The cast is needed because isdigit is undefined for
        // negative char values.
        const bool digits = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        // An unindexed key must leave nothing over and an indexed one must leave only digits:
        // "lock3" leaves "3" and matches, while "lock" and "SSke1" match nothing.
        if (entry.index == Index::None ? rest.empty() : digits) found.push_back(&entry);
    }
    return found;
}

TEST(SavedKeys, TheGamesKeyConstantsSpellEveryListedKey) {
    namespace k = saved_record;
    // Indexed keys composed for car 3, level 5 and car 3 item 12.
    const std::pair<std::string, const char*> spelled[] = {
        {k::kCoins, "SSke"}, {k::kBestDrift, "HRD"}, {k::kSelectedCar, "Carid"}, {k::CarOwned(3), "lock3"},
        {k::kSecondCityUnlocked, "New_CityUnlock"}, {k::kGameMode, "GameMode"}, {k::kSportiUnlocked, "sporti"},
        {k::kAllCars, "AllCar"}, {k::kFiveCarChoice, "CarID"}, {k::kFuelOff, "Fuelll"}, {k::kLevel, "LevelID"},
        {k::LevelUnlocked(5), "Levell5"}, {k::LevelCompletedBefore(5), "LevelReloaded5"},
        {k::kParkingCollisions, "colision"}, {k::CurrentDamage(3), "CurrentDamage3"}, {k::kFuelState, "Fuel"},
        {k::kFuelValue, "Fuelvalue"}, {k::kFuelReward, "FuelReward"},
        {k::CurrentColorTexture(3), "CurrentColorTexture_ID3"}, {k::ColorTextureOwned(3, 12), "ColorTexture_ID_Buyed312"},
        {k::Rims(3), "Rims_ID3"}, {k::RimsOwned(3, 12), "Rims_ID_Buyed312"}, {k::RimsColor(3), "RimsColor_ID3"},
        {k::RimsColorOwned(3, 12), "RimsColor_ID_Buyed312"}, {k::Spoiler(3), "Spoiler_ID3"},
        {k::SpoilerOwned(3, 12), "Spoiler_ID_Buyed312"}, {k::SuspensionBought(3), "WheelSuspention3"},
        {k::FrontSuspension(3), "FrontWheelSuspentionValue3"}, {k::RearSuspension(3), "RearWheelSuspentionValue3"},
        {k::FrontCamber(3), "FrontWheelCamber3"}, {k::RearCamber(3), "RearWheelCamber3"},
        {k::AirSuspensionInstalled(3), "Penumatic_Installed3"}, {k::ProAirSuspensionViews(3), "Pro_PenumaticAds_View3"},
        {k::SimpleAirSuspensionViews(3), "Simple_PenumaticAds_View3"}, {k::kRimsOwnedFixedA, "Rims_ID_Buyed2912"},
        {k::kRimsOwnedFixedB, "Rims_ID_Buyed286"}, {k::PlateCustom(3), "isDefult3"}, {k::PlateCityText(3), "cityValue3"},
        {k::PlateThreeDigitText(3), "num2Value3"}, {k::PlateTwoDigitText(3), "num1Value3"},
        {k::PlateLetterShown(3), "CharTextValue3"}, {k::PlateLetterEditor(3), "CharValue3"},
        {k::PlateCity1Digit(3), "City1value3"}, {k::PlateCity2Digit(3), "City2value3"}, {k::PlateDigit21(3), "num21Value3"},
        {k::PlateDigit22(3), "num22Value3"}, {k::PlateDigit23(3), "num23Value3"}, {k::PlateDigit11(3), "num11Value3"},
        {k::PlateDigit12(3), "num12Value3"}, {k::OldMaterialSaved(3), "prefs3"}, {k::OldMaterial(3), "material3"},
        {k::OldRimColorSaved(3), "pre3"}, {k::OldRimColor(3), "Rimcolor3"}, {k::OldRimColorCopy(3), "Iscolorsave3"},
        {k::OldRims(3), "rimid3"}, {k::OldSpoilerCopy(3), "prefsss3"}, {k::OldSpoiler(3), "spoilerr3"},
        {k::OldFrontSuspension(3), "FrontWheelSuspention3"}, {k::OldRearSuspension(3), "RearWheelSuspention3"},
        {k::kUserName, "UserName"}, {k::kProfileImage, "ProfImadeId"}, {k::kEffectOff, "Iseffect"},
        {k::kVolumeSaved, "isvaluevolume"}, {k::kVolume, "AudioVolume"}, {k::kRadioPaused, "PauseAudio"},
        {k::kMusicLoaded, "IsLoaded"},
    };
    // Expectations rather than assertions, so one run reports each wrong spelling instead of
    // stopping at the first.
    for (const auto& [key, literal] : spelled) {
        EXPECT_EQ(key, literal);
        // Ties the literals to the table as well, so a key added above without a table row fails
        // here. Types play no part in this test.
        EXPECT_FALSE(Matches(literal).empty()) << literal << " is not in the table";
    }
}

TEST(SavedKeys, ARecordThatTheShippedSessionsLeaveHoldsOnlyListedKeysOfTheirTypes) {
    // any_of is false for an empty list, so an unlisted key and a listed key of another type fail
    // in the same way. "SSke" stored as a plain int would fail, since its only row is Secure.
    auto check = [](const std::string& key, Type type) {
        const auto matches = Matches(key);
        const bool typed = std::any_of(matches.begin(), matches.end(), [&](const SavedKey* k) { return k->type == type; });
        EXPECT_TRUE(typed) << "\"" << key << "\" (" << TypeName(type) << ") is not a saved key of that type";
    };
    for (const char* script : {"demo.txt", "parking.txt"}) {
        SCOPED_TRACE(script);
        // A new folder for each script, so the values one session saved cannot turn up in the
        // record of the other.
        testing_support::TempFolder scratch;
        const std::string device = (scratch.path() / "device").string();
        const auto outcome = app_test::RunTorvel(std::string("run '") + app_test::kShippedContent + "/scripts/" + script +
                                                     "' --content '" + app_test::kShippedContent + "' --device '" + device + "'",
                                                 scratch.path());
        // Ends the whole test, since the record of a failed run would say little about the keys.
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        runtime::Storage record(scratch.path() / "device/data/data/com.Velmont.Torvel2/shared_prefs");
        // Without a lower bound, an empty record would pass the loops below with nothing checked.
        EXPECT_GT(record.prefs().values().size(), 20u) << "the session should leave a full record";
        for (const auto& [key, value] : record.prefs().values()) {
            // Whatever is neither int nor float is taken as a string.
            check(key, std::holds_alternative<int>(value)     ? Type::Int
                       : std::holds_alternative<float>(value) ? Type::Float
                                                              : Type::String);
        }
        for (const auto& [key, value] : record.secure().values()) check(key, Type::Secure);
    }
}

}  // namespace
