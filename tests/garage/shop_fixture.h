/*
 * Builds a complete tuning shop in memory and gives tests short ways to drive it and read the
 * result. Open creates the objects inside Load and keeps handles to them in members, mostly lists
 * indexed by car or item, so it has to run before the other helpers. A test then picks a car with
 * Tune, sets the coins, calls the shop's own methods and compares what is shown, painted, playing
 * or saved. The shop and the test hold handles to the same objects, so what the shop changes is
 * visible through the fixture's members.
 */
#pragma once
// A tuning shop over 32 cars built in code, on a fresh saved record: bodies (car 31 painted
// in its ninth material), three rim sets of different sizes per car, a VehicleController
// per car in the garage menu's car list, the menus, sliders, lock overlays, sounds and the
// plate editor. The shop refreshes when the scene starts, as in the garage.
#include <array>
#include <string>
#include <vector>

#include "appearance_fixture.h"
#include "garage/sporti_manager.h"
#include "platform/secure_prefs.h"

namespace garage_test {

// Cars run from 0 to 31, which takes in 28 and 29 with their larger rim needs and 31 with its
// different body materials.
constexpr int kCars = 32;
constexpr int kColourItems = 13;  // car 1 item 12 and car 11 item 2 share a key
// The sizes in BuildCar and the three prices in Rims_Price follow this count and have to change
// with it.
constexpr int kRimSets = 3;
// Eight colours make 7 the last index, the colour cars start with; with fewer, the first refresh
// would have no default to paint.
constexpr int kRimColours = 8;
constexpr int kSpoilers = 11;

using Key = std::string (*)(int car);
using ItemKey = std::string (*)(int car, int item);

// Public, so that tables of cases can reach the shop and its objects.
class SportiManagerTest : public AppearanceTest {
public:
    // `before` runs on the fresh record before the scene starts, to seed an earlier save.
    void Open(const std::function<void()>& before = {}) {
        if (before) before();
        Load([this] {
            auto carrier = std::make_shared<GameObject>("Cars");
            auto ui = std::make_shared<GameObject>("Canvas");
            auto shopObject = std::make_shared<GameObject>("TuningShop");
            // The cars and their parts first, so the shop's first refresh sees them.
            for (int c = 0; c < kCars; ++c) BuildCar(carrier, c);
            // Only the car list of the garage menu is used: kept inactive, it never wakes.
            auto menuObject = Child(ui, "GarageMenu");
            // Has to come before the Attach below, so that the component is never added to an
            // active object.
            menuObject->SetActive(false);
            garageMenu = Attach<Menumanager>(menuObject);
            garageMenu->Cars = cars;
            // The position in this list is the menu number given to SportiMenuBtn, and
            // SportiMenu_Names below follows the same order, so 2 is "RIMS" and 7 is "PLATE".
            for (int m = 0; m < 8; ++m) menus.push_back(Child(ui, "Menu" + std::to_string(m))->self());
            for (const auto& menu : menus) menu->SetActive(false);
            buyPanel = Child(ui, "BuyPanel")->self();
            // Starts hidden, so a test that finds it shown knows that the shop did it.
            buyPanel->SetActive(false);
            upmenu = Child(ui, "UpMenu")->self();
            selectcar = Child(ui, "SelectCar")->self();
            notice = Child(ui, "Notice")->self();
            notice->SetActive(false);
            price = Attach<Text>(Child(ui, "Price"));
            title = Attach<Text>(Child(ui, "Title"));
            BuildPlateEditor(ui);
            // The index is the sound number that Playing returns; the shop's sounds are numbered 0
            // to 5, hence six sources.
            for (int s = 0; s < 6; ++s) {
                auto source = Attach<AudioSource>(Child(shopObject, "Sound" + std::to_string(s)));
                // Otherwise the sources would start with the scene, and Playing would report
                // sounds that the shop never asked for.
                source->playOnAwake = false;
                source->clip = std::make_shared<AudioClip>();
                // Long enough that a sound just started is still playing when a test looks.
                source->clip->length = 5.0f;
                sounds.push_back(source);
            }
            front = MakeSlider(ui, "Front", 0.1f, 0.9f);
            rear = MakeSlider(ui, "Rear", 0.1f, 0.9f);
            frontCamber = MakeSlider(ui, "FrontCamber", -10.0f, 10.0f);
            rearCamber = MakeSlider(ui, "RearCamber", -10.0f, 10.0f);
            // Makes one overlay object per item, named by its index, so that a list's position and
            // the item number agree.
            auto locks = [&](const std::string& name, int count) {
                std::vector<Ref<GameObject>> made;
                for (int i = 0; i < count; ++i) made.push_back(Child(ui, name + std::to_string(i))->self());
                return made;
            };
            colourLocks = locks("ColourLock", kColourItems);
            rimLocks = locks("RimLock", kRimSets);
            rimColourLocks = locks("RimColourLock", kRimColours);
            spoilerLocks = locks("SpoilerLock", kSpoilers);

            shop = Attach<SportiManager>(shopObject);
            shop->SportiMenu_Names = {"COLOUR", "TEXTURE", "RIMS", "RIM COLOUR", "SUSPENSION", "CAMBER", "SPOILER", "PLATE"};
            shop->UpgradeItems_menu = menus;
            shop->Buyitem_Menu = buyPanel;
            shop->selectcar = selectcar;
            shop->Upmenu = upmenu;
            shop->ErrorObject = notice;
            shop->ItemPrice_text = price;
            shop->ItemName_text = title;
            shop->MenuManagerScript = garageMenu;
            shop->AudioSources = sounds;
            for (int i = 0; i < kColourItems; ++i) {
                paints.push_back(MakeMaterial("Paint" + std::to_string(i)));
                // Prices rise by ten from 100, so item 4 costs 140, item 11 costs 210 and item 12
                // costs 220. No two items cost the same, so charging for the wrong one shows in
                // the coins.
                shop->ColorAndTexture_Price.push_back(100 + 10 * i);
            }
            shop->ColorAndTexture_Material = paints;
            // Cars alternate between paint 0 and paint 1, so a test that taps any higher item can
            // tell it from the default.
            for (int c = 0; c < kCars; ++c) shop->DefaultMaterialIds.push_back(c % 2);
            shop->ColorAndTtxtureBtn_LockItem = colourLocks;
            shop->Rims_Price = {400, 500, 600};
            shop->RimBtn_LockItem = rimLocks;
            for (int i = 0; i < kRimColours; ++i) {
                rimColours.push_back(MakeMaterial("RimColour" + std::to_string(i)));
                // Gives 50 for colour 0, then 70, 80 and so on up to 130 for colour 7.
                shop->RimsColor_Price.push_back(i == 0 ? 50 : 70 + 10 * (i - 1));
            }
            shop->RimsColorMaterial = rimColours;
            shop->RimColorBtn_LockItem = rimColourLocks;
            // Position 0 costs 200 and position 7 costs 900, up to 1200 for position 10.
            for (int p = 0; p < kSpoilers; ++p) shop->SpoilerPrice.push_back(200 + 100 * p);
            shop->SpoilerBtn_LockItem = spoilerLocks;
            shop->WheelSuspentionPrice = 800;
            shop->FrontSuspentionSlider = front;
            shop->RearSuspentionSlider = rear;
            shop->FrontCamberSlider = frontCamber;
            shop->RearCamberSlider = rearCamber;
            shop->PelakPrice = 1000;
            shop->PelakScriptManager = plateEditor;
            // Filled in car order, because the shop looks a body up by the car's index.
            for (const auto& body : bodies) shop->Carbody.push_back(body);
            shop->RimsInput = rimInputs;
            return Roots{carrier, ui, shopObject};
        });
    }

