// The licence-plate editor: wrapping digits, the composed front and rear plates, the
// thirteen saved keys, and the way back to the stock plate.
#include "garage/set_pelak.h"

#include "appearance_fixture.h"

namespace garage_test {
namespace {

// Drives the plate editor over four cars built in code, each with a stock and a custom plate. A
// press changes one digit and its label; the plate on the car follows on saving, which also writes
// the record under keys that end in the car number. Selecting a car in Prefs does not move the
// editor by itself: IdUpdate or UpdatePelackValue has to follow, and brings in the saved digits or
// the start values. The usual order is therefore select, update, edit, save.
constexpr int kCars = 4;
const std::string kNoon = "ن";
const std::string kBe = "ب";

class PlateTest : public AppearanceTest {
protected:
    void SetUp() override {
        AppearanceTest::SetUp();
        Load([this] {
            auto carrier = std::make_shared<GameObject>("Cars");
            auto editorObject = std::make_shared<GameObject>("PlateEditor");
            editor = Attach<SetPelak>(editorObject);
            for (int c = 0; c < kCars; ++c) {
                auto plates = Child(Child(carrier, "Car" + std::to_string(c)), "Plates");
                auto plate = Attach<PelakInput>(plates);
                plate->DefultPelak = Child(plates, "Stock")->self();
                auto custom = Child(plates, "Custom");
                custom->SetActive(false);
                plate->CustomPelak = custom->self();
                // Pointers to members let one loop fill the eight fields. Each field gets a text
                // object of its own, so a value written to the wrong field shows up in PlateTexts.
                Ref<GameObject> PelakInput::*texts[] = {&PelakInput::FCustomCity, &PelakInput::FCustomNum1,
                                                        &PelakInput::FCustomChar, &PelakInput::FCustomNum2,
                                                        &PelakInput::RCustomCity, &PelakInput::RCustomNum1,
                                                        &PelakInput::RCustomChar, &PelakInput::RCustomNum2};
                for (auto field : texts) {
                    auto text = Child(custom, "Text");
                    // A marker that the editor does not produce, so a test can tell whether a
                    // plate text has been written.
                    Attach<TextMesh>(text)->text = "scene";
                    (*plate).*field = text->self();
                }
                editor->PlakInput.push_back(plate);
            }
            auto panel = std::make_shared<GameObject>("PlatePanel");
            for (auto label : {&SetPelak::City1text, &SetPelak::City2text, &SetPelak::num21text, &SetPelak::num22text,
                               &SetPelak::num23text, &SetPelak::num11text, &SetPelak::num12text, &SetPelak::Harf}) {
                (*editor).*label = Attach<Text>(Child(panel, "Label"));
            }
            return Roots{carrier, editorObject, panel};
        });
    }

    // The editor as the player sees it: the seven digit labels (city, three-digit group
    // 21 22 23, two-digit group 11 12) and the letter.
    std::vector<std::string> Editor() const {
        return {editor->City1text->text, editor->City2text->text, editor->num21text->text, editor->num22text->text,
                editor->num23text->text, editor->num11text->text, editor->num12text->text, editor->Harf->text};
    }
    // The car's custom plate texts: front city, two-digit, letter, three-digit, then rear.
    std::vector<std::string> PlateTexts(int car) const {
        const PelakInput& p = *editor->PlakInput[static_cast<size_t>(car)];
        std::vector<std::string> texts;
        for (const auto& object : {p.FCustomCity, p.FCustomNum1, p.FCustomChar, p.FCustomNum2, p.RCustomCity,
                                   p.RCustomNum1, p.RCustomChar, p.RCustomNum2}) {
            texts.push_back(object->GetComponent<TextMesh>()->text);
        }
        return texts;
    }
    bool ShowsCustomPlate(int car) const {
        const PelakInput& p = *editor->PlakInput[static_cast<size_t>(car)];
        // Checked on each call, so a test that asks about a plate also fails when a car shows both
        // plates or neither.
        EXPECT_NE(p.DefultPelak->activeSelf(), p.CustomPelak->activeSelf()) << "exactly one plate per car";
        return p.CustomPelak->activeSelf();
    }
    // Edits the plate to 23 ب 654, city 90, from the start values.
    void EditTo654() {
        // The presses count from the start values, so the editor has to hold them when this is
        // called. The first group goes from 1, 1, 1 to 4, 5, 6 and is read backwards on the plate
        // as 654; the second goes from 1, 1 to 2, 3.
        for (int i = 0; i < 3; ++i) editor->Num21Changevalue(true);
        for (int i = 0; i < 4; ++i) editor->Num22Changevalue(true);
        for (int i = 0; i < 5; ++i) editor->Num23Changevalue(true);
        editor->Num11Changevalue(true);
        editor->Num12Changevalue(true);
        editor->Num12Changevalue(true);
        editor->City1ChangeValue(false);  // 1 wraps down to 9
        editor->SetHarf(kBe);
    }

