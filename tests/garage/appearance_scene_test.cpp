// The shipped garage's appearance content: spoiler lists, rim sets, plates, the earlier-layout
// appliers, and sessions that play the plate editor and spoilers through the torvel command.
#include <gtest/gtest.h>

#include "app/game_components.h"
#include "flow/menumanager.h"
#include "garage/change_mterial.h"
#include "garage/rim_input.h"
#include "garage/rim_material.h"
#include "garage/set_pelak.h"
#include "garage/spoiler_system.h"
#include "runtime/content/library.h"
#include "support/log_lines.h"
#include "support/shipped_garage.h"
#include "tests/app/torvel_process.h"

namespace garage_test {
namespace {


// Loads the shipped garage and checks that its object lists line up with the cars in the menu. The
// menu's Cars list is the reference: what a list holds for car c has to sit below car c, so a list
// shifted by one entry fails even when its size is right. These checks only read the loaded scene.
// The sessions at the end instead hand a script of commands and expectations to a torvel run and
// judge it by its exit code.
class ShippedAppearance : public testing_support::ShippedGarageTest {
protected:
    void SetUp() override {
        ShippedGarageTest::SetUp();
        cars = static_cast<int>(menu->Cars.size());
    }
    Ref<GameObject> CarObject(int car) const { return menu->Cars[static_cast<size_t>(car)]; }
    // Looks the path up below the car's own root, so one path gives a different object for each
    // car. The result can be null and has to be checked before it is used.
    Transform* Piece(int car, const std::string& path) const { return CarObject(car)->transform().Find(path); }
    // An empty reference gives false before its transform is asked for, so list entries can be
    // passed in unchecked.
    bool OnCar(int car, const Ref<GameObject>& object) const {
        return object && object->transform().IsChildOf(CarObject(car)->transform());
    }

