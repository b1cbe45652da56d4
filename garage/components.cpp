/*
 * Fills the registry with the garage components, pairing each class with the name by which scenes
 * refer to it. The strings are lookup keys, so their spelling has to stay as it is even where it
 * looks odd; a new component needs its header and an Add line here.
 */
#include "garage/components.h"

#include "garage/car_camber.h"
#include "garage/carsuspen.h"
#include "garage/change_mterial.h"
#include "garage/pelak_input.h"
#include "garage/pneumatic_manager.h"
#include "garage/rim_input.h"
#include "garage/rim_material.h"
#include "garage/rims_change.h"
#include "garage/set_pelak.h"
#include "garage/spoiler_system.h"
#include "garage/sporti_manager.h"

void RegisterGarageComponents(ComponentRegistry& registry) {
    registry.Add<SpoilerSystem>("SpoilerSystem");
    registry.Add<RimInput>("RimInput");
    registry.Add<RimsChange>("RimsChange");
    registry.Add<RimMaterial>("RimMaterial");
    registry.Add<ChangeMterial>("ChangeMterial");
    registry.Add<PelakInput>("PelakInput");
    registry.Add<SetPelak>("SetPelak");
    registry.Add<SportiManager>("SportiManager");
    registry.Add<carsuspen>("carsuspen");
    registry.Add<CarCamber>("CarCamber");
    registry.Add<PneumaticManager>("PneumaticManager");
}
