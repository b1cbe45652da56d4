/*
 * Searches the roots once per advert component type and gathers the findings into one flat list.
 * Which references are required is decided by each component's own MissingReferences.
 */
#include "driving/advert_content_check.h"

#include "driving/drive_ads_scene.h"
#include "driving/garage_ads_manager.h"
#include "driving/parking_ads_scene.h"
#include "driving/refuel_offer.h"
#include "driving/show_ad.h"

namespace advert_content {

namespace {
// T must be a component whose MissingReferences yields names that can be joined to a string.
template <class T>
void Report(const char* type, const std::vector<std::shared_ptr<GameObject>>& roots, std::vector<std::string>& gaps) {
    for (const auto& root : roots) {
        // Inactive objects are searched as well, so a menu that starts hidden is still checked.
        for (const auto& component : root->GetComponentsInChildren<T>(true)) {
            for (const auto& field : component->MissingReferences()) {
                gaps.push_back(std::string(type) + " on \"" + component->gameObject().name + "\": " + field + " is not set");
            }
        }
    }
}
}  // namespace

std::vector<std::string> MissingReferences(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::vector<std::string> gaps;
    // A new advert component is checked only once it has a line here.
    Report<GarageAds_Manager>("GarageAds_Manager", roots, gaps);
    Report<DriveAds_Scene>("DriveAds_Scene", roots, gaps);
    Report<ParkingAds_Scene>("ParkingAds_Scene", roots, gaps);
    Report<RefuelOffer>("RefuelOffer", roots, gaps);
    Report<ShowAd>("ShowAd", roots, gaps);
    return gaps;
}

}  // namespace advert_content
