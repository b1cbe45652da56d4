// The one-spawn-point city's manager: the car placed and held until its control lets it go,
// the traffic spawner riding on the car, the colour grading as last chosen, and the horn.
#include <gtest/gtest.h>

#include "flow/torvel2_game_playmanager.h"
#include "free_drive_fixture.h"
#include "platform/color_grading.h"

namespace flow_test {
namespace {

// Checks what the manager does with a car brought from the garage, in a city scene built in code.
// SetUp hands BuildCity to the base fixture as the scene's factory, and each build overwrites the
// manager, spawn, traffic, grading and horn references, so after a reload the tests look at the
// new scene's objects. Each test first calls DriveFromGarage, then acts through the manager and
// reads the results from those references and from the fixture's car.
const Vector3 kSpawn(12.0f, 0.5f, -70.0f);

class Torvel2GamePlaymanagerTest : public FreeDriveTest {
protected:
    void SetUp() override {
        SetUpScenes([this] { return BuildCity(); });
    }
    // The traffic spawners riding on the car.
    int SpawnersOnCar() const {
        int count = 0;
        // Each match adds 1. Destroyed children are left out, so a spawner on its way out but
        // still listed under the car does not count.
        for (const auto& child : car->gameObject().children()) count += child->name == "TrafficManager" && !child->destroyed();
        return count;
    }

    Ref<Torvel2GamePlaymanager> manager;
    Ref<GameObject> spawn, traffic;
    Ref<ColorGrading> grading;
    Ref<AudioSource> horn;

private:
    std::vector<std::shared_ptr<GameObject>> BuildCity() {
        auto root = std::make_shared<GameObject>("GameManager");
        auto spawnObject = Child(root, "Spawn");
        spawnObject->transform().SetPositionAndRotation(kSpawn, Quaternion::Euler(0.0f, 90.0f, 0.0f));
        spawn = spawnObject->self();
        auto trafficObject = std::make_shared<GameObject>("TrafficManager");
        // Well away from kSpawn, so finding the spawner there later proves that it was moved.
        trafficObject->transform().set_position(Vector3(200.0f, 0.0f, 200.0f));
        traffic = trafficObject->self();
        auto cameraObject = std::make_shared<GameObject>("Main Camera");
        grading = Attach<ColorGrading>(cameraObject);
        horn = Attach<AudioSource>(Child(root, "Horn"));
        // The horn must be silent until the first PlayHorn, or the test could not tell which press
        // started it.
        horn->playOnAwake = false;
        horn->clip = std::make_shared<AudioClip>();
        horn->clip->length = 0.6f;
        manager = Attach<Torvel2GamePlaymanager>(root);
        manager->CarPosition = spawn;
        manager->TrafficManager = traffic;
        manager->ColorEffect = grading;
        manager->horn = horn;
        return {root, trafficObject, cameraObject};
    }
};

TEST_F(Torvel2GamePlaymanagerTest, CarIsPlacedCarriesTheTrafficAndStaysHeldUntilReleased) {
    DriveFromGarage(saved_record::kModeDrift);
    EXPECT_EQ(manager->currentcar, car);
    EXPECT_TRUE(CarAt(*spawn));
    EXPECT_EQ(traffic->transform().parent(), &car->transform());
    EXPECT_LT((traffic->transform().position() - kSpawn).magnitude(), 1e-4f);
    EXPECT_TRUE(car->engineRunning || car->engineStarting);
    EXPECT_EQ(manager->RD, body);
    Frame(120);
    EXPECT_TRUE(body->isKinematic) << "nothing but FixCarSpeed lets this car go";
    manager->FixCarSpeed();
    EXPECT_FALSE(body->isKinematic);

    // With the car away from the spawn, the spawner has to end at world (1, 1, 1), not at the
    // car's place or an offset from it.
    car->transform().set_position(Vector3(40.0f, 0.5f, 40.0f));
    manager->TrafficSetPos();
    EXPECT_LT((traffic->transform().position() - Vector3(1.0f, 1.0f, 1.0f)).magnitude(), 1e-4f);
}

TEST_F(Torvel2GamePlaymanagerTest, ColourGradingStartsAsTheLastChoiceLeftIt) {
    struct Case {
        const char* name;
        std::function<void(Torvel2GamePlaymanager&)> choose;
        bool onAfterReload;
    };
    const Case cases[] = {
        {"a fresh record", [](Torvel2GamePlaymanager&) {}, true},
        {"switched off", [](Torvel2GamePlaymanager& m) { m.SetEffect(0); }, false},
        {"off, then on again", [](Torvel2GamePlaymanager& m) { m.SetEffect(0); m.SetEffect(1); }, true},
        {"any non-zero state is on", [](Torvel2GamePlaymanager& m) { m.SetEffect(0); m.SetEffect(-2); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the choice left by the case before, so each case starts from a record without
        // one.
        Prefs::DeleteKey(saved_record::kEffectOff);
        DriveFromGarage(saved_record::kModeNormal);
        c.choose(*manager);
        EXPECT_EQ(bool(grading->enabled), c.onAfterReload) << "the switch acts at once";
        // The reload builds a new grading component that the choice above never touched, so its
        // state afterwards has to come from the saved record.
        ASSERT_FALSE(engine.LoadSceneNow(kDrivingScene));
        EXPECT_EQ(bool(grading->enabled), c.onAfterReload);
        // Off is stored as 3. For the cases that end switched on, the test asks only that the
        // value is something else.
        EXPECT_EQ(Prefs::GetInt(saved_record::kEffectOff) == 3, !c.onAfterReload);
        Leave();
    }
}

TEST_F(Torvel2GamePlaymanagerTest, RestartsKeepOneTrafficSpawnerOnTheCar) {
    DriveFromGarage(saved_record::kModeNormal);
    // If the car kept its old spawner through a reload, the count would reach 2. The count alone
    // would not show which spawner stayed, so the parent of the newly built one is checked too.
    for (int restart = 0; restart < 2; ++restart) {
        ASSERT_FALSE(engine.LoadSceneNow(kDrivingScene));
        Frame();
        EXPECT_EQ(SpawnersOnCar(), 1);
        EXPECT_EQ(traffic->transform().parent(), &car->transform()) << "the spawner of the scene now open";
    }
}

TEST_F(Torvel2GamePlaymanagerTest, PlayHornTwiceStopsTheHorn) {
    DriveFromGarage(saved_record::kModeNormal);
    manager->PlayHorn();
    EXPECT_TRUE(horn->isPlaying());
    // No frame runs between the two presses, so the 0.6 s clip cannot have ended by itself.
    manager->PlayHorn();
    EXPECT_FALSE(horn->isPlaying());
}

}  // namespace
}  // namespace flow_test
