// The level scenes' utility: pause menu, restart by build index, load by name, and removal
// of the leftover cars tagged "Varnel".
#include <gtest/gtest.h>

#include "flow/load_level.h"
#include "garage_fixture.h"

namespace flow_test {
namespace {

// Every test here starts in Parking, whose builder makes a root with Load_level, a hidden pause
// menu, tagged leftovers and a player. The builder runs again on each load of that scene and
// reassigns level and menu, so after a restart they refer to the new objects. SetUp runs one frame
// after the load because the component collects the tagged cars when it starts.
class LoadLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFlowComponents(ComponentRegistry::Instance());
        auto road = [] { return std::vector<std::shared_ptr<GameObject>>{std::make_shared<GameObject>("Road")}; };
        scenes->Add("Splash", road);
        scenes->Add("City1", road);
        scenes->Add("Garage", road);
        scenes->Add("City2", road);
        scenes->Add("Parking", [this] {
            // A restart ends in a scene of the same name, so only this count can show that it was
            // rebuilt.
            ++parkingBuilds;
            auto root = std::make_shared<GameObject>("Level");
            auto menuObject = Child(root, "PauseMenu");
            menuObject->SetActive(false);
            menu = menuObject->self();
            for (int i = 0; i < 3; ++i) Child(root, "Leftover" + std::to_string(i))->tag = "Varnel";
            auto hidden = Child(root, "HiddenLeftover");
            hidden->tag = "Varnel";
            hidden->SetActive(false);
            Child(root, "Player")->tag = "Player";
            level = Attach<Load_level>(root);
            level->menu = menu;
            return std::vector<std::shared_ptr<GameObject>>{root};
        });
        engine.SetSceneSource(scenes);
        ASSERT_FALSE(engine.LoadSceneNow("Parking"));
        engine.Frame(1.0 / 60.0);
    }
    void Frame() { engine.Frame(1.0 / 60.0); }

    runtime::Engine engine;
    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();
    Ref<Load_level> level;
    Ref<GameObject> menu;
    int parkingBuilds = 0;
};

TEST_F(LoadLevelTest, PauseMenuStatesSetTimeScaleAndMenu) {
    struct Step {
        int state;
        float timeScale;
        bool menuShown;
    };
    // The repeated 1 and 0 show that the state is set, not toggled; -3 shows that a nonzero value
    // other than 1 pauses too.
    const Step steps[] = {{1, 0.0f, true}, {1, 0.0f, true}, {0, 1.0f, false}, {0, 1.0f, false}, {-3, 0.0f, true}, {0, 1.0f, false}};
    for (const Step& step : steps) {
        level->Pause_menu(step.state);
        SCOPED_TRACE("Pause_menu(" + std::to_string(step.state) + ")");
        EXPECT_FLOAT_EQ(Time::timeScale(), step.timeScale);
        EXPECT_EQ(menu->activeSelf(), step.menuShown);
    }
}

TEST_F(LoadLevelTest, DestroycarsRemovesTheActiveTaggedCarsFoundAtStart) {
    ASSERT_EQ(level->destroyCars.size(), 3u) << "finds see active objects only";
    // The list was filled at start and keeps its dead entry, so Destroycars has to pass over it
    // and still remove the other two.
    Object::Destroy(level->destroyCars[1]);  // one already gone by other means
    Frame();
    level->Destroycars();
    Frame();
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Varnel").size(), 0u);
    EXPECT_TRUE(GameObject::FindWithTag("Player"));
}

TEST_F(LoadLevelTest, RestartAndLoadLevelChangeSceneAndRunTimeAgain) {
    level->Pause_menu(1);
    level->Restart();
    // Time runs again within the call itself, while the scene change is looked for only after a
    // frame.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Parking");
    // One build comes from SetUp and one from Restart.
    EXPECT_EQ(parkingBuilds, 2) << "the scene was built again";

    level->Pause_menu(1);
    level->LoadLevel("Garage");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
}

}  // namespace
}  // namespace flow_test
