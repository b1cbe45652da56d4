// What `torvel check` reports of the tuning shop's lists: one case a gap, on the shop built
// in code, which has none to start with.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "garage/shop_content_check.h"
#include "shop_fixture.h"
#include "support/source_tree.h"
#include "tests/app/torvel_process.h"

namespace garage_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The cases in kGaps take this class rather than the suite that runs them, because the table is
// defined before ShopGapTest exists.
class ShopContentCheckTest : public SportiManagerTest {
public:
    // Hands the check the shop's game object alone and recomputes the list on each call, so a
    // change made to the shop between two calls shows up in the second. Open must have run,
    // because shop is set there.
    std::vector<std::string> Gaps() const { return garage::ShopListGaps({shop->gameObject().self().lock()}); }
};

struct GapCase {
    const char* name;
    std::function<void(ShopContentCheckTest&)> breakIt;
    // The message without its leading "SportiManager on "TuningShop": ", which IsReportedOnce puts
    // in front.
    std::string gap;
};

// Each case starts from the shop OpenSound leaves, with 13 rim sets on car 29 and 13 rim prices
// and locks. A change must cause exactly one message, so it touches a single list or value. Many
// sit right at the limit: paint 13 is one past the last index 12, and seven rim colours end at
// index 6 while the cars start with colour 7.
const GapCase kGaps[] = {
    {"rim prices short of a car's sets", [](ShopContentCheckTest& t) { t.shop->Rims_Price.pop_back(); },
     "Rims_Price has 12 entries for the 13 rim sets of car 29"},
    {"rim lock overlays short of a car's sets", [](ShopContentCheckTest& t) { t.shop->RimBtn_LockItem.pop_back(); },
     "RimBtn_LockItem has 12 entries for the 13 rim sets of car 29"},
    {"a default paint past the items", [](ShopContentCheckTest& t) { t.shop->DefaultMaterialIds[4] = 13; },
     "DefaultMaterialIds[4] is 13 but there are 13 colour/texture items"},
    {"too few rim colours for the default", [](ShopContentCheckTest& t) { t.shop->RimsColorMaterial.resize(7); },
     "RimsColorMaterial has 7 rim colours; every car starts with colour 7"},
    {"a spoiler position without a lock", [](ShopContentCheckTest& t) { t.shop->SpoilerBtn_LockItem.resize(10); },
     "SpoilerBtn_LockItem has 10 entries for 11 spoiler positions"},
    {"a missing shop sound", [](ShopContentCheckTest& t) { t.shop->AudioSources.resize(5); },
     "AudioSources has 5 entries for the shop's sounds 0 to 5"},
    {"a free rim colour", [](ShopContentCheckTest& t) { t.shop->RimsColor_Price[3] = 0; },
     "RimsColor_Price[3] is 0: every price is above 0"},
    {"a free plate", [](ShopContentCheckTest& t) { t.shop->PelakPrice = 0; }, "PelakPrice is 0: every price is above 0"},
    {"a car without its rim sets", [](ShopContentCheckTest& t) { t.shop->RimsInput[6] = {}; },
     "RimsInput has no rim sets for car 6"},
};

TEST_F(ShopContentCheckTest, CarsTwentyEightAndTwentyNineNeedTheSetsTheyOwnFromTheStart) {
    // Three sets have indexes 0 to 2, so neither set 6 nor set 12 exists; the other cars are not
    // reported.
    Open();  // three rim sets a car
    EXPECT_THAT(Gaps(), ElementsAre("SportiManager on \"TuningShop\": car 28 has 3 rim sets; it owns set 6 from the start",
                                    "SportiManager on \"TuningShop\": car 29 has 3 rim sets; it owns set 12 from the start"));
}

class ShopGapTest : public ShopContentCheckTest, public ::testing::WithParamInterface<GapCase> {
protected:
    // The code-built shop with the sets cars 28 and 29 need: no gaps until one is made.
    void OpenSound() {
        Open();
        // Seven sets make 6 the last index, and thirteen on car 29 make 12 the last. The added
        // sets are empty: the number of sets is enough here.
        rimInputs[28]->RimsInputs.resize(7);
        rimInputs[29]->RimsInputs.resize(13);
        // Keeps 400, 500 and 600 and adds ten prices of 900. The added value has to be above 0, or
        // the baseline would report free rims.
        shop->Rims_Price.resize(13, 900);
        shop->RimBtn_LockItem.resize(13, rimLocks[0]);
    }
};

TEST_P(ShopGapTest, IsReportedOnce) {
    OpenSound();
    // Proves the baseline has no gap, so the message found afterwards comes from breakIt alone.
    ASSERT_THAT(Gaps(), IsEmpty());
    GetParam().breakIt(*this);
    EXPECT_THAT(Gaps(), ElementsAre("SportiManager on \"TuningShop\": " + GetParam().gap));
}

// Tests are named by index because the descriptions in the table contain spaces and apostrophes,
// which test names may not.
INSTANTIATE_TEST_SUITE_P(Shop, ShopGapTest, ::testing::ValuesIn(kGaps),
                         [](const ::testing::TestParamInfo<GapCase>& info) { return "case" + std::to_string(info.index); });

// The check runs as part of `torvel check`, on a copy of the shipped content with a free plate.
TEST(ShopContentCheck, TorvelCheckReportsAGapInTheShippedGarage) {
    testing_support::TempFolder scratch;
    const std::filesystem::path content = scratch.path() / "content";
    // The edit is made on a copy in the temporary folder, so the shipped scene stays unchanged for
    // other tests.
    std::filesystem::copy(testing_support::kContentDir, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path garage = content / "scenes/garage.json";
    std::string scene;
    {
        std::ifstream in(garage);
        scene.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string price = "\"PelakPrice\": 1000";
    // Stops here if the text is not in the scene; replace would otherwise throw on a position of
    // npos.
    ASSERT_NE(scene.find(price), std::string::npos);
    scene.replace(scene.find(price), price.size(), "\"PelakPrice\": 0");
    // The temporary stream is closed at the end of this statement, so the whole scene is on disk
    // before the process below reads it.
    std::ofstream(garage) << scene;

    const auto outcome = app_test::RunTorvel("check --content '" + content.string() + "'", scratch.path());
    EXPECT_EQ(outcome.code, 1);
    EXPECT_THAT(outcome.out, ::testing::HasSubstr("garage.json: SportiManager on \"TuningShop\": PelakPrice is 0: every price is above 0"));
}

}  // namespace
}  // namespace garage_test
