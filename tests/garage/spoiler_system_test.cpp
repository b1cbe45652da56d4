// Showing one spoiler position of the selected car and painting them all.
#include "garage/spoiler_system.h"

#include <algorithm>
#include <array>

#include "appearance_fixture.h"

namespace garage_test {
namespace {

constexpr int kCars = 32;
// Sizes the position arrays and the table of lists in Open, which has to name exactly this many
// lists.
constexpr int kPositions = SpoilerSystem::kPositions;

class SpoilerTest : public AppearanceTest {
protected:
    // Every car gets eleven positions (car 25 too, to see that they stay as they are);
    // only the first `listed` cars are in the system's lists.
    void Open(int listed = kCars) {
        Load([this, listed] {
            auto carrier = std::make_shared<GameObject>("Cars");
            auto systemObject = std::make_shared<GameObject>("SpoilerSystem");
            system = Attach<SpoilerSystem>(systemObject);
            // Stands in for the real shop; the tests fill its Carbody, where the system finds the
            // body whose material the spoilers take.
            shop = Attach<ShopStandIn>(systemObject);
            system->SportiManagerScript = shop;
            // The order is the position number: index 0 is defult and index 10 is sp10. A swapped
            // pair would make SetSpoiler show the wrong model.
            std::vector<Ref<GameObject>>* lists[kPositions] = {
                &system->defult, &system->sp1, &system->sp2, &system->sp3, &system->sp4, &system->sp5,
                &system->sp6,    &system->sp7, &system->sp8, &system->sp9, &system->sp10};
            for (int c = 0; c < kCars; ++c) {
                auto car = Child(carrier, "Car" + std::to_string(c));
                auto body = Child(car, "Body");
                // Each car has a paint of its own, so spoilers painted from another car's body
                // would be noticed.
                auto paint = MakeMaterial("Paint" + std::to_string(c));
                // Car 31 carries its paint in the ninth material.
                Attach<MeshRenderer>(body)->materials =
                    c == 31 ? std::vector{trim, trim, trim, trim, trim, trim, trim, trim, paint}
                            : std::vector{paint, trim};
                shop->Carbody.push_back(body->self());
                auto group = Child(car, "Spoilers");
                auto& objects = positions.emplace_back();
                for (int p = 0; p < kPositions; ++p) {
                    auto position = ModelUnder(group, "Spoiler" + std::to_string(p), spoilerStock);
                    // Position 0 is shown at the start, so a car that was left alone reads {0}.
                    position->SetActive(p == 0);
                    objects[static_cast<size_t>(p)] = position->self();
                    // Cars past the limit still have their objects and their body; just the
                    // system's lists are shorter. With listed at 20, cars 0 to 19 have entries and
                    // car 22 has none, yet its spoilers can still be inspected.
                    if (c < listed) lists[p]->push_back(position->self());
                }
            }
            return Roots{carrier, systemObject};
        });
    }

    std::vector<int> Shown(int car) const {
        std::vector<int> shown;
        for (int p = 0; p < kPositions; ++p) {
            if (positions[static_cast<size_t>(car)][static_cast<size_t>(p)]->activeSelf()) shown.push_back(p);
        }
        return shown;
    }
    // Sets all positions, the hidden ones as well, so nothing is left over from an earlier case.
    void ShowOnly(int car, std::vector<int> shown) {
        for (int p = 0; p < kPositions; ++p) {
            const bool on = std::find(shown.begin(), shown.end(), p) != shown.end();
            positions[static_cast<size_t>(car)][static_cast<size_t>(p)]->SetActive(on);
        }
    }
    int PaintedWith(int car, const std::shared_ptr<Material>& material) const {
        int painted = 0;
        // The comparison adds 1 or 0, and hidden positions count too, so a result of kPositions
        // means the whole car wears the material.
        for (const auto& position : positions[static_cast<size_t>(car)]) painted += FirstMaterialBelow(position) == material;
        return painted;
    }

