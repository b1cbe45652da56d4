/*
 * Ties component classes to the text names by which scenes refer to them. The includes supply the
 * class definitions, and one function makes an entry for each class in the given registry. Fields
 * and operations are declared elsewhere, in a class's own Describe, so adding a component here
 * takes both an include and an entry.
 */
#include "flow/components.h"

#include "flow/active.h"
#include "flow/active2.h"
#include "flow/car_settle.h"
#include "flow/app_rate_manager.h"
#include "flow/car_unlock.h"
#include "flow/cars_lock_system.h"
#include "flow/checkpoint.h"
#include "flow/checkpoint_manager.h"
#include "flow/coin_history.h"
#include "flow/coin_manager.h"
#include "flow/colision.h"
#include "flow/contactu_s.h"
#include "flow/gameplay_manager.h"
#include "flow/in_game_manager.h"
#include "flow/level_manager.h"
#include "flow/level_timer.h"
#include "flow/load_cars.h"
#include "flow/load_level.h"
#include "flow/loading.h"
#include "flow/look.h"
#include "flow/look_at.h"
#include "flow/matsuri_sound_controller.h"
#include "flow/menu_level.h"
#include "flow/menumanager.h"
#include "flow/parkingg_manager.h"
#include "flow/profile_manager.h"
#include "flow/restart_with_colision.h"
#include "flow/screen_shot.h"
#include "flow/send_mail.h"
#include "flow/screen_resolution.h"
#include "flow/show_fps.h"
#include "flow/splashscreen.h"
#include "flow/torvel2_game_playmanager.h"
#include "flow/torvel2_wait.h"
#include "flow/trigger_manager.h"
#include "flow/trigger_restart.h"
#include "flow/ts_traffic_light_group_manager.h"
#include "flow/unlocksporti.h"
#include "platform/vehicle.h"

// The template argument is checked by the compiler, but the string is not: a slip in the string
// still builds, and a scene using the right name would not find the class. If a class is renamed
// in C++, keep its string so that existing scenes still match.
void RegisterFlowComponents(ComponentRegistry& registry) {
    registry.Add<Menumanager>("Menumanager");
    registry.Add<CarsLockSystem>("CarsLockSystem");
    registry.Add<CarSettle>("CarSettle");
    // The lower-case spelling is part of the name and must stay.
    registry.Add<unlocksporti>("unlocksporti");
    registry.Add<LoadCars>("LoadCars");
    registry.Add<Active>("Active");
    registry.Add<Active2>("Active2");
    registry.Add<CarUnlock>("CarUnlock");
    registry.Add<CoinManager>("CoinManager");
    registry.Add<ProfileManager>("ProfileManager");
    registry.Add<CoinHistory>("CoinHistory");
    registry.Add<Splashscreen>("Splashscreen");
    registry.Add<Loading>("Loading");
    // The underscore belongs to this name, although the header is load_level.h.
    registry.Add<Load_level>("Load_level");
    registry.Add<InGameManager>("InGameManager");
    registry.Add<Torvel2Wait>("Torvel2Wait");
    registry.Add<TSTrafficLightGroupManager>("TSTrafficLightGroupManager");
    registry.Add<GameplayManager>("GameplayManager");
    registry.Add<Torvel2GamePlaymanager>("Torvel2GamePlaymanager");
    registry.Add<ScreenResolution>("ScreenResolution");
    registry.Add<showFPS>("showFPS");
    registry.Add<MatsuriSoundController>("MatsuriSoundController");
    // This and LookAt are two separate classes with separate entries.
    registry.Add<look>("look");
    registry.Add<LookAt>("LookAt");
    registry.Add<MenuLevel>("MenuLevel");
    registry.Add<LevelManager>("LevelManager");
    registry.Add<LevelTimer>("LevelTimer");
    registry.Add<Colision>("Colision");
    registry.Add<TriggerManager>("TriggerManager");
    registry.Add<ParkinggManager>("ParkinggManager");
    registry.Add<Checkpoint>("Checkpoint");
    registry.Add<CheckpointManager>("CheckpointManager");
    registry.Add<Trigger_Restart>("Trigger_Restart");
    registry.Add<RestartWithColision>("RestartWithColision");
    registry.Add<ScreenShot>("ScreenShot");
    // The capitals in this name are irregular and have to match exactly.
    registry.Add<SendMAil>("SendMAil");
    registry.Add<ContactuS>("ContactuS");
    registry.Add<AppRateManager>("AppRateManager");
}
