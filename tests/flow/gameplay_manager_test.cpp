// The level layout's manager and its free-roam variant: where the car goes, the assists
// table, the hold that Torvel2Wait ends, the horn and the reload.
#include <gtest/gtest.h>

#include "flow/gameplay_manager.h"
#include "flow/torvel2_wait.h"
#include "free_drive_fixture.h"

namespace flow_test {
namespace {

// Levels 0 to 4 have a spawn point, so kLevels itself, 5, serves as the first level without one.
constexpr int kLevels = 5;

// Points lie 30 apart and none matches the garage position, so CarAt() cannot take one level's
// point for another's or for a car that was never moved.
Vector3 LevelSpawn(int level) { return Vector3(30.0f * static_cast<float>(level), 0.5f, -40.0f); }

// BuildLevel() runs on every load of the driving scene and points the members below at the new
// objects. A test sets freeRoam before it drives in, and after a reload it reads the spawns and
// the manager of the latest build.
class GameplayManagerTest : public FreeDriveTest {
protected:
    void SetUp() override {
        SetUpScenes([this] { return BuildLevel(); });
    }

    bool freeRoam = false;
    int builds = 0;
    Ref<GameplayManager> manager;
    Ref<GameObject> freeRoamSpawn;
    std::vector<Ref<GameObject>> levelSpawns;
    Ref<AudioSource> horn;

private:
    std::vector<std::shared_ptr<GameObject>> BuildLevel() {
        ++builds;
        auto root = std::make_shared<GameObject>("GameManager");
        manager = Attach<GameplayManager>(root);
        manager->IsDorDor = freeRoam;
        // Spawns of an earlier build would otherwise stay in front and shift the indices, so that
        // levelSpawns[4] no longer meant level 4.
        levelSpawns.clear();
        for (int level = 0; level < kLevels; ++level) {
            auto spawn = Child(root, "Level" + std::to_string(level));
            spawn->transform().SetPositionAndRotation(LevelSpawn(level), Quaternion::Euler(0.0f, 20.0f * level, 0.0f));
            levelSpawns.push_back(spawn->self());
            manager->CarPosition.push_back(spawn->self());
        }
        auto roam = Child(root, "FreeRoamSpawn");
        roam->transform().SetPositionAndRotation(Vector3(-80.0f, 0.5f, 12.0f), Quaternion::Euler(0.0f, 270.0f, 0.0f));
        freeRoamSpawn = roam->self();
        manager->CarPosition2 = freeRoamSpawn;
        auto hornObject = Child(root, "Horn");
        horn = Attach<AudioSource>(hornObject);
        horn->playOnAwake = false;
        horn->clip = std::make_shared<AudioClip>();
        horn->clip->length = 0.6f;
        manager->horn = horn;
        manager->Llevel_script = Attach<Load_level>(root);
        Attach<Torvel2Wait>(root)->gameplaymaanager = manager;
        return {root};
    }
};

TEST_F(GameplayManagerTest, EachVariantPutsTheCarOnItsPointAndHoldsIt) {
    struct Case {
        const char* name;
        bool freeRoam;
        int level;
        int point;  // index into levelSpawns; -1 the free-roam point; -2 stays in the garage
        bool collidersShown;
        const char* logLine;
    };
    const Case cases[] = {
        {"level 3", false, 3, 3, true, "Level Scene"},
        {"level 0", false, 0, 0, true, "Level Scene"},
        {"free roam ignores the level", true, 3, -1, false, "DorDor Scene"},
        {"a level without a spawn point", false, kLevels, -2, true, "Level Scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::LogSink::Instance().Clear();
        freeRoam = c.freeRoam;
        DriveFromGarage(saved_record::kModeParking, c.level);
        EXPECT_EQ(manager->currentcar, car);
        if (c.point >= 0) EXPECT_TRUE(CarAt(*levelSpawns[static_cast<size_t>(c.point)]));
        else if (c.point == -1) EXPECT_TRUE(CarAt(*freeRoamSpawn));
        else EXPECT_LT((car->transform().position() - kGaragePosition).magnitude(), 1e-4f);
        EXPECT_EQ(parkingColliders->activeSelf(), c.collidersShown);
        EXPECT_EQ(LogLinesContaining(c.logLine), 1);
        // No frame has run since the load, so an engine that takes time to start may still be
        // starting.
        EXPECT_TRUE(car->engineRunning || car->engineStarting);
        EXPECT_EQ(manager->RD, body);
        // The hold applies to the level without a spawn point too, although that car stays where
        // the garage left it.
        EXPECT_TRUE(body->isKinematic);
        // The carrier outlives scene loads, so without this the next case would build a second car
        // beside the kept one.
        Leave();
    }
    // The log is cleared at the start of each case, so this count covers the last case alone. The
    // level without a spawn point has to stay at the end of the table.
    EXPECT_EQ(LogLinesContaining("GameplayManager.CarPosition has no spawn point for level 5 (5 points)"), 1);
}

TEST_F(GameplayManagerTest, AssistsFollowTheModeTableInBothVariants) {
    // Normal drive switches stability control off here, where the cities leave it on.
    const Assists normal{true, 0.25f, false, kCarsOwnAssists.stabilityThreshold, kCarsOwnAssists.stabilityStrength,
                         true, 0.1f, 0.1f, false, kCarsOwnAssists.tractionStrength};
    const Assists drift{true, 0.25f, true, 0.3f, 0.7f, false, kCarsOwnAssists.steeringLinear,
                        kCarsOwnAssists.steeringAngular, true, 0.5f};
    struct Case {
        int mode;
        const Assists& expected;
    };
    // Parking and the unknown mode 9 expect the car's own assists throughout, so neither may write
    // a single field.
    const Case cases[] = {{saved_record::kModeNormal, normal},
                          {saved_record::kModeDrift, drift},
                          {saved_record::kModeParking, kCarsOwnAssists},
                          {9, kCarsOwnAssists}};
    for (bool variant : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE((variant ? "free roam, GameMode " : "level, GameMode ") + std::to_string(c.mode));
            freeRoam = variant;
            DriveFromGarage(c.mode, 1);
            ExpectAssists(*car, c.expected);
            Leave();
        }
    }
}

TEST_F(GameplayManagerTest, Torvel2WaitReleasesTheCarThreeTenthsAfterTheSceneOpens) {
    DriveFromGarage(saved_record::kModeParking, 2);
    // These are the first frames after the load: 17/60 s is 0.283 s, still short of the 0.3 s
    // wait.
    Frame(17);
    EXPECT_TRUE(body->isKinematic);
    Frame();
    EXPECT_FALSE(body->isKinematic) << "0.3 s at 60 frames a second is the 18th frame";
    EXPECT_EQ(LogLinesContaining("Torvel2Wait has no gameplaymaanager"), 0);
}

TEST_F(GameplayManagerTest, HornTogglesAndFixCarSpeedReleasesAtOnce) {
    DriveFromGarage(saved_record::kModeNormal, 1);
    manager->PlayHorn();
    EXPECT_TRUE(horn->isPlaying());
    manager->PlayHorn();
    EXPECT_FALSE(horn->isPlaying()) << "a second press stops the horn again";
    // No frame has run, so Torvel2Wait cannot have ended the hold yet and the release below is the
    // work of FixCarSpeed(). Likewise the horn stopped by the second press, not because its 0.6 s
    // clip ran out.
    EXPECT_TRUE(body->isKinematic);
    manager->FixCarSpeed();
    EXPECT_FALSE(body->isKinematic);
}

TEST_F(GameplayManagerTest, DestroytrafficReloadsTheSceneAndHoldsTheCarAgain) {
    DriveFromGarage(saved_record::kModeParking, 4);
    // Half a second, well past the 0.3 s wait, so the hold seen after the reload is a new one.
    Frame(30);
    ASSERT_FALSE(body->isKinematic);
    // Moved off its spawn, so that finding it there again proves the reload placed it.
    car->transform().set_position(Vector3(5.0f, 0.5f, 5.0f));
    manager->Destroytraffic();
    // The reload has taken place by the end of this frame, and the new hold still has most of its
    // 0.3 s to run.
    Frame();
    EXPECT_EQ(builds, 2);
    ASSERT_TRUE(carrier) << "the carrier survives the reload";
    EXPECT_TRUE(CarAt(*levelSpawns[4]));
    EXPECT_TRUE(body->isKinematic);
}

TEST_F(GameplayManagerTest, SceneWithoutACarLogsAndItsControlsDoNothing) {
    // Loading the driving scene directly skips the garage, where the carrier is built, so there is
    // no car to find.
    ASSERT_FALSE(engine.LoadSceneNow(kDrivingScene));
    // Long enough for Torvel2Wait to reach its release with no car to let go. The missing car is
    // still logged just once.
    Frame(30);
    EXPECT_FALSE(manager->currentcar);
    EXPECT_EQ(LogLinesContaining("GameplayManager: no active VehicleController in the scene"), 1);
    manager->FixCarSpeed();
    manager->PlayHorn();
    EXPECT_TRUE(horn->isPlaying());
    EXPECT_EQ(LogLinesContaining("Exception"), 0);
}

}  // namespace
}  // namespace flow_test
