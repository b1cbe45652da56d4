// The shipped parking levels played through the torvel command: the two shipped sessions,
// and sessions for the timer, the continuation after a failure, the bay's corners, the
// rewards, the last level, the area's edges and the checkpoints.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {

// The garage's level menu opens on a record where levels up to `unlockedUpTo` (shown
// numbers) are open, and the player picks level `shown`.
std::string PickLevel(int shown, int unlockedUpTo = 1, int car = 0) {
    // Level numbers in the menu start at 1 while the stored keys start at 0, so shown level n is
    // opened by Levell(n-1). PickLevel(5, 5, 7) writes Levell1 to Levell4, then car 7, and presses
    // Level5.
    std::string script;
    // With unlockedUpTo at 1 the loop writes nothing: level 1 needs no help, because the garage
    // opens it by itself on a fresh record.
    for (int i = 1; i < unlockedUpTo; ++i) script += "prefs set int Levell" + std::to_string(i) + " 2\n";
    // Another car than 0 needs two keys, the choice itself and its lock key set to 2, which marks
    // it as owned.
    if (car != 0) script += "prefs set int Carid " + std::to_string(car) + "\nprefs set int lock" + std::to_string(car) + " 2\n";
    // The record has to be written before the garage loads, as the menu is meant to open on it.
    // The closing expect stops the session here if the button was locked, so later lines can rely
    // on the parking scene.
    return script + "load Garage\nframes 2\npress /Canvas/ParkingButton\npress /Canvas/LevelPanel/Level" +
           std::to_string(shown) + "\nseconds 1\nexpect Scene.name == Parking\n";
}

// One play-through: a sentence that names it in a failure, and the commands fed to torvel.
struct Session {
    const char* name;
    // A std::string and not a literal, since many scripts are joined at start-up from PickLevel
    // and further lines.
    std::string script;
};

