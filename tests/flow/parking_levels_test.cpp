// The parking level's parts in a small scene built in code: the distance display, the bay's
// corners and their colours, the clock's display, the level menu's mode and handling preset,
// and `torvel check` on the level tables and the cars' parking colliders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "flow/level_manager.h"
#include "flow/level_timer.h"
#include "flow/menu_level.h"
#include "flow/parkingg_manager.h"
#include "flow/saved_record.h"
#include "flow/trigger_manager.h"
#include "garage_fixture.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {

// Tests set the record and `bay` first, then call Open, which builds the scene from them, and then
// either run frames or call the corners' trigger methods by hand. The Ref members point into the
// scene built last.
class ParkingLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before a scene is loaded, so that the flow components are known to the engine's
        // registry.
        RegisterFlowComponents(ComponentRegistry::Instance());
        storage.Install();
        // The lambda runs when the scene is loaded, not here. That is why a test can change `bay`
        // after SetUp, and why a second Open gives a fresh set of objects.
        scenes->Add("Level", [this] {
            auto root = std::make_shared<GameObject>("Root");
            Build(root);
            return std::vector<std::shared_ptr<GameObject>>{root};
        });
        engine.SetSceneSource(scenes);
    }
    // Success stops time by setting the scale to 0, and the scale is static, so without this the
    // next test would start with its clock standing still.
    void TearDown() override { Time::set_timeScale(1.0f); }

    // LoadSceneNow gives a result that counts as true on failure, hence the ASSERT_FALSE.
    void Open() { ASSERT_FALSE(engine.LoadSceneNow("Level")); }
    // Fixed steps of 1/60 s make the tests independent of real time; three frames are 0.05 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
    }
    static std::shared_ptr<Material> Paint(const Color& color) {
        auto material = std::make_shared<Material>();
        material->name = "Paint";
        material->color = color;
        return material;
    }
    // The renderer gets the very material passed in, not a copy, so objects drawn with sharedPaint
    // start out sharing one.
    static Ref<MeshRenderer> Drawn(const std::shared_ptr<GameObject>& object, const std::shared_ptr<Material>& material) {
        auto renderer = Attach<MeshRenderer>(object);
        renderer->materials = {material};
        return renderer;
    }
    // Reads the renderer's own view of its material. To see whether the shared one was touched, a
    // test has to look at sharedPaint itself.
    static Color ColorOf(const Ref<MeshRenderer>& renderer) { return renderer->material()->color; }

    // One level: the manager tagged "Manager", its bay at `bay`, the arrow tagged "Arrow" at
    // the origin, four corners and the success step.
    void Build(const std::shared_ptr<GameObject>& root) {
        auto managerObject = Child(root, "LevelManager");
        managerObject->tag = "Manager";
        level = Attach<LevelManager>(managerObject);
        // The single reward, 100, is the sum the corner test later finds under SSke. Levels and
        // Station have one entry too, so 0 is the only valid level index here.
        level->levelReward = {100};
        level->Levels = {Child(root, "Level0")->self()};
        auto station = Child(root, "Station0");
        station->transform().set_position(bay);
        level->Station = {station->self()};
        level->DistanceText = Attach<Text>(Child(root, "Distance"));
        // The arrow stays at the origin, which makes the bay's z the distance to be shown.
        auto arrowObject = Child(root, "Arrow");
        arrowObject->tag = "Arrow";
        arrow = Drawn(arrowObject, sharedPaint);
        spot = Drawn(Child(station, "Spot"), sharedPaint);
        // Another user of the same material, which the bay's colours must leave alone.
        bystander = Drawn(Child(root, "Bystander"), sharedPaint);
        success = Attach<ParkinggManager>(Child(root, "Parking"));
        success->levelmanager = level;
        success->ParkingPanel = Child(root, "SuccessPanel")->self();
        // Starts hidden, so a visible panel proves that the success step ran.
        success->ParkingPanel->SetActive(false);
        // Build runs again on each Open. Without clearing, the vector would keep the old scene's
        // corners in front and corners[0] would point at them.
        corners.clear();
        // The four corners have to exist before the next loop, because each one is given
        // references to the whole set, itself included.
        for (int k = 0; k < 4; ++k) corners.push_back(Attach<TriggerManager>(Child(station, "Corner" + std::to_string(k))));
        for (auto& corner : corners) {
            corner->Coll1 = corners[0];
            corner->Coll2 = corners[1];
            corner->Coll3 = corners[2];
            corner->Coll4 = corners[3];
            corner->ParkRenderer = spot;
            corner->parkmanager = success;
        }
        // Two boxes that differ in their tag: the corners react to "Player" and must ignore
        // "CarColl".
        auto footprintObject = Child(root, "Footprint");
        footprintObject->tag = "Player";
        footprint = Attach<BoxCollider>(footprintObject);
        auto bodyObject = Child(root, "CarCollider");
        bodyObject->tag = "CarColl";
        carBody = Attach<BoxCollider>(bodyObject);
    }

    runtime::Engine engine;
    TempFolder folder;
    // Takes its path from `folder`, so it must stay declared after it; on the way out it is then
    // destroyed before the folder.
    runtime::Storage storage{folder.path()};
    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();

    // The default of 17.6 shows as 7, since 17.6 * 0.4 = 7.04.
    Vector3 bay{0.0f, 0.0f, 17.6f};
    std::shared_ptr<Material> sharedPaint = Paint(Color::white());
    Ref<LevelManager> level;
    Ref<MeshRenderer> arrow, spot, bystander;
    Ref<ParkinggManager> success;
    std::vector<Ref<TriggerManager>> corners;
    Ref<BoxCollider> footprint, carBody;
};