    std::shared_ptr<Material> trim = MakeMaterial("Trim");
    std::shared_ptr<Material> spoilerStock = MakeMaterial("SpoilerStock");
    Ref<SpoilerSystem> system;
    Ref<ShopStandIn> shop;
    std::vector<std::array<Ref<GameObject>, kPositions>> positions;
};

TEST_F(SpoilerTest, SetSpoilerShowsExactlyThatPositionAndIgnoresIndexesOutsideZeroToTen) {
    Open();
    struct Case {
        int index;
        std::vector<int> shown;
    };
    // Two positions shown beforehand, so "changes nothing" is visible.
    const Case cases[] = {{0, {0}}, {4, {4}}, {10, {10}}, {-1, {0, 7}}, {11, {0, 7}}};
    SelectCar(3);
    for (const Case& c : cases) {
        SCOPED_TRACE("SetSpoiler(" + std::to_string(c.index) + ")");
        ShowOnly(3, {0, 7});
        system->SetSpoiler(c.index);
        EXPECT_EQ(Shown(3), c.shown);
        EXPECT_EQ(Shown(2), std::vector<int>{0}) << "another car is left alone";
    }
    EXPECT_EQ(system->CarID, 3);
    // An index out of range is ignored without a log line, unlike a car missing from the lists.
    EXPECT_EQ(LogLinesContaining("Spoiler"), 0);
}

TEST_F(SpoilerTest, Car25KeepsItsSpoilersAsTheSceneHasThem) {
    Open();
    SelectCar(25);
    ShowOnly(25, {0, 7});
    system->SetSpoiler(3);
    system->UpdateSpoilerMaterial();
    // The selected car is still taken over, although its spoilers and their material stay as they
    // were.
    EXPECT_EQ(system->CarID, 25);
    EXPECT_EQ(Shown(25), (std::vector<int>{0, 7}));
    EXPECT_EQ(PaintedWith(25, spoilerStock), kPositions);
}

TEST_F(SpoilerTest, SpoilersWearTheBodysFirstMaterialOnEveryPositionHiddenOnesToo) {
    Open();
    SelectCar(0);
    system->UpdateSpoilerMaterial();
    // Car 0 carries its paint in the first material, so here the body's paint is what the spoilers
    // take.
    EXPECT_EQ(PaintedWith(0, shop->Carbody[0]->GetComponent<MeshRenderer>()->materials[0]), kPositions);
    // Car 31 carries its paint in the ninth body material; its first is its trim, and the
    // trim is what its spoilers take.
    SelectCar(31);
    system->UpdateSpoilerMaterial();
    EXPECT_EQ(PaintedWith(31, trim), kPositions);
    EXPECT_EQ(PaintedWith(31, shop->Carbody[31]->GetComponent<MeshRenderer>()->materials[8]), 0)
        << "car 31's paint stays off its spoilers";
    // Car 1 was never selected, so its spoilers keep the stock material.
    EXPECT_EQ(PaintedWith(1, spoilerStock), kPositions);
}

TEST_F(SpoilerTest, ACarOutsideTheListsOrNoShopIsLoggedAndChangesNothing) {
    Open(20);
    SelectCar(22);
    system->SetSpoiler(2);
    system->UpdateSpoilerMaterial();
    // One line from SetSpoiler and one from UpdateSpoilerMaterial; both stop at the first list
    // that lacks the car.
    EXPECT_EQ(LogLinesContaining("SpoilerSystem.defult has no entry for car 22 (20 entries)"), 2);
    EXPECT_EQ(Shown(22), std::vector<int>{0});
    EXPECT_EQ(PaintedWith(22, spoilerStock), kPositions);

    // Car 4 is within the twenty listed, so what goes wrong from here on comes from the shop and
    // not from the spoiler lists.
    SelectCar(4);
    system->SportiManagerScript = nullptr;
    system->UpdateSpoilerMaterial();
    EXPECT_EQ(LogLinesContaining("SpoilerSystem has no tuning shop"), 1);
    EXPECT_EQ(PaintedWith(4, spoilerStock), kPositions);

    // The shop has to be back, or the next call would stop at the missing shop and never reach the
    // body list.
    system->SportiManagerScript = shop;
    // Leaves the bodies of cars 0 to 2, so car 4 is in the spoiler lists but has no body to take a
    // material from.
    shop->Carbody.resize(3);
    system->UpdateSpoilerMaterial();
    EXPECT_EQ(LogLinesContaining("SportiManager.Carbody has no entry for car 4 (3 entries)"), 1);
    EXPECT_EQ(PaintedWith(4, spoilerStock), kPositions);
}

}  // namespace
}  // namespace garage_test
