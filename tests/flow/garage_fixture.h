/*
 * Builds a whole garage in memory and steps the engine through it one frame at a time. SetUp
 * registers the component types, installs the storage and lists four scenes; OpenGarage loads the
 * garage, which runs BuildGarage and fills the references the tests read. Those references are
 * therefore empty until OpenGarage has run, and carCount and prices must be set before it. One
 * Recorder takes the place of several later parts, so a test can check what the menu sent them and
 * in what order.
 */
#pragma once
// A garage built in code for the flow tests: a carrier of cars, the menu with its lock
// panels and coin display, and a stand-in for the orbit camera, tuning shop and plate
// editor that records the operations the menu sends them. Each test gets a fresh saved
// record on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flow/components.h"
#include "flow/menumanager.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "flow/garage_menu_companions.h"
#include "platform/secure_prefs.h"
#include "platform/vehicle.h"
#include "app/game_components.h"
#include "runtime/base/log_sink.h"
#include "runtime/content/library.h"
#include "runtime/core/engine.h"
#include "runtime/storage/storage.h"
#include "support/code_scenes.h"
#include "support/log_lines.h"
#include "support/scene_objects.h"
#include "support/shipped_garage.h"
#include "support/temp_folder.h"

namespace flow_test {

// Records each operation it receives, by name and argument.
class Recorder : public Behaviour, public OrbitCameraReset, public TuningShopRefresh, public PlateRefresh, public LoadingScreen {
public:
    // Calls from all the interfaces land in this one list in order of arrival, so it also shows
    // how calls to different parts follow each other.
    std::vector<std::string> calls;
    void DefaultPos() override { calls.push_back("DefaultPos"); }
    void CheckSportiItems() override { calls.push_back("CheckSportiItems"); }
    void IdUpdate() override { calls.push_back("IdUpdate"); }
    void Penumtic_InstallBtn(int car) override { calls.push_back("Penumtic_InstallBtn " + std::to_string(car)); }
    void LoadScreen(int lvl) override { calls.push_back("LoadScreen " + std::to_string(lvl)); }
    // Compares the whole entry, argument included: after LoadScreen(2), "LoadScreen 2" counts 1
    // and "LoadScreen" counts 0.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    // Registers the operations under the same names that go into the list, so one name serves for
    // calling an operation and for counting it.
    static void Describe(TypeBuilder<Recorder>& t) {
        t.Op("DefaultPos", &Recorder::DefaultPos);
        t.Op("CheckSportiItems", &Recorder::CheckSportiItems);
        t.Op("IdUpdate", &Recorder::IdUpdate);
        t.Op("Penumtic_InstallBtn", &Recorder::Penumtic_InstallBtn);
        t.Op("LoadScreen", &Recorder::LoadScreen);
    }
};

using testing_support::Attach;
using testing_support::Child;

using testing_support::LogLinesContaining;
using testing_support::TempFolder;

// Scenes by build index as the game has them: 1 and 3 are the cities, 2 the garage.
class GarageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFlowComponents(ComponentRegistry::Instance());
        ComponentRegistry::Instance().Add<Recorder>("Recorder");
        storage.Install();
        // A global setting that is not part of the fixture, so it is set again for each test and
        // no test depends on what ran before it.
        VehicleSettings::Global()->handling = VehicleSettings::Handling::Simulator;
        auto empty = [] { return std::vector<std::shared_ptr<GameObject>>{std::make_shared<GameObject>("Road")}; };
        // The order of these Add calls gives the build indexes: Splash 0, City1 1, Garage 2, City2
        // 3. Inserting a scene in between would shift the ones after it.
        scenes->Add("Splash", empty);
        scenes->Add("City1", empty);
        // Runs on every load of the garage, so a second load builds new objects and points the
        // fixture's references at them.
        scenes->Add("Garage", [this] { return BuildGarage(); });
        scenes->Add("City2", empty);
        engine.SetSceneSource(scenes);
    }

    // Loads the garage; `configure` may change the menu's fields before it wakes.
    void OpenGarage(std::function<void(Menumanager&)> configure = {}) {
        // Only stored here. BuildGarage calls it during the load on the next line, and again on
        // any later load of the garage in the same test.
        configure_ = std::move(configure);
        ASSERT_FALSE(engine.LoadSceneNow("Garage"));
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
    }
    // Frames until `seconds` of game time have passed at 60 frames a second.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Ref<GameObject> Car(int index) const { return menu->Cars[static_cast<size_t>(index)]; }
    int ActiveCars() const {
        int active = 0;
        // Adds each car's own active flag as 0 or 1; the carrier's state plays no part.
        for (const auto& car : menu->Cars) active += car->activeSelf();
        return active;
    }
    std::string Message() const { return messageText->text; }

    int carCount = 32;
    // When filled, it needs at least carCount entries, because BuildGarage indexes it without a
    // check.
    std::vector<int> prices;  // empty: car n costs 100 n

    runtime::Engine engine;
    // Must stay above storage: members are built in this order, and storage takes its path from
    // folder. On the way out storage goes first, while the folder still exists.
    TempFolder folder;
    runtime::Storage storage{folder.path()};
    std::shared_ptr<testing_support::CodeScenes> scenes = std::make_shared<testing_support::CodeScenes>();

    Ref<Menumanager> menu;
    Ref<CarsLockSystem> locks;
    Ref<CoinManager> coins;
    Ref<Recorder> later;  // the orbit camera, tuning shop and plate editor stand-in
    Ref<GameObject> carrier, messageBox, lockMenu, upgradeMenu, lockPanel;
    Ref<Text> messageText, coinText, priceText;
    Ref<AudioSource> purchaseSound;

