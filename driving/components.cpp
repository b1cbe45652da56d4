/*
 * Pairs each driving component class with the name that stands for it in scenes.
 */
#include "driving/components.h"

#include "driving/car_repair_system.h"
#include "driving/damage_manager.h"
#include "driving/drift_manager.h"
#include "driving/drive_ads_scene.h"
#include "driving/drive_controls.h"
#include "driving/fuel_system.h"
#include "driving/garage_ads_manager.h"
#include "driving/parking_ads_scene.h"
#include "driving/refuel_offer.h"
#include "driving/show_ad.h"
#include "driving/waiting_menu.h"

void RegisterDrivingComponents(ComponentRegistry& registry) {
    // The string, not the class name, is what a scene is matched by, so renaming a class must
    // leave it alone or existing scenes lose the component. A new driving component needs its own
    // line here.
    registry.Add<Drift_Manager>("Drift_Manager");
    registry.Add<Damage_Manager>("Damage_Manager");
    registry.Add<CarRepairSystem>("CarRepairSystem");
    registry.Add<FuelSystem>("FuelSystem");
    registry.Add<ShowAd>("ShowAd");
    registry.Add<DriveControls>("DriveControls");
    registry.Add<GarageAds_Manager>("GarageAds_Manager");
    registry.Add<DriveAds_Scene>("DriveAds_Scene");
    registry.Add<ParkingAds_Scene>("ParkingAds_Scene");
    registry.Add<RefuelOffer>("RefuelOffer");
    registry.Add<WaitingMenu>("WaitingMenu");
}