    void BuildCar(const std::shared_ptr<GameObject>& carrier, int c) {
        auto car = Child(carrier, "Car" + std::to_string(c));
        // The lists filled in this function are indexed by car, so it must run for cars 0, 1, 2
        // and so on without a gap.
        cars.push_back(car->self());
        controllers.push_back(Attach<VehicleController>(car));
        auto body = Child(car, "Body");
        // Car 31 carries its paint in the ninth of its body's materials.
        Attach<MeshRenderer>(body)->materials =
            c == 31 ? std::vector{trim, trim, trim, trim, trim, trim, trim, trim, stock} : std::vector{stock, trim};
        bodies.push_back(body->self());
        auto wheels = Child(car, "Wheels");
        auto rims = Attach<RimInput>(wheels);
        // Sets of different sizes: all of them must be hidden before one is shown.
        const std::array<int, kRimSets> sizes = {4, 2, 3};
        // The reference stays valid through the loop because rimObjects itself does not grow until
        // the next car is built.
        auto& carRims = rimObjects.emplace_back();
        for (int r = 0; r < kRimSets; ++r) {
            RimsList set;
            for (int w = 0; w < sizes[static_cast<size_t>(r)]; ++w) {
                // All rims start in the trim material, so a set that the shop never painted can be
                // recognised by it.
                auto rim = ModelUnder(wheels, "Rim" + std::to_string(r) + "_" + std::to_string(w), trim);
                // The car starts with set 0 on show, four rims, which ShownRims reports as {0, 0,
                // 0, 0}.
                rim->SetActive(r == 0);
                set.Rims.push_back(rim->self());
            }
            // The test keeps its own copy of the handles, so it can still reach the rims after a
            // case resizes or clears the shop's lists.
            carRims.push_back(set.Rims);
            rims->RimsInputs.push_back(set);
        }
        rimInputs.push_back(rims);
    }

