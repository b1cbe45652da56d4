// Every shipped scene loads in the background within the frames a loading screen allows.
#include <gtest/gtest.h>

#include "app/game_components.h"
#include "runtime/base/log_sink.h"
#include "runtime/content/library.h"
#include "runtime/core/engine.h"
#include "support/source_tree.h"

namespace {

// Loads each scene of the content library by its index, every time in a new engine whose frames
// are stepped by hand. Activation is held back first, so the load must stop at progress 0.9 and
// stay there; once allowed, one more frame must finish it and make that scene the active one.
TEST(ShippedScenes, EachLoadsInTheBackgroundAndHoldsAtNinetyPercent) {
    app::RegisterAllComponents(ComponentRegistry::Instance());
    std::shared_ptr<runtime::ContentLibrary> content = runtime::ContentLibrary::Open(testing_support::kContentDir);
    for (int index = 0; index < content->SceneCount(); ++index) {
        runtime::Engine engine;
        engine.SetSceneSource(content);
        auto operation = engine.StartAsyncLoad(std::to_string(index));
        operation->allowSceneActivation = false;
        int frames = 0;
        // Three ways out: the hold is reached, the operation ends early, or 30 frames pass, which
        // keeps a stuck load from hanging the test.
        while (operation->progress != 0.9f && !operation->isDone && frames < 30) {
            engine.Frame(1.0 / 60.0);
            ++frames;
        }
        ASSERT_TRUE(operation->error.empty()) << operation->error;
        EXPECT_EQ(operation->progress, 0.9f) << "scene " << index << " not read within 30 frames";
        EXPECT_GT(frames, 1) << "scene " << index << " read in one frame: the progress would not be real";
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(operation->progress, 0.9f) << "held while activation is not allowed";

        operation->allowSceneActivation = true;
        engine.Frame(1.0 / 60.0);
        EXPECT_TRUE(operation->isDone);
        EXPECT_EQ(operation->progress, 1.0f);
        EXPECT_EQ(engine.activeScene().buildIndex, index);
    }
}

}  // namespace
