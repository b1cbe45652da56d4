// The shipped level, free-roam and Torvel2 city layouts played from the garage: where the
// car is set down, how long it is held, and the layouts' own controls.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {

// The garage hands its carrier on as it does for any driving scene; the level chosen first.
std::string FromTheGarage(int mode, int level, const std::string& scene) {
    // The order matters: the garage gets two frames to come up, the mode and level are stored
    // before the target scene loads and can read them, and downDestroy runs while the garage is
    // still there so that its carrier outlives the load. The text ends in a newline, so a test can
    // append its own commands.
    return "load Garage\nframes 2\nprefs set int GameMode " + std::to_string(mode) + "\nprefs set int LevelID " +
           std::to_string(level) + "\ncall Menumanager.downDestroy\nload " + scene + "\n";
}

TEST(OtherLayoutsSession, LevelLayoutPutsTheCarOnTheLevelsSpawnPointUntilTorvel2WaitLetsItGo) {
    // Level 3 selects CarPosition[3] and Station3. The values in braces are read from the running
    // scene, so the spawn point can be moved without new numbers here. The car is still held after
    // 17 frames and free after the 18th, which pins the length of the wait to a single frame.
    // Leaving through the pause menu must restore time and must not leave a second carrier beside
    // the garage's own.
    const std::string script = FromTheGarage(2, 3, "Parking") + R"(
expect Scene.buildIndex == 4
expect log "Level Scene"
expect GameplayManager.currentcar.gameObject == /Cars/Car0
expect GameplayManager.currentcar.Transform.position.x == {GameplayManager.CarPosition[3].Transform.position.x}
expect GameplayManager.currentcar.Transform.position.z == {GameplayManager.CarPosition[3].Transform.position.z}
expect GameplayManager.currentcar.Transform.eulerAngles.y == {GameplayManager.CarPosition[3].Transform.eulerAngles.y}
expect LookAt.target == /Levels/Level3/Station3#Transform
expect VehicleController.body.isKinematic == true
frames 17
expect VehicleController.body.isKinematic == true
frames 1
expect VehicleController.body.isKinematic == false
press /Canvas/Controls/PauseButton
expect Time.timeScale == 0
press /Canvas/PauseMenu/GarageButton
expect Time.timeScale == 1
expect Scene.name == Garage
expect count tag All_Cars == 1
)";
    // The run gives code 0 only when the whole script holds; otherwise its output names what
    // failed.
    const auto outcome = app_test::RunShippedSession(script);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

TEST(OtherLayoutsSession, FreeRoamIgnoresTheLevelAndSetsNormalDriveAssists) {
    // Level 3 is stored on purpose, yet the car must stand at CarPosition2. Mode 0 leaves
    // stability off and steering assistance on. The restart has to keep a single carrier and hold
    // the car again.
    const std::string script = FromTheGarage(0, 3, "FreeRoam") + R"(
expect log "DorDor Scene"
expect GameplayManager.currentcar.Transform.position.x == {GameplayManager.CarPosition2.Transform.position.x}
expect GameplayManager.currentcar.Transform.position.z == {GameplayManager.CarPosition2.Transform.position.z}
expect VehicleController.stability.enabled == false
expect VehicleController.steeringAssist.enabled == true
seconds 0.5
expect VehicleController.body.isKinematic == false
press /Canvas/PauseButton
press /Canvas/PauseMenu/RestartButton
expect Time.timeScale == 1
expect count tag All_Cars == 1
expect VehicleController.body.isKinematic == true
)";
    const auto outcome = app_test::RunShippedSession(script);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

TEST(OtherLayoutsSession, Torvel2CityHoldsTheCarUntilGoCarriesTheTrafficAndKeepsTheColourChoiceOverARestart) {
    // Two seconds pass without a release, so it is the Go button that frees the car. Driving above
    // 20 km/h before the positions are compared shows that the traffic manager moves along with
    // the car and did not merely start beside it. A stored Iseffect of 3 means the colour effect
    // is off, and another value means on; the choice is in the record, so the effect is still off
    // after the restart rebuilds the scene.
    const std::string script = FromTheGarage(1, 0, "Torvel2City") + R"(
expect Torvel2GamePlaymanager.currentcar.gameObject == /Cars/Car0
expect Torvel2GamePlaymanager.currentcar.Transform.position.x == {Torvel2GamePlaymanager.CarPosition.Transform.position.x}
expect Torvel2GamePlaymanager.currentcar.Transform.position.z == {Torvel2GamePlaymanager.CarPosition.Transform.position.z}
expect Torvel2GamePlaymanager.ColorEffect.enabled == true
seconds 2
expect VehicleController.body.isKinematic == true
press /Canvas/GoButton
expect VehicleController.body.isKinematic == false
drive throttle=1
seconds 3
drive throttle=0 brake=1
expect VehicleController.speedKmh > 20
expect Torvel2GamePlaymanager.TrafficManager.Transform.position.x == {Torvel2GamePlaymanager.currentcar.Transform.position.x}
expect Torvel2GamePlaymanager.TrafficManager.Transform.position.z == {Torvel2GamePlaymanager.currentcar.Transform.position.z}
press /Canvas/EffectOffButton
expect prefs int Iseffect == 3
expect Torvel2GamePlaymanager.ColorEffect.enabled == false
press /Canvas/PauseButton
press /Canvas/PauseMenu/RestartButton
frames 1
expect Torvel2GamePlaymanager.ColorEffect.enabled == false
expect VehicleController.body.isKinematic == true
press /Canvas/EffectOnButton
expect Torvel2GamePlaymanager.ColorEffect.enabled == true
expect prefs int Iseffect != 3
)";
    const auto outcome = app_test::RunShippedSession(script);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

}  // namespace
}  // namespace flow_test