    int cars = 0;
};

TEST_F(ShippedAppearance, SpoilerListsHoldElevenPositionsOfEveryCarButCar25) {
    auto spoilers = FindObjectOfType<SpoilerSystem>();
    ASSERT_TRUE(spoilers);
    EXPECT_EQ(menu->Spoiler, Ref<Behaviour>(spoilers));
    // The place in this array is the position number, with defult as position 0, and each list is
    // indexed by car: lists[3][7] has to be Spoilers/Spoiler3 below car 7. The order must follow
    // the object names, because the loop builds the expected path from p.
    const std::vector<Ref<GameObject>>* lists[] = {&spoilers->defult, &spoilers->sp1, &spoilers->sp2, &spoilers->sp3,
                                                   &spoilers->sp4,    &spoilers->sp5, &spoilers->sp6, &spoilers->sp7,
                                                   &spoilers->sp8,    &spoilers->sp9, &spoilers->sp10};
    for (int p = 0; p < SpoilerSystem::kPositions; ++p) {
        ASSERT_EQ(static_cast<int>(lists[p]->size()), cars) << "position " << p;
        for (int c = 0; c < cars; ++c) {
            const Ref<GameObject>& object = (*lists[p])[static_cast<size_t>(c)];
            // Car 25 keeps an empty slot in each list instead of being left out. Without the slot,
            // car 26 would move to index 25 and the cars after it would be one off as well.
            if (c == 25) {
                EXPECT_FALSE(object) << "car 25 has no spoilers";
                continue;
            }
            ASSERT_TRUE(object) << "car " << c << " position " << p;
            EXPECT_EQ(&object->transform(), Piece(c, "Spoilers/Spoiler" + std::to_string(p)));
            EXPECT_EQ(object->activeSelf(), p == 0) << "only the stock part shows at first";
        }
    }
}

TEST_F(ShippedAppearance, EveryCarHasItsRimSetsWithSetZeroShown) {
    for (int c = 0; c < cars; ++c) {
        SCOPED_TRACE("car " + std::to_string(c));
        Transform* wheels = Piece(c, "Shell/Wheels");
        ASSERT_NE(wheels, nullptr);
        auto rims = wheels->GetComponent<RimInput>();
        ASSERT_TRUE(rims);
        // The shop's defaults give car 29 set 12 and car 28 set 6.
        ASSERT_GE(rims->RimsInputs.size(), 13u);
        // Set 12 is read at index 12, hence the minimum of thirteen sets above. Sets may differ in
        // size, but none may be empty.
        for (size_t r = 0; r < rims->RimsInputs.size(); ++r) {
            const auto& set = rims->RimsInputs[r].Rims;
            ASSERT_FALSE(set.empty());
            for (const auto& rim : set) {
                ASSERT_TRUE(OnCar(c, rim));
                EXPECT_EQ(rim->activeSelf(), r == 0);
                // The argument true lets the search include inactive objects; without it the
                // meshes of the hidden sets, 1 and up, would not be found.
                EXPECT_TRUE(rim->GetComponentInChildren<MeshRenderer>(true));
            }
        }
    }
}

TEST_F(ShippedAppearance, EveryCarHasStockAndCustomPlatesFrontAndRearWithTextMeshes) {
    auto editor = FindObjectOfType<SetPelak>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(menu->setPelak, Ref<Behaviour>(editor));
    ASSERT_EQ(static_cast<int>(editor->PlakInput.size()), cars);
    for (int c = 0; c < cars; ++c) {
        SCOPED_TRACE("car " + std::to_string(c));
        const auto& plate = editor->PlakInput[static_cast<size_t>(c)];
        ASSERT_TRUE(plate);
        EXPECT_TRUE(OnCar(c, plate->gameObjectRef()));
        EXPECT_TRUE(plate->DefultPelak->activeSelf());
        EXPECT_FALSE(plate->CustomPelak->activeSelf());
        for (const auto& text : {plate->FCustomCity, plate->FCustomNum1, plate->FCustomChar, plate->FCustomNum2,
                                 plate->RCustomCity, plate->RCustomNum1, plate->RCustomChar, plate->RCustomNum2}) {
            ASSERT_TRUE(text);
            // The texts have to sit below the custom plate, so that switching that one object
            // shows or hides them together.
            EXPECT_TRUE(text->transform().IsChildOf(plate->CustomPelak->transform()));
            EXPECT_TRUE(text->GetComponent<TextMesh>());
        }
        // The rear plate reads from behind the car.
        const float front = plate->FCustomNum2->transform().position().z - CarObject(c)->transform().position().z;
        // Both distances are taken from the car's own position, so its place in the garage drops
        // out. For a car at z 10 with texts at 12 and 8 they are 2 and -2. Which end has the
        // larger z is not checked.
        const float rear = plate->RCustomNum2->transform().position().z - CarObject(c)->transform().position().z;
        EXPECT_NE(front, rear);
    }
    for (const auto& label : {editor->City1text, editor->City2text, editor->num21text, editor->num22text,
                              editor->num23text, editor->num11text, editor->num12text, editor->Harf}) {
        EXPECT_TRUE(label);
    }
}

TEST_F(ShippedAppearance, EarlierLayoutAppliersCoverTheirCars) {
    auto paint = FindObjectOfType<ChangeMterial>();
    auto rim = FindObjectOfType<RimMaterial>();
    ASSERT_TRUE(paint);
    ASSERT_TRUE(rim);
    ASSERT_EQ(static_cast<int>(paint->body.size()), cars);
    for (int c = 0; c < cars; ++c) EXPECT_EQ(&paint->body[static_cast<size_t>(c)]->transform(), Piece(c, "Shell/Body"));
    EXPECT_GE(paint->bodyMaterial.size(), 13u);
    EXPECT_GE(rim->color.size(), 8u);
    const std::vector<Ref<GameObject>>* carmat[] = {&rim->carmat1, &rim->carmat10, &rim->carmat20};
    // The list names count from 1 and the cars from 0, so carmat10 belongs to car 9 and carmat20
    // to car 19.
    const int owners[] = {0, 9, 19};
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(carmat[i]->empty());
        for (const auto& object : *carmat[i]) EXPECT_TRUE(OnCar(owners[i], object) && object->GetComponent<Renderer>());
    }
    // The appliers log this phrase when an index has no entry in their lists, so a count of zero
    // shows that opening the garage asked for no such entry.
    EXPECT_EQ(testing_support::LogLinesContaining("has no entry"), 0);
}

struct Session {
    const char* name;
    const char* script;
};

// In the first session Num21 goes up three times from 1 to 4, Num22 four times to 5, and Num23
// down four times through 9, 8 and 7 to 6; the plate reads the group backwards as 654. City1 wraps
// from 1 down to 9, which with City2 at 0 gives 90. The car keeps its stock plate until SavePelak.
// The second session sets its prefs before loading, because the saved paint is applied while the
// garage opens. Position 11 is past the last spoiler, so Spoiler10 stays shown.
const Session kSessions[] = {
    {"plate edited on the panel, kept across a change of car, then back to the stock plate", R"(
load Garage
frames 1
expect SetPelak.IsDefult == true
expect text /Canvas/PlatePanel/Num21/Value "1"
expect text /Canvas/PlatePanel/City2/Value "0"
expect text /Canvas/PlatePanel/Letter "ن"
set /Canvas/PlatePanel.activeSelf true
press /Canvas/PlatePanel/Num21/Up
press /Canvas/PlatePanel/Num21/Up
press /Canvas/PlatePanel/Num21/Up
press /Canvas/PlatePanel/Num22/Up
press /Canvas/PlatePanel/Num22/Up
press /Canvas/PlatePanel/Num22/Up
press /Canvas/PlatePanel/Num22/Up
press /Canvas/PlatePanel/Num23/Down
press /Canvas/PlatePanel/Num23/Down
press /Canvas/PlatePanel/Num23/Down
press /Canvas/PlatePanel/Num23/Down
press /Canvas/PlatePanel/City1/Down
press /Canvas/PlatePanel/Letters/Letter0
expect text /Canvas/PlatePanel/Num23/Value "6"
expect text /Canvas/PlatePanel/City1/Value "9"
expect text /Canvas/PlatePanel/City2/Value "0"
expect active /Cars/Car0/Shell/Plates/Stock true
call SetPelak.SavePelak
expect active /Cars/Car0/Shell/Plates/Stock false
expect active /Cars/Car0/Shell/Plates/Custom true
expect text /Cars/Car0/Shell/Plates/Custom/Front/Num2 "654"
expect text /Cars/Car0/Shell/Plates/Custom/Rear/Num2 "654"
expect text /Cars/Car0/Shell/Plates/Custom/Front/City "90"
expect text /Cars/Car0/Shell/Plates/Custom/Rear/City "90"
expect text /Cars/Car0/Shell/Plates/Custom/Front/Char "ب"
expect prefs string num2Value0 == 654
expect prefs int isDefult0 == 2
press /Canvas/CarSelection/NextButton
expect text /Canvas/PlatePanel/Num23/Value "1"
expect active /Cars/Car1/Shell/Plates/Stock true
press /Canvas/CarSelection/PrevButton
expect text /Canvas/PlatePanel/Num23/Value "6"
expect text /Canvas/PlatePanel/Letter "ب"
expect active /Cars/Car0/Shell/Plates/Custom true
press /Canvas/PlatePanel/StockPlateButton
expect prefs int isDefult0 == 1
expect active /Cars/Car0/Shell/Plates/Stock true
expect text /Canvas/PlatePanel/Num23/Value "1"
press /Canvas/CarSelection/NextButton
press /Canvas/CarSelection/PrevButton
expect active /Cars/Car0/Shell/Plates/Custom false
expect text /Canvas/PlatePanel/Letter "ن"
)"},
    {"spoilers, and the earlier layout's paint shown when the garage opens", R"(
prefs set int Carid 3
prefs set int prefs3 2
prefs set int material3 4
load Garage
frames 1
expect /Cars/Car3/Shell/Body#MeshRenderer.materials[0] == {ChangeMterial.bodyMaterial[4]}
call SpoilerSystem.SetSpoiler 10
expect active /Cars/Car3/Spoilers/Spoiler10 true
expect active /Cars/Car3/Spoilers/Spoiler0 false
call SpoilerSystem.SetSpoiler 11
expect active /Cars/Car3/Spoilers/Spoiler10 true
call RimMaterial.change_matreial 2
expect /Cars/Car3/Shell/Wheels/WheelFL/Rim0#MeshRenderer.materials[0] == {RimMaterial.color[2]}
expect prefs int pre3 == 2
prefs set int Carid 25
call SpoilerSystem.SetSpoiler 3
expect SpoilerSystem.CarID == 25
)"},
};

// Each session is a run of its own. The check on the exit code is not fatal, so the second session
// still plays when the first one fails.
TEST(AppearanceSessions, ShippedGaragePlaysThePlateAndSpoilers) {
    for (const Session& session : kSessions) {
        SCOPED_TRACE(session.name);
        const auto outcome = app_test::RunShippedSession(session.script);
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

}  // namespace
}  // namespace garage_test
