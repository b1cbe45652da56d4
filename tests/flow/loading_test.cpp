// The loading screen: the bar follows the raw load progress, jumps from 0.9 to 1 when the
// scene is read, and only then lets the new scene in.
#include <gtest/gtest.h>

#include "flow/loading.h"
#include "garage_fixture.h"

namespace flow_test {
namespace {

// Build indices follow the order in which SetUp adds the scenes, counting from 0: Splash is 0,
// City1 is 1 and Garage is 2.
constexpr int kCityScene = 1;

// SetUp only registers the scenes; the loader, its screen and its bar come into being when
// OpenGarage loads the Garage. A test that wants another layout must therefore change withSlider
// before it calls OpenGarage.
class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFlowComponents(ComponentRegistry::Instance());
        auto road = [] { return std::vector<std::shared_ptr<GameObject>>{std::make_shared<GameObject>("Road")}; };
        scenes->Add("Splash", road);
        scenes->Add("City1", road);
        scenes->Add("Garage", [this] {
            auto root = std::make_shared<GameObject>("Loader");
            auto screenObject = Child(root, "LoadingScreen");
            // Hidden at first, so that a test can tell LoadScreen was what showed it.
            screenObject->SetActive(false);
            screen = screenObject->self();
            loading = Attach<Loading>(root);
            loading->LoadingScreenObj = screen;
            // Read while the scene is being built; without a bar, loading->slider stays empty.
            if (withSlider) {
                bar = Attach<Slider>(Child(screenObject, "Bar"));
                loading->slider = bar;
            }
            return std::vector<std::shared_ptr<GameObject>>{root};
        });
        engine.SetSceneSource(scenes);
    }
    void OpenGarage() {
        ASSERT_FALSE(engine.LoadSceneNow("Garage"));
        engine.Frame(1.0 / 60.0);
    }
    std::string SceneName() const { return SceneManager::GetActiveScene().name; }

    bool withSlider = true;
    runtime::Engine engine;
    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();
    Ref<Loading> loading;
    Ref<GameObject> screen;
    Ref<Slider> bar;
};

TEST_F(LoadingTest, BarShowsRawProgressThenJumpsToOneAndTheSceneActivates) {
    OpenGarage();
    loading->LoadScreen(kCityScene);
    EXPECT_TRUE(screen->activeSelf()) << "the screen shows at once";
    ASSERT_TRUE(loading->async);
    EXPECT_FALSE(loading->async->allowSceneActivation);

    // Every value the bar takes, with the progress the load had reported by then.
    std::vector<float> shown, reported;
    // This shared pointer keeps the operation readable after the Garage, and the Loading component
    // with it, has given way to City1.
    std::shared_ptr<AsyncOperation> load = loading->async;
    // Both lists grow in the same callback, so shown[i] and reported[i] describe the same moment.
    bar->onValueChanged.AddListener([&](float value) {
        shown.push_back(value);
        reported.push_back(load->progress);
    });
    int frames = 0;
    // The limit of 100 frames turns a load that never ends into a failed assertion below, not a
    // hang.
    while (SceneName() == "Garage" && frames < 100) {
        engine.Frame(1.0 / 60.0);
        ++frames;
    }
    ASSERT_EQ(SceneName(), "City1");
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    // Four values are the least that leave two raw readings once the closing 0.9 and 1 are set
    // aside.
    ASSERT_GE(shown.size(), 4u) << "the load takes frames, so the bar climbs";
    // Adding 2 to i, and not subtracting it from the unsigned size, cannot wrap round. With four
    // values the loop checks 0 and 1 and leaves the last two to the lines below.
    for (size_t i = 0; i + 2 < shown.size(); ++i) {
        EXPECT_FLOAT_EQ(shown[i], reported[i]) << "value " << i << " is the raw progress";
        EXPECT_LT(shown[i], 0.9f);
    }
    // The frame the load is read: 0.9 for a moment, then 1, and the scene comes in.
    EXPECT_FLOAT_EQ(shown[shown.size() - 2], 0.9f);
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
    // The load itself stays at 0.9 until activation is allowed, so 1 on the bar is written by
    // Loading and not read from the operation.
    EXPECT_FLOAT_EQ(reported.back(), 0.9f) << "the bar reaches 1 before the scene activates";
}

TEST_F(LoadingTest, LoadingFromThePausedGameRunsTimeAgain) {
    OpenGarage();
    // Stands for a load begun from the pause menu; LoadScreen must restore the scale before it
    // returns, as no frame runs before the check.
    Time::set_timeScale(0.0f);
    loading->LoadScreen(kCityScene);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    for (int frame = 0; frame < 100 && SceneName() == "Garage"; ++frame) engine.Frame(1.0 / 60.0);
    EXPECT_EQ(SceneName(), "City1");
}

TEST_F(LoadingTest, WithoutABarTheSceneStillLoads) {
    withSlider = false;
    OpenGarage();
    loading->LoadScreen(kCityScene);
    for (int frame = 0; frame < 100 && SceneName() == "Garage"; ++frame) engine.Frame(1.0 / 60.0);
    EXPECT_EQ(SceneName(), "City1");
    // The missing bar is reported once, however many frames the load takes.
    EXPECT_EQ(LogLinesContaining("Loading has no slider"), 1);
}

TEST_F(LoadingTest, FailedLoadTakesTheScreenAwayAndKeepsTheScene) {
    OpenGarage();
    // The source holds indices 0 to 2, so 42 names no scene and the load cannot start.
    loading->LoadScreen(42);
    for (int frame = 0; frame < 5; ++frame) engine.Frame(1.0 / 60.0);
    EXPECT_EQ(SceneName(), "Garage");
    EXPECT_FALSE(screen->activeSelf());
}

// The garage menu reaches its loading screen by operation name; the city then comes in
// after the load, not at once, and the carrier goes along.
using LoadingFromGarage = GarageTest;

// City 0 has build index 1. With Loading_Script set, the menu passes that index on and the Garage
// is still active a frame later. The carrier must outlive the delayed change, and exactly one
// object tagged All_Cars may remain afterwards.
TEST_F(LoadingFromGarage, GarageHandsTheCityToItsLoadingScreen) {
    Ref<Loading> loading;
    Ref<GameObject> screen;
    OpenGarage([&](Menumanager& m) {
        // Child and Attach work on shared pointers while the callback receives a reference, so the
        // owning pointer is recovered from the object itself.
        auto object = std::dynamic_pointer_cast<GameObject>(m.gameObject().shared_from_this());
        loading = Attach<Loading>(object);
        auto screenObject = Child(object, "LoadingScreen");
        screenObject->SetActive(false);
        screen = screenObject->self();
        loading->LoadingScreenObj = screen;
        loading->slider = Attach<Slider>(Child(screenObject, "Bar"));
        m.Loading_Script = loading;
    });
    menu->LoadScene_City(0);
    EXPECT_TRUE(screen->activeSelf());
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage") << "still loading";
    Frames(30);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_TRUE(carrier);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("All_Cars").size(), 1u);
}

}  // namespace
}  // namespace flow_test
