// Set-up of a driving scene: where the car is put in each mode, the assists table, the
// hold before release, pause, restart and leaving with the carrier. The carrier comes from
// a garage built in code and kept across the scene change, as the garage menu keeps it.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "flow/in_game_manager.h"
#include "flow/saved_record.h"
#include "carried_car.h"
#include "garage_fixture.h"
#include "platform/engine/physics.h"
#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {

// Used three ways: how many spawn points the built city gets, the range the draws are taken from,
// and how many positions the shipped city must print.
constexpr int kSpawnPoints = 8;
// Matches the garage's place in SetUp, third after Splash and City1, counted from 0.
constexpr int kGarageScene = 2;
// Differs from every spawn position in height and depth, so a car that was not moved can never
// pass for one standing on a spawn point.
const Vector3 kGaragePosition(0.0f, 0.3f, 0.0f);

// Point 3 gives (30, 0.5, 20). Neighbours are 10 apart, so the small tolerance in SpawnPointOfCar
// can match one point at most.
Vector3 SpawnPosition(int point) { return Vector3(10.0f * static_cast<float>(point), 0.5f, 20.0f); }
// Runs from 0 to 105 degrees, so the angle read back needs no wrap-around handling.
float SpawnYaw(int point) { return 15.0f * static_cast<float>(point); }

// Values no mode writes, so "left as the car has it" shows.
constexpr Assists kCarsOwn{false, 0.61f, false, 0.62f, 0.63f, false, 0.64f, 0.65f, false, 0.66f};

// Both scenes are built by this fixture as the engine loads them, so the references below always
// belong to the latest load. Most tests start with DriveFromGarage, which runs the real scene
// change; the city-without-a-car test skips it.
class InGameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFlowComponents(ComponentRegistry::Instance());
        storage.Install();
        auto road = [] { return std::vector<std::shared_ptr<GameObject>>{std::make_shared<GameObject>("Road")}; };
        scenes->Add("Splash", road);
        scenes->Add("City1", [this] { return BuildCity(); });
        scenes->Add("Garage", [this] { return BuildGarage(); });
        scenes->Add("City2", road);
        engine.SetSceneSource(scenes);
    }

    // Garage to city as the garage menu does it: the carrier kept, only the chosen car active.
    void DriveFromGarage(int mode, int level = 0) {
        // Mode and level are saved before the city loads because the manager reads them while it
        // starts up. No frame runs after the city load, so the tests count frames from the moment
        // the car is placed.
        Prefs::SetInt(saved_record::kGameMode, mode);
        Prefs::SetInt(saved_record::kLevel, level);
        ASSERT_FALSE(engine.LoadSceneNow("Garage"));
        Frame();
        // Without this, loading City1 would destroy the carrier with the rest of the garage. The
        // frame before it gives the garage's components their start first.
        Object::DontDestroyOnLoad(carrier);
        ASSERT_FALSE(engine.LoadSceneNow("City1"));
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
    }
    Assists CarAssists() const {
        const VehicleController& c = *car;
        // Filled by position, so the order has to follow the fields of Assists: brakes, stability,
        // steering, traction. Two swapped entries of the same type would still compile.
        return {c.abs.enabled,          c.abs.threshold,         c.stability.enabled, c.stability.threshold,
                c.stability.strength,   c.steeringAssist.enabled, c.steeringAssist.linearStrength,
                c.steeringAssist.angularStrength, c.traction.enabled, c.traction.strength};
    }
    // The spawn point the car stands on, or -1.
    int SpawnPointOfCar() const {
        for (int point = 0; point < kSpawnPoints; ++point) {
            if ((car->transform().position() - SpawnPosition(point)).magnitude() < 1e-4f) return point;
        }
        return -1;
    }

    runtime::Engine engine;
    TempFolder folder;
    runtime::Storage storage{folder.path()};
    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();

    // The garage build sets the carrier, car, body, colliders and horn; the city build sets the
    // manager, menus and ambience. Reloading only the city replaces the second group and leaves
    // the first pointing at the carried car.
    Ref<GameObject> carrier, parkingColliders, pauseMenu, loadingScreen;
    Ref<VehicleController> car;
    Ref<Rigidbody> body;
    Ref<InGameManager> manager;
    Ref<AudioSource> ambience, horn;

