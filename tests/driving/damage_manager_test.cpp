// Health, speed caps and repairs on a car whose top speed the test reads directly (no
// physics body): the hits, the health bands after a saved visit, the repairs and the
// collision handling that reports each hit.
#include "driving/damage_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving/components.h"
#include "flow/saved_record.h"
#include "platform/engine/physics/collision.h"
#include "platform/engine/ui/animator.h"
#include "platform/secure_prefs.h"
#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"
#include "runtime/storage/storage.h"
#include "support/scene_objects.h"
#include "support/temp_folder.h"

namespace driving_test {
namespace {

using testing_support::Attach;
using testing_support::Child;

// At this length the 0.1 s load delay takes about 6 frames, so the 8 that Open runs by default end
// at 0.13 s.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kTopSpeed = 180.0f;
constexpr int kPrice = 300;
// Compared exactly in ExpectBand, so the three have to differ from one another for a wrong band to
// be noticed.
const Color kHealthy{0.0f, 1.0f, 0.0f};
const Color kHurt{1.0f, 1.0f, 0.0f};
const Color kCritical{1.0f, 0.0f, 0.0f};

// Open builds a whole new city and replaces the car, the damage manager and the interface objects
// held here, while the saved records stay in the storage. A test can therefore write a record,
// open, hit or repair, and open again as a later visit. Records that a visit should start from
// have to be written before Open, and pointers taken from an earlier Open no longer belong to the
// current scene.
class DamageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDrivingComponents(ComponentRegistry::Instance());
        storage.Install();
    }

