// `torvel check` on copies of the shipped content with one thing spoiled: a label of ours
// left in Latin letters (on a label, or in the words a component puts on one as it plays), a scene whose only way in from the garage is gone, and a driving
// layout whose on-screen pedals and wheel buttons no longer hold anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "flow/screen_reach_check.h"
#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {

TEST(ScreenReach, NamesMayStayInLatinLettersButWordsMayNot) {
    const struct {
        const char* label;
        bool allowed;
    } cases[] = {
        {"TORVEL 2", true}, {"Torvel 2 ﺮﻬﺷ", true}, {"x12", true}, {"1500", true}, {"×", true},
        {"DRIVE", false},   {"Torvel 2 CITY", false}, {"x", false}, {"x1a", false}, {"ﮓﻨﯾﺭ R3", false},
    };
    for (const auto& c : cases) EXPECT_EQ(screen_reach::IsAllowedInLatin(c.label), c.allowed) << c.label;
}

TEST(ScreenReach, CheckReportsALatinLabelAUnreachableSceneAndALayoutWithoutControls) {
    const app_test::SpoiledContent cases[] = {
        {"the start button's label in English", "scenes/splash.json", R"("text": "ﻉﻭﺮﺷ")", R"("text": "START")",
         "splash.json: /Canvas/StartMenu/StartButton/Label: the label \"START\" is in Latin letters; the player reads Persian"},
        // The shop writes its menu titles into the title label only when a menu opens, so
        // the label in the file is empty and the words sit on the shop.
        {"a shop menu title in English", "scenes/garage.json", R"("ﮓﻨﯾﺭ", "ﮓﻨﯾﺭ ﮓﻧﺭ")", R"("RIMS", "ﮓﻨﯾﺭ ﮓﻧﺭ")",
         "garage.json: /TuningShop#SportiManager.SportiMenu_Names[2]: the label \"RIMS\" is in Latin letters; the player "
         "reads Persian"},
        {"the free-roam button loading the parking scene instead", "scenes/garage.json",
         R"("method": "LoadScreen", "argument": 5)", R"("method": "LoadScreen", "argument": 4)",
         "free_roam.json: no control of the garage, or of a scene reached from it, loads \"FreeRoam\" (build index 5)"},
        {"the second city's on-screen controls emptied", "scenes/city2.json",
         R"re(\{"target": "@drivecontrols#DriveControls", "method": "(Hold|Release)", "argument": \d\})re", "",
         "city2.json: a driving layout without an on-screen control for the throttle (an EventTrigger holding "
         "DriveControls.Hold(0) while the pointer is down, Release on its way up)"},
    };
    for (const auto& c : cases) app_test::ExpectCheckReports(c);
}

// A prefab no scene places is made only as the game plays; the check reads it on its own.
TEST(ScreenReach, CheckReadsThePrefabsOnlyTheGameMakes) {
    const app_test::SpoiledContent cases[] = {
        {"a label in English on a parked car", "prefabs/parked_car.json", R"("name": "ParkedCar",)",
         R"("name": "ParkedCar", "components": [{"type": "TextMesh", "fields": {"text": "TAXI"}}],)",
         "prefabs/parked_car.json: /ParkedCar: the label \"TAXI\" is in Latin letters; the player reads Persian"},
        {"a refuel advert without its fuel system on a parked car", "prefabs/parked_car.json", R"("name": "ParkedCar",)",
         R"("name": "ParkedCar", "components": [{"type": "ShowAd"}],)",
         "prefabs/parked_car.json: ShowAd on \"ParkedCar\": FuellSys is not set"},
    };
    for (const auto& c : cases) app_test::ExpectCheckReports(c);
}

}  // namespace
}  // namespace flow_test