// Comments can't stand inside the scripts, so their rules are given here. A value in braces, such
// as {LevelTimer.levelsTime[19]}, is read from the running game, which keeps a check right when a
// table is retuned. Scene paths and tables count from 0: shown level 5 is /Levels/Level4 and
// levelReward[4]. The waits of 3.9 s and 0.2 s bracket the 4 s of free course, off at 3.9 and back
// on at 4.1. The reward session must see 180 on the first success and 185 after the replay, which
// adds 5.
const Session kSessions[] = {
    {"every garage car carries its parking colliders, hidden in the garage and in free drive",
     std::string(R"(load Garage
frames 2
expect /Cars/Car0#VehicleController.parkingColliders != null
expect /Cars/Car31#VehicleController.parkingColliders != null
expect /Cars/Car0#VehicleController.parkingColliders.activeSelf == false
)") + app_test::kGarageToFirstCityInDriftMode + "expect VehicleController.parkingColliders.activeSelf == false\n"},
    {"a fresh record opens only level 1; locking it again closes its button", R"(load Garage
frames 2
expect prefs int Levell0 == 2
expect active /Canvas/LevelPanel/Level1/Lock false
expect /Canvas/LevelPanel/Level1#Button.interactable == true
expect active /Canvas/LevelPanel/Level2/Lock true
expect /Canvas/LevelPanel/Level2#Button.interactable == false
expect active /Canvas/LevelPanel/Level24/Lock true
call MenuLevel.UnlockLevel 0
expect prefs int Levell0 == 0
expect active /Canvas/LevelPanel/Level1/Lock true
expect /Canvas/LevelPanel/Level1#Button.interactable == false
)"},
    {"level 19 has no clock; level 20 counts down from START and fails at 00 : 00 with the sound on",
     PickLevel(19, 20) + R"(expect visible /Canvas/TimerMenu false
expect visible /Canvas/UserTimePanel false
expect LevelTimer.enabled == false
press /Canvas/Controls/PauseButton
press /Canvas/PauseMenu/GarageButton
expect Scene.name == Garage
press /Canvas/ParkingButton
press /Canvas/LevelPanel/Level20
seconds 1
expect Scene.name == Parking
expect visible /Canvas/TimerMenu true
expect visible /Canvas/UserTimePanel true
expect LevelTimer.enabled == true
expect LevelTimer.StartTime == {LevelTimer.levelsTime[19]}
expect LevelTimer.IsTimer == false
press /Canvas/TimerMenu/StartButton
expect visible /Canvas/TimerMenu/StartButton false
seconds 1.5
expect LevelTimer.StartTime < {LevelTimer.levelsTime[19]}
expect text /Canvas/UserTimePanel/YourTime "00 : 01"
set LevelTimer.StartTime 0.5
seconds 1
expect text /Canvas/TimerMenu/TimerText "00 : 00"
expect visible /Canvas/FailPanel true
expect LevelManager.LevelFaild == true
expect LevelManager.TimeEnd == true
expect LevelTimer.IsTimer == false
expect VehicleController.body.isKinematic == true
expect /GameManager#AudioSource.mute == false
call LevelTimer.AddTimes 11
expect LevelManager.LevelFaild == false
expect LevelManager.TimeEnd == true
expect visible /Canvas/FailPanel false
expect LevelTimer.IsTimer == true
frames 1
expect LevelTimer.StartTime < 11
)"},
    {"a continuation after the failing touch counts from 0 and the course is free for 4 s",
     PickLevel(1) + R"(drive throttle=0.4 steer=1
seconds 2.5
drive throttle=0 steer=0 brake=1
seconds 1
drive throttle=0.4 brake=0 steer=1
seconds 3
drive throttle=0 steer=0
expect LevelManager.LevelFaild == true
expect /GameManager#AudioSource.mute == true
call LevelManager.AdColision 0
expect LevelManager.ColisionCount == 0
expect prefs int colision == 0
expect text /Canvas/Touches/TouchCounter "1/0"
expect LevelManager.LevelFaild == false
expect LevelManager.EndColision == true
expect visible /Canvas/FailPanel false
expect /GameManager#AudioSource.mute == false
expect LevelManager.CurrentLevelColision == /Levels/Level0/Course
seconds 3.9
expect /Levels/Level0/Course#Colision.enabled == false
seconds 0.2
expect /Levels/Level0/Course#Colision.enabled == true
)"},
    {"half outside the bay across or along it leaves corners empty; on the Station all four close the level",
     PickLevel(1) + R"(set VehicleController.body.isKinematic true
place VehicleController at /Levels/Level0/Station0
set VehicleController.Transform.position.x 1.7
frames 3
expect /Levels/Level0/Station0/Corner1#TriggerManager.EnterTrigger == false
expect /Levels/Level0/Station0/Corner2#TriggerManager.EnterTrigger == true
expect /Levels/Level0/Station0/Corner3#TriggerManager.EnterTrigger == false
expect /Levels/Level0/Station0/Corner4#TriggerManager.EnterTrigger == true
expect visible /Canvas/SuccessPanel false
place VehicleController at /Levels/Level0/Station0
set VehicleController.Transform.position.z -56.8
frames 3
expect /Levels/Level0/Station0/Corner1#TriggerManager.EnterTrigger == false
expect /Levels/Level0/Station0/Corner2#TriggerManager.EnterTrigger == false
expect /Levels/Level0/Station0/Corner3#TriggerManager.EnterTrigger == true
expect /Levels/Level0/Station0/Corner4#TriggerManager.EnterTrigger == true
expect visible /Canvas/SuccessPanel false
expect secure SSke == 0
place VehicleController at /Levels/Level0/Station0
frames 3
expect visible /Canvas/SuccessPanel true
expect secure SSke == {LevelManager.levelReward[0]}
)"},
    {"level 5 pays its reward the first time, 5 coins and no advert offer on a replay, then goes on to level 6",
     PickLevel(5, 5, 7) + R"(expect text /Canvas/SuccessPanel/RewardValue "{LevelManager.levelReward[4]}"
expect active /Canvas/SuccessPanel/RewardAdOffer true
expect text /Canvas/SuccessPanel/RewardAdOffer/RewardAdsValue "60"
place VehicleController at /Levels/Level4/Station4
frames 3
expect secure SSke == 180
expect prefs int LevelReloaded4 == 2
expect prefs int Levell5 == 2
expect Time.timeScale == 0
expect /Succseslevel#AudioSource.isPlaying == true
expect /Succseslevel#AudioSource.mute == false
expect /GameManager#AudioSource.mute == true
expect visible /Canvas/Controls/PauseButton false
press /Canvas/SuccessPanel/RestartButton
frames 2
expect Time.timeScale == 1
expect text /Canvas/SuccessPanel/RewardValue "5"
expect active /Canvas/SuccessPanel/RewardAdOffer false
seconds 1
place VehicleController at /Levels/Level4/Station4
frames 3
expect secure SSke == 185
press /Canvas/SuccessPanel/NextLevelButton
frames 2
expect prefs int LevelID == 5
expect visible /Levels/Level5 true
expect visible /Levels/Level4 false
)"},
    {"the longest car fits the last, tightest bay, whose success hides the next-level button",
     PickLevel(24, 24, 3) + R"(expect active /Canvas/SuccessPanel/NextLevelButton true
place VehicleController at /Levels/Level23/Station23
frames 3
expect visible /Canvas/SuccessPanel true
expect active /Canvas/SuccessPanel/NextLevelButton false
expect prefs int LevelReloaded23 == 2
)"},
    {"the car's collider crossing the area's edge starts the level again", PickLevel(1) + R"(set VehicleController.Transform.position 0,0.05,-94
frames 3
expect VehicleController.Transform.position.z == {GameplayManager.CarPosition[0].Transform.position.z}
expect VehicleController.body.isKinematic == true
expect count tag All_Cars == 1
)"},
    {"checkpoints stand one at a time and none is left after the last", PickLevel(13, 13) + R"(expect active /Levels/Level12/Checkpoints/Checkpoint0 true
expect active /Levels/Level12/Checkpoints/Checkpoint1 false
set VehicleController.body.isKinematic true
place VehicleController at /Levels/Level12/Checkpoints/Checkpoint0
frames 2
expect active /Levels/Level12/Checkpoints/Checkpoint0 false
expect active /Levels/Level12/Checkpoints/Checkpoint1 true
place VehicleController at /Levels/Level12/Checkpoints/Checkpoint1
frames 2
place VehicleController at /Levels/Level12/Checkpoints/Checkpoint2
frames 2
expect CheckpointManager.currentCheckpoint == 3
expect active /Levels/Level12/Checkpoints/Checkpoint2 false
)"},
};

// The sessions share one test, so a failing one is told apart by its trace name and the
// expectations don't stop the loop.
TEST(ParkingSessions, LevelsPlayThroughTheirControls) {
    for (const Session& session : kSessions) {
        SCOPED_TRACE(session.name);
        // Each script gets its own call and sets up the record it needs, so a new session should
        // not count on what an earlier one saved.
        const auto outcome = app_test::RunShippedSession(session.script);
        // A code other than 0 means that the session did not play through; the output is attached
        // because it is the only clue to the line that failed.
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

// The "Fail" in the name is about the play, not the exit code: both scripts must end with 0.
TEST(ParkingSessions, ShippedSessionsSucceedAndFail) {
    for (const char* script : {"parking.txt", "parking_touches.txt"}) {
        SCOPED_TRACE(script);
        // The shipped file is read here and passed on as text, so it takes the same road as the
        // scripts above.
        const auto outcome = app_test::RunShippedSession(testing_support::ReadFile(app_test::kShippedContent + "/scripts/" + script));
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

}  // namespace
}  // namespace flow_test