// What the colours mean in the corner test: the arrow is black and the spot white at rest, both
// are red with three corners taken, and both are green with four.
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

TEST_F(ParkingLevelTest, DistanceShowsTheWholePartOfDistanceTimesFourTenths) {
    struct Case {
        float distance;
        const char* shown;
    };
    // The cases tell cutting from rounding: 2.4 * 0.4 = 0.96 must show 0 and 24.9 * 0.4 = 9.96
    // must show 9, while 25 gives exactly 10.
    const Case cases[] = {{17.6f, "7"}, {2.4f, "0"}, {25.0f, "10"}, {24.9f, "9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Has to come before Open, which reads `bay` while building the station.
        bay = Vector3(0.0f, 0.0f, c.distance);
        Open();
        Frames(3);  // at least one physics step
        EXPECT_EQ(level->DistanceText->text, c.shown);
        EXPECT_LT((arrow->transform().forward() - Vector3::forward()).magnitude(), 1e-4f) << "the arrow faces the bay";
    }
}

TEST_F(ParkingLevelTest, ThreeCornersKeepTheBayRedAndTheFourthTurnsItGreenAndPaysOnce) {
    Open();
    Frames(1);
    EXPECT_EQ(ColorOf(arrow), kBlack);
    // The trigger methods are called directly, with no physics step, so the order of entries is
    // exactly the one written here.
    corners[0]->OnTriggerEnter(*carBody);  // the body collider is not the footprint
    EXPECT_FALSE(corners[0]->EnterTrigger);
    for (int k = 0; k < 3; ++k) corners[static_cast<size_t>(k)]->OnTriggerEnter(*footprint);
    EXPECT_EQ(ColorOf(spot), kRed);
    EXPECT_EQ(ColorOf(arrow), kRed);
    EXPECT_FALSE(success->ParkingPanel->activeSelf());
    EXPECT_EQ(SecurePrefs::GetInt("SSke"), 0);

    // One corner left is enough to reset both colours, although corners 0 and 2 are still taken.
    corners[1]->OnTriggerExit(*footprint);
    EXPECT_EQ(ColorOf(spot), kWhite);
    EXPECT_EQ(ColorOf(arrow), kBlack);
    // Back to three taken corners; the next line adds the last one and completes the set.
    corners[1]->OnTriggerEnter(*footprint);
    corners[3]->OnTriggerEnter(*footprint);
    EXPECT_EQ(ColorOf(spot), kGreen);
    EXPECT_EQ(ColorOf(arrow), kGreen);
    EXPECT_TRUE(success->ParkingPanel->activeSelf());
    EXPECT_EQ(SecurePrefs::GetInt("SSke"), 100);
    // Success at level 0 writes two keys, its own LevelReloaded0 and Levell1, which opens the next
    // level.
    EXPECT_EQ(Prefs::GetInt("LevelReloaded0"), 2);
    EXPECT_EQ(Prefs::GetInt("Levell1"), 2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(ColorOf(bystander), kWhite) << "the bay colours its own copy of the material";
    // The corners closing again in the same attempt pay nothing more.
    corners[2]->OnTriggerExit(*footprint);
    corners[2]->OnTriggerEnter(*footprint);
    EXPECT_EQ(SecurePrefs::GetInt("SSke"), 100);
    EXPECT_EQ(sharedPaint->color, kWhite);
}

TEST_F(ParkingLevelTest, ALevelOutsideTheTablesIsRefusedWithALogLine) {
    // The table has one level, so index 3 lies outside it. It must be stored before Open for the
    // manager to find it.
    Prefs::SetInt("LevelID", 3);
    Open();
    Frames(1);
    EXPECT_EQ(LogLinesContaining("LevelManager has no level 3 (1 levels)"), 1);
    // A refused index is not stored either: LevelID keeps the 3 and doesn't become 7.
    level->LoadLevelGame(7);
    EXPECT_EQ(Prefs::GetInt("LevelID"), 3);
}

TEST(LevelTimerDisplay, ShowsWholeMinutesAndSecondsAndNeverBelowZero) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Seconds are cut, not rounded, so 59.99 stays at 59; 125.5 is 2 * 60 + 5.5 and shows 02 : 05.
    // The negative case is about one frame at 60 per second, the overshoot when a countdown ends
    // between two frames.
    const Case cases[] = {{0.0f, "00 : 00"}, {59.99f, "00 : 59"}, {60.0f, "01 : 00"},
                          {125.5f, "02 : 05"}, {-0.016f, "00 : 00"}, {600.0f, "10 : 00"}};
    for (const Case& c : cases) EXPECT_EQ(LevelTimer::Format(c.seconds), c.shown) << c.seconds;
}

TEST_F(ParkingLevelTest, ChoosingALevelStoresItWithTheParkingModeAndTheSimulatorPreset) {
    Ref<MenuLevel> menu;
    // Captures by reference, as `menu` is filled only when the scene is loaded below.
    scenes->Add("Menu", [&] {
        auto root = std::make_shared<GameObject>("LevelMenu");
        menu = Attach<MenuLevel>(root);
        return std::vector<std::shared_ptr<GameObject>>{root};
    });
    ASSERT_FALSE(engine.LoadSceneNow("Menu"));
    // Starts from another preset, so that finding Simulator afterwards proves LevelSet changed it.
    VehicleSettings::Global()->handling = VehicleSettings::Handling::Drift;
    menu->LevelSet(3);
    EXPECT_EQ(Prefs::GetInt("LevelID"), 3);
    EXPECT_EQ(Prefs::GetInt("GameMode"), 2);
    EXPECT_EQ(VehicleSettings::Global()->handling, VehicleSettings::Handling::Simulator);
    // The settings are global and outlive this test, so the preset is set back by hand for those
    // that follow.
    VehicleSettings::Global()->handling = VehicleSettings::Handling::Racing;
}

TEST(ParkingContentCheck, CatchesAShortLevelTableAndCarsWithoutTheirParkingColliders) {
    // A row holds a title, the file to spoil, a pattern, its replacement and the message the check
    // must give. Removing "@level23" leaves entries 0 to 22, hence the 23 in the first message.
    // Retagging the body collider as "Player" gives that car two footprints, and a corner could no
    // longer tell which box counts.
    const app_test::SpoiledContent cases[] = {
        {"a level table shorter than the menu", "scenes/parking.json", R"(,\s*"@level23")", "",
         "parking.json: LevelManager.Levels has 23 entries, but the level menu in "},
        {"a car prefab without parking colliders", "prefabs/car_plain.json", R"(,?\s*"parkingColliders": "@parkingcolliders")",
         "", "car 25 (\"Car25\"): VehicleController.parkingColliders is not set"},
        {"a car with a second footprint", "prefabs/car_sport.json", R"("tag": "CarColl")", R"("tag": "Player")",
         "car 0 (\"Car0\"): its parkingColliders hold 2 colliders tagged \"Player\"; a parking bay needs exactly one"},
    };
    for (const auto& c : cases) app_test::ExpectCheckReports(c);
}

}  // namespace
}  // namespace flow_test