    // A city with car `carId` selected; the values load 0.1 s in, so `frames` of 8 are past it.
    void Open(int carId = 0, int frames = 8) {
        // The health key contains the selected car's id, so the choice is saved before the scene
        // starts and reads it.
        Prefs::SetInt(saved_record::kSelectedCar, carId);
        auto carObject = std::make_shared<GameObject>("Car");
        car = Attach<VehicleController>(carObject);
        // Set before activation because each cap is a share of the speed the car arrives with:
        // 0.35 of 180 is 63.
        car->topSpeedKmh = kTopSpeed;
        effect = Child(carObject, "DamageEffect");
        // The effect, the repair button, its animator and the menu all start off, so a check that
        // finds one on proves that the damage manager turned it on.
        effect->SetActive(false);
        car->damageEffect = effect->self();
        auto managerObject = std::make_shared<GameObject>("GameManager");
        auto setup = Attach<InGameManager>(managerObject);
        setup->CarPosition.push_back(Child(managerObject, "Spawn")->self());

        auto ui = std::make_shared<GameObject>("Canvas");
        damage = Attach<Damage_Manager>(ui);
        damage->GPmanager = setup;
        damage->GoldToRepair = kPrice;
        // The order matters: the first colour is used above 50 health, the second from 50 down to
        // 30, the third below 30.
        damage->DamageColors = {kHealthy, kHurt, kCritical};
        damage->NumberText = Attach<Text>(Child(ui, "Number"));
        damage->Percent = Attach<Text>(Child(ui, "Percent"));
        damage->HealthSlider = Attach<Image>(Child(ui, "HealthBar"));
        icon = Child(ui, "EngineIcon");
        damage->EngineIcon = icon->self();
        button = Child(ui, "RepairButton");
        button->SetActive(false);
        pulse = Attach<Animator>(button);
        pulse->enabled = false;
        damage->RepaireBtn = button->self();
        menu = Child(ui, "RepairMenu");
        menu->SetActive(false);
        damage->RepairMenu = menu->self();
        damage->AllCoin = Attach<Text>(Child(menu, "Coins"));
        damage->GoldToRepair_Text = Attach<Text>(Child(menu, "Price"));
        sound = Attach<AudioSource>(Child(ui, "RepairSound"));
        // Keeps the sound silent at the start, so isPlaying is true only after a repair has begun.
        sound->playOnAwake = false;
        sound->clip = std::make_shared<AudioClip>();
        sound->clip->length = 1.0f;
        damage->RepairSound = sound;

        engine.ActivateScene(Scene{"City1", 1}, {carObject, managerObject, ui});
        Frames(frames);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    // Reads the record of whichever car was selected last, so it follows the id given to the
    // latest Open. It shows what is stored, which can differ from CurHealth while a repair is
    // filling the bar.
    int SavedHealth() const { return Prefs::GetInt(saved_record::CurrentDamage(Prefs::GetInt(saved_record::kSelectedCar))); }

    runtime::Engine engine;
    testing_support::TempFolder folder;
    // Takes the path of `folder`, so the folder must be declared first; it then also outlives the
    // storage.
    runtime::Storage storage{folder.path()};
    Ref<VehicleController> car;
    Ref<Damage_Manager> damage;
    Ref<Animator> pulse;
    Ref<AudioSource> sound;
    std::shared_ptr<GameObject> effect, icon, button, menu;
};

// What the player sees in each health band.
struct Band {
    // Used both as the expected CurHealth and to derive the expected count text and bar length.
    int health;
    const char* percent;
    Color colour;
    bool repairButton, pulsing, effectShown, engineIcon;
    // Share of kTopSpeed the car may still reach: 0.35 gives 63 km/h, 0.084 gives 15.12 and
    // 0.01092 about 1.97.
    float topSpeedShare;
};

// Checks that everything shown for one health value agrees: texts, bar, colour, button, pulse,
// effect, icon and the speed cap. It doesn't look at the saved record, because that is ahead of
// the bar during a repair; tests that care about it call SavedHealth themselves.
void ExpectBand(const Band& band, const Damage_Manager& damage, const VehicleController& car,
                const GameObject& button, const Animator& pulse, const GameObject& effect, const GameObject& icon) {
    SCOPED_TRACE("health " + std::to_string(band.health));
    EXPECT_EQ(damage.CurHealth, band.health);
    EXPECT_EQ(damage.Percent->text, band.percent);
    EXPECT_EQ(damage.NumberText->text, std::to_string(band.health) + "/100") << "the count agrees with the percentage";
    EXPECT_FLOAT_EQ(damage.HealthSlider->fillAmount(), static_cast<float>(band.health) / 100.0f);
    const Color got = damage.HealthSlider->color;
    // Only red, green and blue are compared; the alpha of the bar is left out.
    EXPECT_TRUE(got.r == band.colour.r && got.g == band.colour.g && got.b == band.colour.b);
    EXPECT_EQ(button.activeSelf(), band.repairButton);
    EXPECT_EQ(static_cast<bool>(pulse.enabled), band.pulsing);
    EXPECT_EQ(effect.activeSelf(), band.effectShown);
    EXPECT_EQ(icon.activeSelf(), band.engineIcon);
    EXPECT_FLOAT_EQ(car.topSpeedKmh, kTopSpeed * band.topSpeedShare);
}

// The values come in pairs on both sides of each change. From 81 to 80 the repair button appears,
// from 51 to 50 the bar changes colour, and from 41 to 40 the first cap applies. From 30 to 29 the
// bar turns critical and the effect shows, from 21 to 20 the pulse, the icon and the second cap
// come in, and from 11 to 10 the third cap.
TEST_F(DamageManagerTest, EachSavedHealthStartsTheVisitInItsBand) {
    const std::vector<Band> bands = {
        {100, "100%", kHealthy, false, false, false, false, 1.0f},
        {81, "81%", kHealthy, false, false, false, false, 1.0f},
        {80, "80%", kHealthy, true, false, false, false, 1.0f},
        {51, "51%", kHealthy, true, false, false, false, 1.0f},
        {50, "50%", kHurt, true, false, false, false, 1.0f},
        {41, "41%", kHurt, true, false, false, false, 1.0f},
        {40, "40%", kHurt, true, false, false, false, 0.35f},
        {30, "30%", kHurt, true, false, false, false, 0.35f},
        {29, "29%", kCritical, true, false, true, false, 0.35f},
        {21, "21%", kCritical, true, false, true, false, 0.35f},
        {20, "20%", kCritical, true, true, true, true, 0.084f},
        {11, "11%", kCritical, true, true, true, true, 0.084f},
        {10, "10%", kCritical, true, true, true, true, 0.01092f},
        {0, "0%", kCritical, true, true, true, true, 0.01092f},
    };
    for (const Band& band : bands) {
        // Saved under car 2 rather than 0, so reading the record of a fixed first car would fail
        // here.
        Prefs::SetInt(saved_record::CurrentDamage(2), band.health);
        Open(2);
        EXPECT_EQ(damage->NumberText->text, std::to_string(band.health) + "/100");
        // The remembered top speed stays at 180 in every band, even where the car itself is
        // capped; it is the base for the caps and for lifting them.
        EXPECT_FLOAT_EQ(damage->CarCurrent_MaxSpeed, kTopSpeed);
        ExpectBand(band, *damage, *car, *button, *pulse, *effect, *icon);
    }
}

TEST_F(DamageManagerTest, HandEditedHealthIsBroughtIntoRangeWithOneLineAndKeptAsSaved) {
    // Shown raw, these read "1000000%" and "-1%".
    struct Case {
        int saved;
        const char* percent;
        const char* line;
    };
    for (const Case& c : {Case{1000000, "100%", "Saved \"CurrentDamage2\" 1000000 is outside 0 to 100; using 100"},
                          Case{-1, "0%", "Saved \"CurrentDamage2\" -1 is outside 0 to 100; using 0"}}) {
        // Drops the lines of the scene before, so that only what this opening logs is counted.
        runtime::LogSink::Instance().Clear();
        Prefs::SetInt(saved_record::CurrentDamage(2), c.saved);
        Open(2);
        EXPECT_EQ(damage->Percent->text, c.percent);
        int lines = 0;
        // The comparison adds 1 for each line that matches in full, so a warning repeated on every
        // read would give more than one.
        for (const auto& line : runtime::LogSink::Instance().Lines()) lines += line.text == c.line;
        EXPECT_EQ(lines, 1) << c.line;
        EXPECT_EQ(Prefs::GetInt(saved_record::CurrentDamage(2)), c.saved) << "the stored value is left for the next hit";
    }
}

// Hits act within the call, so no frames run between them. The fourth shows why the base matters:
// 0.084 of the car's own 180 is 15.12, while the same share of the already capped 63 would be
// about 5.3.
TEST_F(DamageManagerTest, FiveHitsTakeANewCarToNothingCappingFromItsOwnTopSpeedAndASixthWritesNothing) {
    Open();
    EXPECT_FALSE(Prefs::HasKey(saved_record::CurrentDamage(0))) << "a car with no key is at full health";
    EXPECT_EQ(damage->CurHealth, 100);
    const std::vector<Band> afterHit = {
        {80, "80%", kHealthy, true, false, false, false, 1.0f},
        {60, "60%", kHealthy, true, false, false, false, 1.0f},
        {40, "40%", kHurt, true, false, false, false, 0.35f},
        {20, "20%", kCritical, true, true, true, true, 0.084f},
        {0, "0%", kCritical, true, true, true, true, 0.01092f},
    };
    for (const Band& band : afterHit) {
        damage->Damaged();
        EXPECT_EQ(SavedHealth(), band.health);
        ExpectBand(band, *damage, *car, *button, *pulse, *effect, *icon);
    }

    Prefs::SetInt(saved_record::CurrentDamage(0), -7);  // marks whether the sixth hit writes
    damage->Damaged();
    // At zero health the hit changes nothing, and the marker in the record isn't read back into
    // CurHealth either.
    EXPECT_EQ(damage->CurHealth, 0);
    EXPECT_EQ(SavedHealth(), -7);
    EXPECT_FLOAT_EQ(car->topSpeedKmh, kTopSpeed * 0.01092f);
}

TEST_F(DamageManagerTest, HealthIsKeptPerCar) {
    Prefs::SetInt(saved_record::CurrentDamage(3), 40);
    Open(3);
    // The hit has to go to the key of car 3, the selected one.
    damage->Damaged();
    EXPECT_EQ(Prefs::GetInt(saved_record::CurrentDamage(3)), 20);

    // A second visit with another car starts at 100 because car 4 has no record, whatever happened
    // to car 3.
    Open(4);
    EXPECT_EQ(damage->CurHealth, 100);
    damage->Damaged();
    EXPECT_EQ(Prefs::GetInt(saved_record::CurrentDamage(4)), 80);
    EXPECT_EQ(Prefs::GetInt(saved_record::CurrentDamage(3)), 20);
}

// The coins equal the price, the smallest amount that is accepted. Three things then end at
// different times: the coins and the record change in the call, the bar fills over the next
// frames, and the speed cap goes when the bar is full.
TEST_F(DamageManagerTest, PaidRepairWithExactCoinsSavesFullHealthAtOnceAndLiftsTheCapWhenTheBarIsFull) {
    Prefs::SetInt(saved_record::CurrentDamage(0), 0);
    SecurePrefs::SetInt(saved_record::kCoins, kPrice);
    Open();
    // Opening the menu is also what fills in its coin and price texts.
    damage->OpenRepairMenu();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(damage->AllCoin->text, std::to_string(kPrice));
    EXPECT_EQ(damage->GoldToRepair_Text->text, std::to_string(kPrice));

    // Id 1 is the repair that costs coins; 0 and 2 take none.
    damage->RepairBtn(1);
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 0);
    EXPECT_EQ(damage->AllCoin->text, "0");
    EXPECT_EQ(SavedHealth(), 100) << "saved full before the bar has filled";
    EXPECT_EQ(damage->CurHealth, 0);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(car->repairRequested);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FLOAT_EQ(car->topSpeedKmh, kTopSpeed * 0.01092f) << "the old percentage caps until the refill ends";