private:
    std::vector<std::shared_ptr<GameObject>> BuildGarage() {
        auto carrierObject = std::make_shared<GameObject>("Cars");
        carrierObject->tag = "All_Cars";
        carrier = carrierObject->self();
        auto menuObject = std::make_shared<GameObject>("GarageMenu");
        menuObject->tag = "Manager";
        auto ui = std::make_shared<GameObject>("Canvas");

        menu = Attach<Menumanager>(menuObject);
        locks = Attach<CarsLockSystem>(menuObject);
        coins = Attach<CoinManager>(menuObject);
        later = Attach<Recorder>(menuObject);
        // The same Recorder sits behind four of the menu's fields, which is what puts their calls
        // into one list.
        menu->CameraScript = later;
        menu->SportiManagerScript = later;
        menu->SPT_ManagerScript = later;
        menu->setPelak = later;
        menu->carlocksystem = locks;
        menu->carsDestroy = carrier;
        menu->coinmanager = coins;
        menu->pos = Vector3(0.0f, 0.0f, 0.5f);
        menu->EnableBtnColor = Color::green();
        menu->DisableBtnColor = Color::red();
        menu->CarsLogoMaterial = std::make_shared<Material>();

        // Cars, prices and logos grow together, so one index names the same car in all three. With
        // no prices given, car 0 is free, car 1 costs 100 and car 31 costs 3100.
        for (int i = 0; i < carCount; ++i) {
            auto car = Child(carrierObject, "Car" + std::to_string(i));
            Attach<VehicleController>(car);
            menu->Cars.push_back(car->self());
            menu->CarsPrice.push_back(prices.empty() ? 100 * i : prices[static_cast<size_t>(i)]);
            auto logo = std::make_shared<Texture2D>();
            logo->name = "Logo" + std::to_string(i);
            menu->CarsLogo.push_back(logo);
        }

        auto dialog = Child(ui, "MessageBox");
        // The text goes on a child of the dialog, the same layout the shipped scene is checked
        // for.
        messageBox = dialog->self();
        messageText = Attach<Text>(Child(dialog, "Label"));
        menu->ErrorDialog = messageBox;
        coinText = Attach<Text>(Child(ui, "CoinText"));
        coins->CoinText = coinText;
        priceText = Attach<Text>(Child(ui, "Price"));
        menu->GoldText = priceText;
        menu->CarPrevBtn = Attach<Button>(Child(ui, "Prev"));
        menu->CarNextBtn = Attach<Button>(Child(ui, "Next"));
        for (int i = 0; i < 8; ++i) {
            auto button = Child(ui, "Upgrade" + std::to_string(i));
            // The button's colour is held by an Image on the same object, so each upgrade button
            // gets both components.
            Attach<Image>(button);
            menu->UI_UpgradeBtns.push_back(Attach<Button>(button));
        }
        menu->City1_Drift_Toggle = Attach<Toggle>(Child(ui, "City1Drift"));
        menu->City2_Drift_Toggle = Attach<Toggle>(Child(ui, "City2Drift"));
        lockPanel = Child(ui, "City2Lock")->self();
        menu->City2_LockPanel = lockPanel;
        lockMenu = Child(ui, "BuyPanel")->self();
        upgradeMenu = Child(ui, "UpgradePanel")->self();
        locks->lock_menu = lockMenu;
        locks->upgrade_menu = upgradeMenu;

        auto sound = Child(ui, "PurchaseSound");
        purchaseSound = Attach<AudioSource>(sound);
        // Off, so the sound is not already playing when the scene wakes and a playing source
        // points to a purchase.
        purchaseSound->playOnAwake = false;
        auto clip = std::make_shared<AudioClip>();
        clip->length = 1.0f;
        purchaseSound->clip = clip;
        menu->OnItemPursh = purchaseSound;

        // Comes last, so the callback sees a fully wired menu and can replace any field, and still
        // before the objects are handed over to be woken.
        if (configure_) configure_(*menu);
        // The carrier is a root of its own, apart from menu and canvas, so it can be kept across a
        // scene change without them.
        return {carrierObject, menuObject, ui};
    }

    std::function<void(Menumanager&)> configure_;
};

using testing_support::ShippedGarageTest;

}  // namespace flow_test
