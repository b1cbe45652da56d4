#pragma once
// What `torvel check` asks of the advert components beyond well-formed references: every
// reference each one cannot work without is set. A scene that leaves one out would keep its
// adverts off (or, for ShowAd, a paid refuel pending) with only a line in the log.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace advert_content {

// One message per unset reference of an advert component on or below the roots, such as
// `DriveAds_Scene on "DriveAds": Waiting_Menu is not set`.
std::vector<std::string> MissingReferences(const std::vector<std::shared_ptr<GameObject>>& roots);

}  // namespace advert_content