    void BuildPlateEditor(const std::shared_ptr<GameObject>& ui) {
        auto editor = Child(ui, "PlateEditor");
        plateEditor = Attach<SetPelak>(editor);
        // Pointers to the editor's eight text fields, so that one loop can give each a label of
        // its own.
        Ref<Text>* labels[] = {&plateEditor->City1text, &plateEditor->City2text, &plateEditor->num21text,
                               &plateEditor->num22text, &plateEditor->num23text, &plateEditor->num11text,
                               &plateEditor->num12text, &plateEditor->Harf};
        for (auto* label : labels) *label = Attach<Text>(Child(editor, "Label"));
        plateEditor->Harf->text = "ب";
    }

    static Ref<Slider> MakeSlider(const std::shared_ptr<GameObject>& ui, const std::string& name, float low, float high) {
        auto slider = Attach<Slider>(Child(ui, name));
        slider->set_minValue(low);
        slider->set_maxValue(high);
        return slider;
    }

    void Frames(int count) {
        // Steps are a fixed 1/60 s, so 60 frames are one second and timings do not depend on the
        // machine.
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
    }
    // Selects the car as the garage menu does: the saved index, then the refresh.
    void Tune(int car) {
        // The index has to be saved first, because the refresh takes no car argument. It is not
        // limited to the cars built here: a test also passes 40.
        SelectCar(car);
        shop->CheckSportiItems();
    }
    // Coins live in SecurePrefs, while owned and equipped items are read through Prefs, so setting
    // one does not touch the other.
    static void SetCoins(int coins) { SecurePrefs::SetInt(saved_record::kCoins, coins); }
    static int Coins() { return SecurePrefs::GetInt(saved_record::kCoins); }
    // Stops every shop sound, so a test sees only the one played next.
    void Hush() {
        for (const auto& sound : sounds) sound->Stop();
    }
    // Returns the sound numbers in ascending order, so a comparison with one number also proves
    // that no other sound is playing.
    std::vector<int> Playing() const {
        std::vector<int> playing;
        for (int s = 0; s < static_cast<int>(sounds.size()); ++s) {
            if (sounds[static_cast<size_t>(s)]->isPlaying()) playing.push_back(s);
        }
        return playing;
    }
    // Adds the set's number once per visible rim. Set 2 has three rims, so {2, 2, 2} means the
    // whole set is shown and nothing of the others; a half-shown set or a leftover rim changes the
    // list.
    std::vector<int> ShownRims(int car) const {
        std::vector<int> shown;
        for (int r = 0; r < kRimSets; ++r) {
            for (const auto& rim : rimObjects[static_cast<size_t>(car)][static_cast<size_t>(r)]) {
                if (rim->activeSelf()) shown.push_back(r);
            }
        }
        return shown;
    }
    std::shared_ptr<Material> RimPaint(int car, int set) const {
        // Looks at the first rim of the set only; to check a whole set, go through rimObjects.
        return FirstMaterialBelow(rimObjects[static_cast<size_t>(car)][static_cast<size_t>(set)].front());
    }
    // Returns a copy of the list, so a result taken before a change can be compared with one taken
    // after it.
    std::vector<std::shared_ptr<Material>> BodyMaterials(int car) const {
        return bodies[static_cast<size_t>(car)]->GetComponent<Renderer>()->materials;
    }
    // Target positions front-left, front-right, rear-left, rear-right.
    std::array<float, 4> Heights(int car) const {
        const auto& wheels = controllers[static_cast<size_t>(car)]->wheels;
        return {wheels[0].spring.targetPosition, wheels[1].spring.targetPosition, wheels[2].spring.targetPosition,
                wheels[3].spring.targetPosition};
    }
    static std::vector<bool> Shown(const std::vector<Ref<GameObject>>& objects) {
        std::vector<bool> shown;
        for (const auto& object : objects) shown.push_back(object->activeSelf());
        return shown;
    }

    // One trim and one stock material are shared by all cars, and tests compare materials by
    // pointer, so an equal result means the very same material.
    std::shared_ptr<Material> trim = MakeMaterial("Trim");
    std::shared_ptr<Material> stock = MakeMaterial("Stock");
    std::vector<std::shared_ptr<Material>> paints, rimColours;
    std::vector<Ref<GameObject>> cars, bodies, menus;
    std::vector<Ref<VehicleController>> controllers;
    std::vector<Ref<RimInput>> rimInputs;
    std::vector<std::vector<std::vector<Ref<GameObject>>>> rimObjects;  // car, set, rim
    std::vector<Ref<AudioSource>> sounds;
    std::vector<Ref<GameObject>> colourLocks, rimLocks, rimColourLocks, spoilerLocks;
    Ref<GameObject> buyPanel, upmenu, selectcar, notice;
    Ref<Text> price, title;
    Ref<Slider> front, rear, frontCamber, rearCamber;
    Ref<SetPelak> plateEditor;
    Ref<Menumanager> garageMenu;
    Ref<SportiManager> shop;
};

}  // namespace garage_test
