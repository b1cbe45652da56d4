// Advert components in a scene that leaves out one of the references each cannot work
// without: `torvel check` names the component and the field, and played, the component says
// what it lacks and stays idle: its controls and callbacks fail nowhere, no advert shows,
// and a pending refuel is kept for later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/torvel_process.h"

namespace driving_test {
namespace {

struct Reference {
    const char* field;
    const char* target;
};

struct AdvertComponent {
    const char* type;
    std::vector<Reference> required;
    // What the player's controls and the advert's callbacks would call on it.
    std::vector<std::string> calls;
};

// The targets sit on an inactive object: they are there to be referred to, not to run.
const AdvertComponent kComponents[] = {
    {"GarageAds_Manager",
     {{"Mmanager", "@targets#Menumanager"}, {"Waiting_Menu", "@waiting"}, {"Social_Obj", "@waiting"},
      {"Ads_obj", "@waiting"}, {"AdsTitle", "@targets#Text"}, {"AdsDescription", "@targets#Text"},
      {"icon", "@targets#RawImage"}, {"AdsBtn", "@targets#Button"}, {"AdsBtnText", "@targets#Text"}},
     {"Show_RewardedAd 0", "RewardedAd_Collect 0", "RewardedAd_Collect 3", "LoadNativeAd"}},
    {"DriveAds_Scene",
     {{"Damage_Manager", "@targets#Damage_Manager"}, {"Drift_Manager", "@targets#Drift_Manager"},
      {"Waiting_Menu", "@waiting"}, {"ErrorDialog", "@dialog"}},
     {"Show_RewardedAd 0", "RewardedAd_Collect 0", "RewardedAd_Collect 1", "ShowError closed"}},
    {"ParkingAds_Scene",
     {{"lvlManager", "@targets#LevelManager"}, {"timer", "@targets#LevelTimer"}, {"GPmanager", "@targets#GameplayManager"},
      {"RewardAdMenu", "@waiting"}, {"Waiting_Menu", "@waiting"}, {"ErrorDialog", "@dialog"}},
     {"Show_RewardedAd 1", "RewardedAd_Collect 0", "AddLevelRiwared", "CollAndTimeRiwared", "ShowError closed"}},
    {"RefuelOffer", {{"Waiting_Menu", "@waiting"}, {"ErrorDialog", "@dialog"}}, {"ShowRefuelAd", "BuyFuel"}},
    {"ShowAd", {{"FuellSys", "@targets#FuelSystem"}, {"ADpanell", "@waiting"}}, {}},
};

struct Case {
    const AdvertComponent* component;
    const char* missing;
    std::string object;  // named after the case
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const auto& component : kComponents) {
        for (const auto& reference : component.required) {
            cases.push_back({&component, reference.field, std::string(component.type) + "_no_" + reference.field});
        }
    }
    return cases;
}

// One object per case, holding its component with every required reference but one.
std::string Fixture(const std::vector<Case>& cases) {
    std::string objects = R"({"id": "waiting", "name": "Waiting", "active": false},
{"id": "dialog", "name": "Dialog", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
{"id": "targets", "name": "Targets", "active": false, "components": [{"type": "Damage_Manager"}, {"type": "Drift_Manager"},
 {"type": "LevelManager"}, {"type": "LevelTimer"}, {"type": "GameplayManager"}, {"type": "Menumanager"},
 {"type": "FuelSystem"}, {"type": "RawImage"}, {"type": "Button"}, {"type": "Text"}]})";
    for (const Case& c : cases) {
        std::string fields;
        for (const auto& reference : c.component->required) {
            if (std::string(reference.field) == c.missing) continue;
            fields += std::string(fields.empty() ? "" : ", ") + "\"" + reference.field + "\": \"" + reference.target + "\"";
        }
        objects += ",\n{\"name\": \"" + c.object + "\", \"components\": [{\"type\": \"" + c.component->type +
                   "\", \"fields\": {" + fields + "}}]}";
    }
    return "{\"objects\": [\n" + objects + "\n]}\n";
}

TEST(AdvertReferences, AMissingReferenceIsAContentErrorAndLeavesTheComponentIdle) {
    const auto cases = Cases();
    app_test::TempFolder scratch;
    scratch.Write("content/build.json", R"({"scenes": [{"name": "Adverts", "file": "scenes/adverts.json"}]})");
    scratch.Write("content/scenes/adverts.json", Fixture(cases));
    const std::string content = " --content '" + (scratch.path() / "content").string() + "'";

    const auto checked = app_test::RunTorvel("check" + content, scratch.path());
    EXPECT_EQ(checked.code, 1) << checked.out << checked.err;
    // Each object lacks one reference, and only that one is reported.
    size_t reports = 0;
    for (size_t at = checked.out.find(" is not set"); at != std::string::npos; at = checked.out.find(" is not set", at + 1)) ++reports;
    EXPECT_EQ(reports, cases.size()) << checked.out;

    std::string script = "prefs set int FuelReward 3\nload Adverts\nframes 2\n";
    for (const Case& c : cases) {
        for (const auto& call : c.component->calls) script += "call /" + c.object + "." + call + "\n";
    }
    script += "frames 2\nexpect Ads.shown == 0\nexpect visible /Waiting false\nexpect prefs int FuelReward == 3\n";
    const auto played = app_test::RunTorvel("run '" + scratch.Write("session.txt", script) + "'" + content, scratch.path());
    EXPECT_EQ(played.code, 0) << played.out << played.err;
    EXPECT_EQ((played.out + played.err).find("Exception"), std::string::npos) << played.out << played.err;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const std::string reported = std::string(c.component->type) + " on \"" + c.object + "\": " + c.missing + " is not set";
        EXPECT_NE((checked.out + checked.err).find(reported), std::string::npos) << checked.out << checked.err;
        const std::string logged = std::string(c.component->type) + " on \"" + c.object + "\" has no " + c.missing + "; ";
        EXPECT_NE((played.out + played.err).find(logged), std::string::npos) << played.out << played.err;
    }
}

}  // namespace
}  // namespace driving_test