    const std::vector<std::string> kStart = {"1", "0", "1", "1", "1", "1", "1", kNoon};
    // Label order, not plate order: the 4, 5, 6 here appear on the car as 654.
    const std::vector<std::string> kEdited = {"9", "0", "4", "5", "6", "2", "3", kBe};
    Ref<SetPelak> editor;
};

TEST_F(PlateTest, ACarWithoutASavedPlateShowsItsStockPlateAndTheStartValues) {
    SelectCar(1);
    // These two edits are never saved, so the IdUpdate after them has to bring the start values
    // back.
    editor->SetHarf(kBe);
    editor->City2ChangeValue(true);
    editor->IdUpdate();
    EXPECT_EQ(editor->CarID, 1);
    EXPECT_TRUE(editor->IsDefult);
    EXPECT_FALSE(ShowsCustomPlate(1));
    EXPECT_EQ(Editor(), kStart) << "unsaved edits are dropped";
    EXPECT_EQ(PlateTexts(1), std::vector<std::string>(8, "scene")) << "the custom plate's texts are left as they are";
}

TEST_F(PlateTest, DigitsWrapWithinTheirRanges) {
    using Press = void (SetPelak::*)(bool);
    struct Case {
        const char* name;
        Press press;
        int SetPelak::*value;
        Ref<Text> SetPelak::*label;
        int from;
        bool up;
        int to;
    };
    // The second city digit runs from 0 to 9 and the other digits from 1 to 9. Down from 1
    // therefore gives 0 for City2 but wraps to 9 for City1, and up from 9 gives 0 and 1.
    const Case cases[] = {
        {"first city digit up from 9", &SetPelak::City1ChangeValue, &SetPelak::City1value, &SetPelak::City1text, 9, true, 1},
        {"first city digit down from 1", &SetPelak::City1ChangeValue, &SetPelak::City1value, &SetPelak::City1text, 1, false, 9},
        {"second city digit up from 9", &SetPelak::City2ChangeValue, &SetPelak::City2value, &SetPelak::City2text, 9, true, 0},
        {"second city digit down from 0", &SetPelak::City2ChangeValue, &SetPelak::City2value, &SetPelak::City2text, 0, false, 9},
        {"second city digit down from 1", &SetPelak::City2ChangeValue, &SetPelak::City2value, &SetPelak::City2text, 1, false, 0},
        {"num11 up from 9", &SetPelak::Num11Changevalue, &SetPelak::num11Value, &SetPelak::num11text, 9, true, 1},
        {"num12 down from 1", &SetPelak::Num12Changevalue, &SetPelak::num12Value, &SetPelak::num12text, 1, false, 9},
        {"num21 up from 4", &SetPelak::Num21Changevalue, &SetPelak::num21Value, &SetPelak::num21text, 4, true, 5},
        {"num22 down from 2", &SetPelak::Num22Changevalue, &SetPelak::num22Value, &SetPelak::num22text, 2, false, 1},
        {"num23 up from 9", &SetPelak::Num23Changevalue, &SetPelak::num23Value, &SetPelak::num23text, 9, true, 1},
        {"num23 down from 1", &SetPelak::Num23Changevalue, &SetPelak::num23Value, &SetPelak::num23text, 1, false, 9},
    };
    // The start digit is written straight into the field, which leaves the label behind. The press
    // then has to change the value and redraw the label, and both are checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (*editor).*c.value = c.from;
        ((*editor).*c.press)(c.up);
        EXPECT_EQ((*editor).*c.value, c.to);
        EXPECT_EQ(((*editor).*c.label)->text, std::to_string(c.to));
    }
    EXPECT_FALSE(ShowsCustomPlate(0)) << "the car's plate waits for the purchase";
}

TEST_F(PlateTest, SavingComposesBothPlatesWithTheThreeDigitGroupReversedAndWritesThirteenKeys) {
    SelectCar(2);
    editor->IdUpdate();
    EditTo654();
    editor->SavePelak();
    EXPECT_FALSE(editor->IsDefult);
    EXPECT_TRUE(ShowsCustomPlate(2));
    // City digits 9 and 0 give 90, num11 and num12 give 23, and the group 4, 5, 6 is joined from
    // num23 back to num21 as 654. The rear plate repeats the same four texts.
    const std::vector<std::string> side = {"90", "23", kBe, "654"};
    std::vector<std::string> both = side;
    both.insert(both.end(), side.begin(), side.end());
    EXPECT_EQ(PlateTexts(2), both);

    struct Key {
        std::string key;
        std::string value;
    };
    const Key strings[] = {{"cityValue2", "90"}, {"num2Value2", "654"}, {"num1Value2", "23"},
                           {"CharTextValue2", kBe}, {"CharValue2", kBe}};
    for (const Key& k : strings) EXPECT_EQ(Prefs::GetString(k.key), k.value) << k.key;
    // These eight and the five strings above make the thirteen keys. The 2 at the end of each key
    // is the car; the value 2 of isDefult2 marks a custom plate, where 1 marks a return to the
    // stock one.
    const std::pair<const char*, int> ints[] = {{"isDefult2", 2},   {"City1value2", 9}, {"City2value2", 0},
                                                {"num21Value2", 4}, {"num22Value2", 5}, {"num23Value2", 6},
                                                {"num11Value2", 2}, {"num12Value2", 3}};
    for (const auto& [key, value] : ints) {
        // GetInt gives 0 for a key that was not written, so the 0 of City2value2 would pass on its
        // own. HasKey shows that it was really saved.
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
        EXPECT_EQ(Prefs::GetInt(key), value) << key;
    }

    // Saving again overwrites them all.
    editor->Num21Changevalue(false);
    editor->SetHarf(kNoon);
    editor->SavePelak();
    // Num21 went from 4 to 3 and is the last digit on the plate, so 654 becomes 653.
    EXPECT_EQ(Prefs::GetString("num2Value2"), "653");
    EXPECT_EQ(Prefs::GetInt("num21Value2"), 3);
    EXPECT_EQ(Prefs::GetString("CharValue2"), kNoon);
    EXPECT_EQ(PlateTexts(2)[7], "653");
}

TEST_F(PlateTest, ASavedPlateSurvivesAChangeOfCarAndComesBackIntoTheEditor) {
    SelectCar(2);
    editor->IdUpdate();
    EditTo654();
    editor->SavePelak();
    const auto saved = PlateTexts(2);

    SelectCar(3);
    editor->IdUpdate();
    EXPECT_EQ(Editor(), kStart);
    EXPECT_FALSE(ShowsCustomPlate(3));
    EXPECT_TRUE(ShowsCustomPlate(2)) << "the other car keeps its plate";

    // Spoils one text on the car, so that the match with the saved copy below can only come from a
    // new write.
    for (auto& text : editor->PlakInput[2]->FCustomNum2->GetComponents<TextMesh>()) text->text = "stale";
    SelectCar(2);
    editor->UpdatePelackValue();
    EXPECT_EQ(Editor(), kEdited);
    EXPECT_EQ(PlateTexts(2), saved) << "the plate is written again from the record";
    EXPECT_FALSE(editor->IsDefult);
}

TEST_F(PlateTest, ReturningToTheStockPlateIsRememberedAndResetsTheEditor) {
    SelectCar(1);
    editor->IdUpdate();
    EditTo654();
    editor->SavePelak();
    // "Carid" moved on without the editor hearing of it: the car being edited is the one.
    SelectCar(0);
    // The editor still holds car 1 from its last IdUpdate, so the flag goes to isDefult1. Car 0 is
    // selected but was not loaded, and its flag has to stay unwritten, which reads as 0.
    editor->ReturnToDefult();
    EXPECT_EQ(Prefs::GetInt("isDefult1"), 1);
    EXPECT_EQ(Prefs::GetInt("isDefult0"), 0);
    EXPECT_FALSE(ShowsCustomPlate(1));

    // Going to car 2 and back makes the editor load car 1 from the record, which shows that the
    // stock choice was saved and not just shown.
    SelectCar(1);
    editor->IdUpdate();
    SelectCar(2);
    editor->IdUpdate();
    SelectCar(1);
    editor->IdUpdate();
    EXPECT_TRUE(editor->IsDefult);
    EXPECT_FALSE(ShowsCustomPlate(1));
    EXPECT_EQ(Editor(), kStart);
    EXPECT_EQ(Prefs::GetString("num2Value1"), "654") << "the custom plate stays saved, unread";
}

TEST_F(PlateTest, HandEditedRecordsAreLoggedAndNeverReadPastThePlateList) {
    SelectCar(2);
    // The digits are read only for a car whose flag is 2, so without this line the bad values
    // below would go unnoticed.
    Prefs::SetInt("isDefult2", 2);
    // A digit outside its range falls back to its start value: 0 is too low for num22 and becomes
    // 1, and 12 is too high for City2 and becomes 0. The 7 is in range and is kept.
    Prefs::SetInt("num22Value2", 0);
    Prefs::SetInt("City2value2", 12);
    Prefs::SetInt("num21Value2", 7);
    editor->IdUpdate();
    EXPECT_EQ(LogLinesContaining("Saved plate digit \"num22Value2\" 0 is outside 1 to 9; the editor shows 1"), 1);
    EXPECT_EQ(LogLinesContaining("Saved plate digit \"City2value2\" 12 is outside 0 to 9; the editor shows 0"), 1);
    EXPECT_EQ(editor->num22Value, 1);
    EXPECT_EQ(editor->City2value, 0);
    EXPECT_EQ(editor->num21Value, 7);

    SelectCar(kCars);
    editor->IdUpdate();
    EditTo654();
    editor->SavePelak();
    // Both IdUpdate and SavePelak run for a car past the list, so the message may come more than
    // once; the test asks for at least one.
    EXPECT_GE(LogLinesContaining("SetPelak.PlakInput has no entry for car 4 (4 entries)"), 1);
    EXPECT_EQ(Prefs::GetString("num2Value4"), "654") << "a paid plate is still saved";
}

}  // namespace
}  // namespace garage_test
