#pragma once
// The shipped garage, loaded in an engine of its own on a fresh saved record.
#include <gtest/gtest.h>

#include "app/game_components.h"
#include "flow/menumanager.h"
#include "platform/engine.h"
#include "runtime/content/library.h"
#include "runtime/core/engine.h"
#include "runtime/storage/storage.h"
#include "support/source_tree.h"
#include "support/temp_folder.h"

namespace testing_support {

class ShippedGarageTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllComponents(ComponentRegistry::Instance());
        storage.Install();
        engine.SetSceneSource(runtime::ContentLibrary::Open(kContentDir));
        ASSERT_FALSE(engine.LoadSceneNow("Garage"));
        menu = FindObjectOfType<Menumanager>();
        ASSERT_TRUE(menu);
    }

    runtime::Engine engine;
    TempFolder folder;
    runtime::Storage storage{folder.path()};
    Ref<Menumanager> menu;
};

}  // namespace testing_support