private:
    std::vector<std::shared_ptr<GameObject>> BuildGarage() {
        CarriedCar built = BuildCarrier(kGaragePosition, kCarsOwn);
        carrier = built.carrier->self();
        car = built.car;
        body = built.body;
        parkingColliders = built.parkingColliders;
        // Sits on the carried car and not in the city, so the mute test covers a source that
        // arrived from another scene.
        horn = Attach<AudioSource>(built.activeCar);
        horn->playOnAwake = false;
        return {built.carrier};
    }

    std::vector<std::shared_ptr<GameObject>> BuildCity() {
        auto managerObject = std::make_shared<GameObject>("InGameManager");
        manager = Attach<InGameManager>(managerObject);
        // Spawn point i is stored at index i of CarPosition and stands at SpawnPosition(i), which
        // is why the index found from the car's position can be compared directly with a draw or a
        // level.
        for (int point = 0; point < kSpawnPoints; ++point) {
            auto spawn = Child(managerObject, "Spawn" + std::to_string(point));
            spawn->transform().SetPositionAndRotation(SpawnPosition(point), Quaternion::Euler(0.0f, SpawnYaw(point), 0.0f));
            manager->CarPosition.push_back(spawn->self());
        }
        auto ui = std::make_shared<GameObject>("Canvas");
        auto pause = Child(ui, "PauseMenu");
        // Hidden from the start, so the first MenuManager(0) has to show it.
        pause->SetActive(false);
        pauseMenu = pause->self();
        auto screen = Child(ui, "LoadingScreen");
        screen->SetActive(false);
        loadingScreen = screen->self();
        manager->Pause_Menu = pauseMenu;
        manager->LoadingScreenObj = loadingScreen;
        ambience = Attach<AudioSource>(Child(ui, "Ambience"));
        ambience->playOnAwake = false;
        // Muted on purpose: finding it unmuted later proves that the manager's start-up got as far
        // as the sound.
        ambience->mute = true;
        return {managerObject, ui};
    }
};