    // One step of 20 a frame (each wait of 0.01 s ends on the next frame).
    std::vector<int> steps;
    // The limit of 10 frames ends the loop if the bar stops filling, and the list below then shows
    // where it stopped.
    for (int i = 0; i < 10 && damage->CurHealth < 100; ++i) {
        Frames(1);
        steps.push_back(damage->CurHealth);
    }
    EXPECT_EQ(steps, (std::vector<int>{20, 40, 60, 80, 100}));
    ExpectBand({100, "100%", kHealthy, false, false, false, false, 1.0f}, *damage, *car, *button, *pulse, *effect,
               *icon);
}

TEST_F(DamageManagerTest, RepairsThatCostNothingOrCannotBePaid) {
    struct Case {
        const char* name;
        int id;
        int coins;
        bool repairs;
        int coinsAfter;
    };
    const std::vector<Case> cases = {
        {"one coin short of the paid repair", 1, kPrice - 1, false, kPrice - 1},
        {"free repair after an advert", 2, 5, true, 5},
        {"free repair with no coins", 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for each case, because a repair that goes through leaves 100 in the
        // record.
        Prefs::SetInt(saved_record::CurrentDamage(0), 40);
        SecurePrefs::SetInt(saved_record::kCoins, c.coins);
        Open();
        damage->OpenRepairMenu();
        damage->RepairBtn(c.id);
        EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), c.coinsAfter);
        EXPECT_EQ(SavedHealth(), c.repairs ? 100 : 40);
        EXPECT_EQ(car->repairRequested, c.repairs);
        // A refused repair keeps the menu open, while a successful one closes it in the same call.
        EXPECT_EQ(menu->activeSelf(), !c.repairs);
        EXPECT_EQ(sound->isPlaying(), c.repairs);
        // From 40 the bar needs three steps, 60, 80 and 100, so five frames are enough to fill it;
        // a refused repair must still be at 40 after the same time.
        Frames(5);
        EXPECT_EQ(damage->CurHealth, c.repairs ? 100 : 40);
    }
}

