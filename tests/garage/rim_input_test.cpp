// A car's rim sets: one shown at a time, painted on the mesh below each rim object.
#include "garage/rim_input.h"

#include "appearance_fixture.h"

namespace garage_test {
namespace {

// Checks showing and painting of rim sets on one wheels object built in code, with three sets of
// 4, 2 and 5 rims. The sets start with number 0 shown, and the tests compare how many rims of each
// set are active. Showing and painting are separate calls, and both return false for a set that
// does not exist.
class RimInputTest : public AppearanceTest {
protected:
    void SetUp() override {
        AppearanceTest::SetUp();
        Load([this] {
            auto wheels = std::make_shared<GameObject>("Wheels");
            rims = Attach<RimInput>(wheels);
            // Sets of different sizes: every object of every set must be hidden.
            for (const int size : {4, 2, 5}) {
                RimsList set;
                for (int i = 0; i < size; ++i) {
                    auto rim = ModelUnder(wheels, "Rim" + std::to_string(rims->RimsInputs.size()) + "_" + std::to_string(i), stock);
                    // The set is added to the list only after its rims are built, so the list is
                    // empty just for the first set: its four rims start shown, the others hidden.
                    rim->SetActive(rims->RimsInputs.empty());
                    set.Rims.push_back(rim->self());
                }
                rims->RimsInputs.push_back(set);
            }
            return Roots{wheels};
        });
    }
    // Per set: how many of its objects are shown.
    std::vector<int> ShownPerSet() const {
        std::vector<int> shown;
        for (const auto& set : rims->RimsInputs) {
            int count = 0;
            for (const auto& rim : set.Rims) count += rim->activeSelf();
            shown.push_back(count);
        }
        return shown;
    }

    std::shared_ptr<Material> stock = MakeMaterial("RimStock");
    Ref<RimInput> rims;
};

TEST_F(RimInputTest, ShowingASetHidesEveryObjectOfEveryOtherSet) {
    EXPECT_TRUE(rims->ShowSet(2));
    EXPECT_EQ(ShownPerSet(), (std::vector<int>{0, 0, 5}));
    EXPECT_TRUE(rims->ShowSet(1));
    EXPECT_EQ(ShownPerSet(), (std::vector<int>{0, 2, 0}));
}

TEST_F(RimInputTest, PaintingReachesTheMeshBelowEachRimOfAHiddenSet) {
    const auto chrome = MakeMaterial("Chrome");
    // Set 2 is hidden at this point and stays so; painting must not depend on the set being shown.
    EXPECT_TRUE(rims->PaintSet(2, chrome));
    for (const auto& rim : rims->RimsInputs[2].Rims) EXPECT_EQ(FirstMaterialBelow(rim), chrome);
    for (const auto& rim : rims->RimsInputs[0].Rims) EXPECT_EQ(FirstMaterialBelow(rim), stock);
}

TEST_F(RimInputTest, ASetTheCarDoesNotHaveIsLoggedAndChangesNothing) {
    // Three sets have indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(rims->ShowSet(3));
    EXPECT_FALSE(rims->PaintSet(-1, MakeMaterial("Chrome")));
    EXPECT_EQ(LogLinesContaining("RimInput.RimsInputs of \"Wheels\" has no entry for rim set 3 (3 entries)"), 1);
    EXPECT_EQ(LogLinesContaining("has no entry for rim set -1"), 1);
    // Set 0 is still shown, so the refused call did not hide the current set first.
    EXPECT_EQ(ShownPerSet(), (std::vector<int>{4, 0, 0}));
    for (const auto& set : rims->RimsInputs) {
        for (const auto& rim : set.Rims) EXPECT_EQ(FirstMaterialBelow(rim), stock);
    }
}

}  // namespace
}  // namespace garage_test