// The first draws a seed gives for a list of kSpawnPoints.
std::vector<int> Draws(unsigned int seed, int count) {
    // Seeds, takes the numbers and seeds again, so the code under test draws the same ones from
    // the beginning. Without the second seeding it would carry on after the last number taken
    // here.
    Random::InitState(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(Random::Range(0, kSpawnPoints));
    Random::InitState(seed);
    return draws;
}

TEST_F(InGameManagerTest, EachModePlacesTheCarAndSetsItsParkingColliders) {
    struct Case {
        const char* name;
        int mode, level;
        // Drawn means the random spawn point, LevelPoint the one whose index is the saved level,
        // and Stays the position the car had in the garage.
        enum { Drawn, LevelPoint, Stays } where;
        bool collidersShown;
    };
    // Drift carries level 6 and the unknown mode level 4 to show that only parking uses the level:
    // parking level 4 puts the car at (40, 0.5, 20). The colliders are hidden only in the two
    // driving modes.
    const Case cases[] = {
        {"normal drive", saved_record::kModeNormal, 0, Case::Drawn, false},
        {"drift drive", saved_record::kModeDrift, 6, Case::Drawn, false},
        {"parking level 4", saved_record::kModeParking, 4, Case::LevelPoint, true},
        {"unknown mode", 7, 4, Case::Stays, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first number is the expected spawn point. The second is compared at the end and
        // matches only if the manager took exactly one.
        const auto draws = Draws(5, 2);
        ASSERT_NE(draws[0], c.level) << "a draw that is not the level, so the two cannot be confused";
        DriveFromGarage(c.mode, c.level);
        ASSERT_EQ(manager->CurrentCar, car);
        if (c.where == Case::Drawn) {
            EXPECT_EQ(SpawnPointOfCar(), draws[0]);
            EXPECT_NEAR(car->transform().eulerAngles().y, SpawnYaw(draws[0]), 1e-3f);
        } else if (c.where == Case::LevelPoint) {
            EXPECT_EQ(SpawnPointOfCar(), c.level);
        } else {
            EXPECT_LT((car->transform().position() - kGaragePosition).magnitude(), 1e-4f);
        }
        EXPECT_EQ(parkingColliders->activeSelf(), c.collidersShown);
        // The draw happens in every mode, so whatever comes next in the session is the same.
        EXPECT_EQ(Random::Range(0, kSpawnPoints), draws[1]);
        // Either flag will do, since the engine may still be in its starting phase this soon after
        // the load.
        EXPECT_TRUE(car->engineRunning || car->engineStarting);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_EQ(manager->CurrentCar_RD, body);
        EXPECT_EQ(manager->OnLoadCars, carrier);
        EXPECT_FALSE(ambience->mute);
        // The carrier outlives scene loads, so it has to go before the next case or two carriers
        // would be present. The frame afterwards lets the destruction take effect.
        Object::Destroy(carrier);
        Frame();
    }
}

TEST_F(InGameManagerTest, AssistsFollowTheModeTable) {
    struct Case {
        int mode;
        Assists expected;
    };
    // Entries written as kCarsOwn fields are ones the mode must leave alone. Normal drive keeps
    // the car's stability threshold of 0.62 and traction strength of 0.66, drift keeps its
    // steering strengths of 0.64 and 0.65, and parking and an unknown mode keep everything.
    const Case cases[] = {
        {saved_record::kModeNormal, {true, 0.25f, true, kCarsOwn.stabilityThreshold, 0.1f, true, 0.1f, 0.1f, false,
                                     kCarsOwn.tractionStrength}},
        {saved_record::kModeDrift, {true, 0.25f, true, 0.3f, 0.7f, false, kCarsOwn.steeringLinear,
                                    kCarsOwn.steeringAngular, true, 0.5f}},
        {saved_record::kModeParking, kCarsOwn},
        {-1, kCarsOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("GameMode " + std::to_string(c.mode));
        DriveFromGarage(c.mode);
        const Assists got = CarAssists();
        const Assists& want = c.expected;
        // Compared field by field so that a failure names the assist that is wrong.
        EXPECT_EQ(got.absOn, want.absOn);
        EXPECT_FLOAT_EQ(got.absThreshold, want.absThreshold);
        EXPECT_EQ(got.stabilityOn, want.stabilityOn);
        EXPECT_FLOAT_EQ(got.stabilityThreshold, want.stabilityThreshold);
        EXPECT_FLOAT_EQ(got.stabilityStrength, want.stabilityStrength);
        EXPECT_EQ(got.steeringOn, want.steeringOn);
        EXPECT_FLOAT_EQ(got.steeringLinear, want.steeringLinear);
        EXPECT_FLOAT_EQ(got.steeringAngular, want.steeringAngular);
        EXPECT_EQ(got.tractionOn, want.tractionOn);
        EXPECT_FLOAT_EQ(got.tractionStrength, want.tractionStrength);
        Object::Destroy(carrier);
        Frame();
    }
}

TEST_F(InGameManagerTest, CarIsHeldForFourTenthsOfASecondAndPauseStretchesTheHold) {
    DriveFromGarage(saved_record::kModeDrift);
    // 23 frames are about 0.383 s, just short of 0.4 s; the next one reaches it.
    Frame(23);
    EXPECT_TRUE(body->isKinematic) << "still held after 23 frames";
    Frame();
    EXPECT_FALSE(body->isKinematic) << "0.4 s at 60 frames a second is the 24th frame";

    // Clears the first carrier so the second drive begins with its own car and a full hold.
    Object::Destroy(carrier);
    Frame();
    DriveFromGarage(saved_record::kModeDrift);
    // Ten frames of the hold pass, the 120 paused ones count for nothing, and 14 more make up the
    // 24.
    Frame(10);
    manager->MenuManager(0);
    Frame(120);
    EXPECT_TRUE(body->isKinematic) << "the hold waits in game time";
    manager->MenuManager(0);
    Frame(14);
    EXPECT_FALSE(body->isKinematic);
}

TEST_F(InGameManagerTest, PauseMenuTogglesAndTwoPausesReturnToNormalSpeed) {
    DriveFromGarage(saved_record::kModeNormal);
    struct Step {
        int id;
        bool menuShown;
        float timeScale;
    };
    // Id 0 flips the pause each time. Id 1, sent while paused, must change neither the menu nor
    // the time scale, and the next 0 still resumes.
    const Step steps[] = {{0, true, 0.0f}, {0, false, 1.0f}, {0, true, 0.0f}, {1, true, 0.0f}, {0, false, 1.0f}};
    for (const Step& step : steps) {
        // No frame is run in the loop, so menu and time scale have to change within the call.
        manager->MenuManager(step.id);
        EXPECT_EQ(pauseMenu->activeSelf(), step.menuShown);
        EXPECT_FLOAT_EQ(Time::timeScale(), step.timeScale);
    }
}

TEST_F(InGameManagerTest, RestartFromPauseRunsTimeAgainAndDrawsTheSpawnPointAnew) {
    // Looks for the first seed whose first two draws differ. With equal draws, a restart that kept
    // the old spawn point could not be told from one that drew again.
    unsigned int seed = 1;
    while (Draws(seed, 2)[0] == Draws(seed, 2)[1]) ++seed;
    const auto draws = Draws(seed, 2);
    DriveFromGarage(saved_record::kModeNormal);
    EXPECT_EQ(SpawnPointOfCar(), draws[0]);
    // Well past the 24 frames of the hold, so the body has been released and finding it held at
    // the end shows that a new hold began.
    Frame(60);
    // Moves the car off every spawn point, so only a new placement can put it back on one.
    car->transform().set_position(Vector3(-50.0f, 0.5f, 0.0f));
    // Pausing first makes the time scale 0, so the check after RestartScene shows that the restart
    // itself sets it back to 1.
    manager->MenuManager(0);
    manager->RestartScene();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The reload is complete only after a frame; the time scale above is checked before it.
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "City1");
    // Stops the test if the carrier is gone, since the car, colliders and body checked below
    // belong to it.
    ASSERT_TRUE(carrier) << "the carrier survives the reload";
    EXPECT_EQ(SpawnPointOfCar(), draws[1]);
    EXPECT_FALSE(parkingColliders->activeSelf());
    EXPECT_TRUE(body->isKinematic) << "held again after the restart";
}

TEST_F(InGameManagerTest, LeavingFromPauseDestroysTheCarrierAndLoadsBehindTheScreen) {
    DriveFromGarage(saved_record::kModeDrift);
    Frame(30);
    // Loading the garage runs BuildGarage, which points car at a new vehicle. This copy keeps
    // following the old one, so the last check is about the car that was driven.
    const Ref<VehicleController> carried = car;
    manager->MenuManager(0);
    // Loading the garage would not remove the kept carrier by itself; left alive, it would stand
    // beside the new one and the tag count below would be 2.
    manager->GetAndDestroyCars(1);
    manager->LoadScene(kGarageScene);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(loadingScreen->activeSelf());
    // The load finishes over several frames. The limit of 100 turns a load that never ends into a
    // failed check instead of an endless loop.
    for (int frame = 0; frame < 100 && SceneManager::GetActiveScene().name == "City1"; ++frame) Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("All_Cars").size(), 1u) << "only the garage's own carrier";
    EXPECT_FALSE(carried) << "the carried car went with its carrier";
}

TEST_F(InGameManagerTest, CityOpenedWithoutACarLogsWhatIsMissingAndKeepsWorking) {
    // Goes straight to the city without a garage, so no carrier and no car exist.
    ASSERT_FALSE(engine.LoadSceneNow("City1"));
    // Thirty frames go beyond the 24 of the hold, so the delayed release also has to cope with
    // having no car.
    Frame(30);
    EXPECT_FALSE(manager->CurrentCar);
    // Exactly one line, so the missing car is reported once and not again on each of the 30
    // frames.
    EXPECT_EQ(LogLinesContaining("InGameManager.FindAndSetupCar: no active VehicleController in the scene"), 1);
    EXPECT_EQ(LogLinesContaining("Exception"), 0);
    EXPECT_FALSE(ambience->mute) << "the rest of the start-up still ran";
    EXPECT_FALSE(manager->OnLoadCars);
    manager->GetAndDestroyCars(1);  // no carrier: nothing to do
    manager->MenuManager(0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Frame();
    EXPECT_EQ(LogLinesContaining("Exception"), 0);
}

TEST_F(InGameManagerTest, SetAudioMuteActsOnTheSceneAndTheCarriedCar) {
    DriveFromGarage(saved_record::kModeNormal);
    // Muting comes first because the sources play unmuted after start-up; going back to false then
    // shows that the call also undoes it.
    for (bool mute : {true, false}) {
        manager->SetAudioMute(mute);
        EXPECT_EQ(ambience->mute, mute);
        EXPECT_EQ(horn->mute, mute);
    }
}

// The shipped scenes played from the splash to the first city and back to the garage.
TEST(SceneFlowSession, SplashGarageCityAndBackThroughTheShippedControls) {
    // The position is printed 15 frames after the city button, a quarter of a second at 60 frames
    // a second. That lies inside the 0.4 s hold, so the car has not begun to move and can be
    // compared exactly with the spawn points.
    std::string script = R"(
load Splash
expect Splashscreen.Splashimage.color.a == 0
seconds 9.2
expect active /Canvas/StartMenu true
expect active /Canvas/Splash false
press /Canvas/StartMenu/StartButton
expect visible /Canvas/LoadingScreen true
frames 15
expect Scene.name == Garage
press /Canvas/DriveButton
toggle /Canvas/CityPanel/City1DriftToggle on
press /Canvas/CityPanel/City1Button
frames 15
expect Scene.buildIndex == 1
expect prefs int GameMode == 1
expect count tag All_Cars == 1
expect InGameManager.OnLoadCars == /Cars
expect InGameManager.CurrentCar.gameObject == /Cars/Car0
print InGameManager.CurrentCar.Transform.position
)";
    // Asks for every spawn position in the same run, so the printed texts can be matched without
    // knowing the shipped coordinates here.
    for (int point = 0; point < kSpawnPoints; ++point) {
        script += "print InGameManager.CarPosition[" + std::to_string(point) + "].Transform.position\n";
    }
    // One frame after leaving, no carrier may be left; once the garage is back there must be one
    // again, its own.
    script += R"(
press /Canvas/PauseButton
expect Time.timeScale == 0
press /Canvas/PauseMenu/GarageButton
expect Time.timeScale == 1
frames 1
expect count tag All_Cars == 0
frames 15
expect Scene.name == Garage
expect count tag All_Cars == 1
)";
    const auto outcome = app_test::RunShippedSession(script);
    ASSERT_EQ(outcome.code, 0) << outcome.out << outcome.err;

    // The car stands exactly on one of the spawn points.
    std::string carAt;
    // Holds positions as printed text. Reaching eight entries shows both that every line was found
    // and that no two spawn points coincide.
    std::set<std::string> spawns;
    std::istringstream lines(outcome.out);
    for (std::string line; std::getline(lines, line);) {
        // A printed line has the form "name = value". The separator is three characters long,
        // hence the 3 added to find the value; lines without it are other output and are skipped.
        const auto equals = line.find(" = ");
        if (equals == std::string::npos) continue;
        const std::string name = line.substr(0, equals), value = line.substr(equals + 3);
        if (name == "InGameManager.CurrentCar.Transform.position") carAt = value;
        else if (name.rfind("InGameManager.CarPosition[", 0) == 0) spawns.insert(value);
    }
    EXPECT_EQ(spawns.size(), static_cast<size_t>(kSpawnPoints));
    // The match is on the whole text. If the car's line never appeared, carAt is empty, matches no
    // position and the check fails.
    EXPECT_TRUE(spawns.count(carAt)) << "car at " << carAt << "\n" << outcome.out;
}

}  // namespace
}  // namespace flow_test