TEST_F(DamageManagerTest, AHitDuringTheRefillTakesItsStepAndTheBarAndTheRecordStillEndFull) {
    Prefs::SetInt(saved_record::CurrentDamage(0), 20);
    Open();
    // Saves 100 at once and starts the refill from 20, so two frames bring the bar to 60.
    damage->RepairBtn(2);
    Frames(2);
    EXPECT_EQ(damage->CurHealth, 60);
    // Takes 20 from the bar's present 60 and saves 40, overwriting the 100 stored when the repair
    // began.
    damage->Damaged();
    EXPECT_EQ(SavedHealth(), 40);
    Frames(10);
    EXPECT_EQ(damage->CurHealth, 100);
    // Holds only because the full health is saved once more when the refill ends; the save at its
    // start was lost to the hit.
    EXPECT_EQ(SavedHealth(), 100) << "the record keeps what the bar ends on";
    EXPECT_FLOAT_EQ(car->topSpeedKmh, kTopSpeed);
}

// The car's own collision handling: a hard impact is one hit and hands over the car's
// damage effect; a soft one is not.
TEST_F(DamageManagerTest, TheCarReportsEachDamagingCollisionAndHandsOverItsEffect) {
    Open();
    // Emptied so that the effect found after the hard impact can only have come from the car's
    // collision handling.
    damage->CurrentCar_DamageParticle = {};
    Collision collision;
    collision.contacts.push_back(ContactPoint{});
    // The normal lies along the same axis as the relative velocity, so the whole speed counts as a
    // head-on impact.
    collision.contacts[0].normal = Vector3(0.0f, 0.0f, -1.0f);
    // Half the minimum force, and twice the minimum further down, so the two impacts fall clearly
    // on either side of it.
    collision.relativeVelocity = Vector3(0.0f, 0.0f, car->minimumCollisionForce * 0.5f);
    car->OnCollisionEnter(collision);
    EXPECT_EQ(damage->CurHealth, 100);
    EXPECT_TRUE(car->repaired);

    collision.relativeVelocity = Vector3(0.0f, 0.0f, car->minimumCollisionForce * 2.0f);
    car->OnCollisionEnter(collision);
    EXPECT_EQ(damage->CurHealth, 80);
    EXPECT_FALSE(car->repaired);
    EXPECT_EQ(damage->CurrentCar_DamageParticle.get(), effect.get());
    // Three more impacts with no frames in between take 80 to 60, 40 and 20, so each call counts
    // as a hit of its own.
    for (int hit = 0; hit < 3; ++hit) car->OnCollisionEnter(collision);
    EXPECT_EQ(SavedHealth(), 20);
    EXPECT_TRUE(effect->activeSelf());
}

TEST_F(DamageManagerTest, AHitBeforeTheValuesLoadCountsFromTheSavedHealth) {
    Prefs::SetInt(saved_record::CurrentDamage(0), 40);
    // One frame is about 0.017 s, well before the values load at 0.1 s.
    Open(0, 1);
    damage->Damaged();
    // Counted from the stored 40, not from a full 100, which would have saved 80.
    EXPECT_EQ(SavedHealth(), 20);
    EXPECT_FLOAT_EQ(car->topSpeedKmh, kTopSpeed * 0.084f);
    Frames(8);
    // By the time the values load, the car already runs at the capped 15.12. The remembered speed
    // must still be 180, or later caps would be taken from the capped value and a repair could not
    // bring the car back to full speed.
    EXPECT_FLOAT_EQ(damage->CarCurrent_MaxSpeed, kTopSpeed);
    ExpectBand({20, "20%", kCritical, true, true, true, true, 0.084f}, *damage, *car, *button, *pulse, *effect, *icon);
}

}  // namespace
}  // namespace driving_test
