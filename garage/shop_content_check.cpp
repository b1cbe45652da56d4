/*
 * Collects the gaps in each tuning shop's lists as messages and changes nothing in the scene.
 * ShopListGaps finds the shops and hands each to CheckShop, which first goes car by car and notes
 * the largest number of rim sets, then measures the lists shared by all cars against that number.
 * Gaps prefixes each message with the shop's object name and appends it to the result, so messages
 * keep the order of the checks. An empty result means that none of these checks failed.
 */
#include "garage/shop_content_check.h"

#include "garage/sporti_manager.h"

namespace garage {

namespace {

// The rim sets the default writer gives two cars as they are: car 29 set 12, car 28 set 6.
constexpr struct {
    int car, set;
} kFixedRimSets[] = {{29, 12}, {28, 6}};
constexpr int kShopMenus = 8;
constexpr int kShopSounds = 6;  // entries 0 to 5; the shop plays 2, 4 and 5

// Made for one shop at a time. It keeps a reference to the caller's vector, so it must not outlive
// that vector.
class Gaps {
public:
    Gaps(const SportiManager& shop, std::vector<std::string>& out)
        : where_("SportiManager on \"" + shop.gameObject().name + "\": "), out_(out) {}

    void Add(const std::string& message) { out_.push_back(where_ + message); }
    void AtLeast(const char* list, size_t size, size_t needed, const std::string& what) {
        // A longer list passes; only missing entries at the end are a gap.
        if (size < needed) Add(std::string(list) + " has " + std::to_string(size) + " entries for " + what);
    }
    // A free item would be sold by one tap on the buy button, which looks like a fault.
    void Priced(const std::string& name, int price) {
        if (price <= 0) Add(name + " is " + std::to_string(price) + ": every price is above 0");
    }
    void Priced(const char* list, const std::vector<int>& prices) {
        // Tests the entries that exist, so an empty list gives no message. The index is part of
        // the name, as in "Rims_Price[3]".
        for (size_t i = 0; i < prices.size(); ++i) Priced(std::string(list) + "[" + std::to_string(i) + "]", prices[i]);
    }

private:
    std::string where_;
    std::vector<std::string>& out_;
};

void CheckShop(const SportiManager& shop, std::vector<std::string>& out) {
    Gaps gaps(shop, out);
    if (!shop.MenuManagerScript) {
        gaps.Add("MenuManagerScript is empty: the defaults are written for the garage menu's cars");
        // The number of cars comes from the menu, so the remaining checks have nothing to measure
        // against without it.
        return;
    }
    const int cars = static_cast<int>(shop.MenuManagerScript->Cars.size());
    const size_t paints = shop.ColorAndTexture_Material.size();
    size_t mostSets = 0;
    int carWithMostSets = 0;
    for (int car = 0; car < cars; ++car) {
        const std::string carName = "car " + std::to_string(car);
        if (static_cast<size_t>(car) < shop.DefaultMaterialIds.size()) {
            const int item = shop.DefaultMaterialIds[static_cast<size_t>(car)];
            // The negative test comes first, because a negative number cast to size_t would become
            // a huge one. With 40 items, 0 to 39 pass and 40 is reported.
            if (item < 0 || static_cast<size_t>(item) >= paints) {
                gaps.Add("DefaultMaterialIds[" + std::to_string(car) + "] is " + std::to_string(item) + " but there are " +
                         std::to_string(paints) + " colour/texture items");
            }
        }
        if (static_cast<size_t>(car) < shop.Carbody.size() && !shop.Carbody[static_cast<size_t>(car)]) {
            gaps.Add("Carbody has no object for " + carName);
        }
        if (static_cast<size_t>(car) >= shop.RimsInput.size()) continue;  // the list's length is checked on its own
        const RimInput* rims = shop.RimsInput[static_cast<size_t>(car)].get();
        if (rims == nullptr) {
            gaps.Add("RimsInput has no rim sets for " + carName);
            continue;
        }
        const size_t sets = rims->RimsInputs.size();
        // The price and overlay lists serve every car: the car with the most sets says how
        // long they must be.
        if (sets > mostSets) {
            // The comparison is strict, so on a tie the lowest car number is named: sets of 5, 12
            // and 12 for cars 0 to 2 name car 1.
            mostSets = sets;
            carWithMostSets = car;
        }
        for (const auto& fixed : kFixedRimSets) {
            // Sets count from 0, so owning set 12 takes at least 13 sets; a car 29 with exactly 12
            // is reported.
            if (fixed.car == car && sets <= static_cast<size_t>(fixed.set)) {
                gaps.Add(carName + " has " + std::to_string(sets) + " rim sets; it owns set " + std::to_string(fixed.set) +
                         " from the start");
            }
        }
    }
    const std::string what = "the " + std::to_string(mostSets) + " rim sets of car " + std::to_string(carWithMostSets);
    // When no car has a rim set, the needed size is 0 and both checks pass.
    gaps.AtLeast("Rims_Price", shop.Rims_Price.size(), mostSets, what);
    gaps.AtLeast("RimBtn_LockItem", shop.RimBtn_LockItem.size(), mostSets, what);
    const size_t colours = shop.RimsColorMaterial.size();
    // A colour index must be below the list's size, so equality is already a gap. With no cars
    // nobody starts with the colour, and the check is skipped.
    if (cars > 0 && static_cast<size_t>(SportiManager::kDefaultRimColour) >= colours) {
        gaps.Add("RimsColorMaterial has " + std::to_string(colours) + " rim colours; every car starts with colour " +
                 std::to_string(SportiManager::kDefaultRimColour));
    }
    // Cars count from 0, so the car with this number exists only when there are more cars than the
    // number itself.
    if (cars > SportiManager::kCarWithOwnRimColour && static_cast<size_t>(SportiManager::kOwnRimColour) >= colours) {
        gaps.Add("RimsColorMaterial has " + std::to_string(colours) + " rim colours; car 25 starts with colour " +
                 std::to_string(SportiManager::kOwnRimColour));
    }
    const std::string spoilers = std::to_string(SpoilerSystem::kPositions) + " spoiler positions";
    gaps.AtLeast("SpoilerPrice", shop.SpoilerPrice.size(), SpoilerSystem::kPositions, spoilers);
    gaps.AtLeast("SpoilerBtn_LockItem", shop.SpoilerBtn_LockItem.size(), SpoilerSystem::kPositions, spoilers);
    gaps.AtLeast("UpgradeItems_menu", shop.UpgradeItems_menu.size(), kShopMenus, "8 menus");
    gaps.AtLeast("AudioSources", shop.AudioSources.size(), kShopSounds, "the shop's sounds 0 to 5");
    gaps.Priced("ColorAndTexture_Price", shop.ColorAndTexture_Price);
    gaps.Priced("Rims_Price", shop.Rims_Price);
    gaps.Priced("RimsColor_Price", shop.RimsColor_Price);
    gaps.Priced("SpoilerPrice", shop.SpoilerPrice);
    // A single price, named in the message without an index.
    gaps.Priced(std::string("WheelSuspentionPrice"), shop.WheelSuspentionPrice);
    gaps.Priced(std::string("PelakPrice"), shop.PelakPrice);
}

}  // namespace

std::vector<std::string> ShopListGaps(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::vector<std::string> gaps;
    for (const auto& root : roots) {
        // Searches the whole tree below each root, so roots should not contain one another, or a
        // shop would be reported twice.
        for (const auto& shop : root->GetComponentsInChildren<SportiManager>(true)) CheckShop(*shop, gaps);
    }
    return gaps;
}

}  // namespace garage
