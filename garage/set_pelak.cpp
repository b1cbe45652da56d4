/*
 * Moves a plate's seven digits and letter between the editor, the saved record and the car's plate
 * objects. Loading runs through CheckPelakValues, which sets start values, lays a saved custom
 * plate over them, then refreshes the labels and the visible plate. The change operations and
 * SetHarf touch the editor alone, until SavePelak composes the texts, shows them on the car and
 * stores them. CarID is shared by these steps and must be current before Plate is called, because
 * Plate looks up that car's objects.
 */
#include "garage/set_pelak.h"

#include "flow/saved_record.h"
#include "garage/list_entry.h"

namespace {
constexpr int kTopDigit = 9;
// The letter the editor starts from: Arabic letter noon.
constexpr const char* kStartLetter = "ن";

// A digit's value, label, bottom of its range and saved key. The bottom is also the
// value the editor starts from.
struct Digit {
    // Pointers to members let one table serve the wrapping, label, load and save loops; a new
    // digit needs a row here, not new code in each loop.
    int SetPelak::*value;
    Ref<Text> SetPelak::*label;
    int bottom;
    std::string (*key)(int car);
};

// In the order their keys are written.
const Digit kDigits[] = {
    {&SetPelak::City1value, &SetPelak::City1text, 1, saved_record::PlateCity1Digit},
    {&SetPelak::City2value, &SetPelak::City2text, 0, saved_record::PlateCity2Digit},
    {&SetPelak::num21Value, &SetPelak::num21text, 1, saved_record::PlateDigit21},
    {&SetPelak::num22Value, &SetPelak::num22text, 1, saved_record::PlateDigit22},
    {&SetPelak::num23Value, &SetPelak::num23text, 1, saved_record::PlateDigit23},
    {&SetPelak::num11Value, &SetPelak::num11text, 1, saved_record::PlateDigit11},
    {&SetPelak::num12Value, &SetPelak::num12text, 1, saved_record::PlateDigit12},
};
// Positions in kDigits, so both must keep the same order. Moving a row there alone would make a
// button change another digit.
enum DigitIndex { kCity1, kCity2, kNum21, kNum22, kNum23, kNum11, kNum12 };

void Change(SetPelak& editor, const Digit& digit, bool up) {
    int& value = editor.*digit.value;
    // With a bottom of 1, 9 goes up to 1 and 1 goes down to 9. The second city digit has a bottom
    // of 0, so there 9 goes up to 0 and 0 goes down to 9.
    if (up) value = value < kTopDigit ? value + 1 : digit.bottom;
    else value = value > digit.bottom ? value - 1 : kTopDigit;
    (editor.*digit.label)->text = std::to_string(value);
}

void ShowText(const Ref<GameObject>& object, const char* field, const std::string& text) {
    // An empty object and an object without a text mesh end in the same log line, and the caller
    // carries on with the other parts of the plate.
    const auto mesh = object ? object->GetComponent<TextMesh>() : Ref<TextMesh>();
    if (mesh) mesh->text = text;
    else Debug::LogError(std::string("PelakInput.") + field + " has no object with a 3D text mesh");
}
}  // namespace

void SetPelak::IdUpdate() {
    CarID = Prefs::GetInt(saved_record::kSelectedCar);
    CheckPelakValues();
}

void SetPelak::UpdatePelackValue() { CheckPelakValues(); }

void SetPelak::CheckPelakValues() {
    // Start values go in first so that nothing of the previously edited car remains, and so that a
    // digit LoadDigits rejects is already at its bottom.
    for (const Digit& digit : kDigits) this->*digit.value = digit.bottom;
    Harf->text = kStartLetter;
    // Must come before the keys and Plate below, which both depend on the car number.
    CarID = Prefs::GetInt(saved_record::kSelectedCar);
    // Any mark other than kYes means the stock plate.
    if (Prefs::GetInt(saved_record::PlateCustom(CarID)) == saved_record::kYes) {
        IsDefult = false;
        if (PelakInput* plate = Plate()) {
            // The car gets the texts as they were saved, not texts rebuilt from the digits. A
            // saved digit that is out of range therefore alters the editor but not the plate on
            // the car.
            ShowOnPlate(*plate, Prefs::GetString(saved_record::PlateCityText(CarID)),
                        Prefs::GetString(saved_record::PlateThreeDigitText(CarID)),
                        Prefs::GetString(saved_record::PlateTwoDigitText(CarID)),
                        Prefs::GetString(saved_record::PlateLetterShown(CarID)));
        }
        LoadDigits(CarID);
        Harf->text = Prefs::GetString(saved_record::PlateLetterEditor(CarID));
    } else {
        // The custom plate's texts stay as they are; only its objects are hidden.
        IsDefult = true;
    }
    ShowDigits();
    // Runs after both branches because it picks the visible plate from IsDefult.
    CheckDefultPelak();
}

void SetPelak::City1ChangeValue(bool IsUp) { Change(*this, kDigits[kCity1], IsUp); }
void SetPelak::City2ChangeValue(bool IsUp) { Change(*this, kDigits[kCity2], IsUp); }
void SetPelak::Num11Changevalue(bool IsUp) { Change(*this, kDigits[kNum11], IsUp); }
void SetPelak::Num12Changevalue(bool IsUp) { Change(*this, kDigits[kNum12], IsUp); }
void SetPelak::Num21Changevalue(bool IsUp) { Change(*this, kDigits[kNum21], IsUp); }
void SetPelak::Num22Changevalue(bool IsUp) { Change(*this, kDigits[kNum22], IsUp); }
void SetPelak::Num23Changevalue(bool IsUp) { Change(*this, kDigits[kNum23], IsUp); }

void SetPelak::SetHarf(std::string Str) { Harf->text = Str; }

void SetPelak::SavePelak() {
    CarID = Prefs::GetInt(saved_record::kSelectedCar);
    // The flag has to change before the call below, which reads it to swap the stock plate for the
    // custom one.
    IsDefult = false;
    CheckDefultPelak();
    const std::string city = CityText();
    const std::string threeDigits = ThreeDigitText();
    const std::string twoDigits = TwoDigitText();
    const std::string letter = Harf->text;
    if (PelakInput* plate = Plate()) ShowOnPlate(*plate, city, threeDigits, twoDigits, letter);
    // Saved even without plate objects: the player has paid for this plate.
    Prefs::SetString(saved_record::PlateCityText(CarID), city);
    Prefs::SetString(saved_record::PlateThreeDigitText(CarID), threeDigits);
    Prefs::SetString(saved_record::PlateTwoDigitText(CarID), twoDigits);
    Prefs::SetString(saved_record::PlateLetterShown(CarID), letter);
    Prefs::SetInt(saved_record::PlateCustom(CarID), saved_record::kYes);
    // The digits are saved one by one beside the composed texts, because the editor loads each
    // digit from its own key and does not split the texts again.
    for (const Digit& digit : kDigits) Prefs::SetInt(digit.key(CarID), this->*digit.value);
    Prefs::SetString(saved_record::PlateLetterEditor(CarID), letter);
}

void SetPelak::ReturnToDefult() {
    // The car being edited, not a re-read of "Carid".
    Prefs::SetInt(saved_record::PlateCustom(CarID), saved_record::kPlateBackToStock);
    IsDefult = true;
    CheckDefultPelak();
    // The mark has to be written before this reload, which decides by it whether the custom plate
    // is loaded again. The reload also resets the editor, so unsaved edits are lost.
    CheckPelakValues();
}

// Shows one of the two plates and hides the other according to IsDefult. A car without plate
// objects is skipped, but the flag keeps its value.
void SetPelak::CheckDefultPelak() {
    PelakInput* plate = Plate();
    if (plate == nullptr) return;
    plate->DefultPelak->SetActive(IsDefult);
    plate->CustomPelak->SetActive(!IsDefult);
}

// The first city digit leads: values 2 and 0 give "20". The digits are joined as text, not added.
std::string SetPelak::CityText() const { return std::to_string(City1value) + std::to_string(City2value); }

std::string SetPelak::ThreeDigitText() const {
    // Values num21 = 1, num22 = 2 and num23 = 3 give "321".
    return std::to_string(num23Value) + std::to_string(num22Value) + std::to_string(num21Value);
}

std::string SetPelak::TwoDigitText() const { return std::to_string(num11Value) + std::to_string(num12Value); }

void SetPelak::ShowDigits() {
    for (const Digit& digit : kDigits) (this->*digit.label)->text = std::to_string(this->*digit.value);
}

// A hand-edited digit outside its range would never wrap back in; it starts over instead.
void SetPelak::LoadDigits(int car) {
    for (const Digit& digit : kDigits) {
        const std::string key = digit.key(car);
        const int saved = Prefs::GetInt(key);
        // A saved 0 is accepted for the second city digit but rejected for the other six, whose
        // range starts at 1. A rejected digit keeps the start value that CheckPelakValues gave it,
        // and the saved key is not corrected here.
        if (saved >= digit.bottom && saved <= kTopDigit) {
            this->*digit.value = saved;
            continue;
        }
        Debug::LogWarning("Saved plate digit \"" + key + "\" " + std::to_string(saved) + " is outside " +
                          std::to_string(digit.bottom) + " to 9; the editor shows " + std::to_string(digit.bottom));
    }
}

PelakInput* SetPelak::Plate() const {
    const auto* entry = garage::ListEntry(PlakInput, CarID, "SetPelak.PlakInput", "car");
    if (entry == nullptr) return nullptr;
    // The index may be in the list while its entry is empty. That case is logged here and get()
    // then returns nullptr, so callers need a single test for both kinds of miss.
    if (!*entry) Debug::LogError("SetPelak.PlakInput has no plate for car " + std::to_string(CarID));
    return entry->get();
}

void SetPelak::ShowOnPlate(PelakInput& plate, const std::string& city, const std::string& threeDigits,
                           const std::string& twoDigits, const std::string& letter) {
    // Each text goes to a front and a rear mesh. The three-digit group belongs to the Num2 pair
    // and the two-digit group to the Num1 pair, in line with the num2x and num1x digits.
    ShowText(plate.FCustomCity, "FCustomCity", city);
    ShowText(plate.RCustomCity, "RCustomCity", city);
    ShowText(plate.FCustomNum2, "FCustomNum2", threeDigits);
    ShowText(plate.RCustomNum2, "RCustomNum2", threeDigits);
    ShowText(plate.FCustomNum1, "FCustomNum1", twoDigits);
    ShowText(plate.RCustomNum1, "RCustomNum1", twoDigits);
    ShowText(plate.FCustomChar, "FCustomChar", letter);
    ShowText(plate.RCustomChar, "RCustomChar", letter);
}

void SetPelak::Describe(TypeBuilder<SetPelak>& t) {
    t.Field("PlakInput", &SetPelak::PlakInput).Covers("car");
    t.Field("CarID", &SetPelak::CarID);
    t.Field("IsDefult", &SetPelak::IsDefult);
    t.Field("City1text", &SetPelak::City1text);
    t.Field("City2text", &SetPelak::City2text);
    t.Field("num21text", &SetPelak::num21text);
    t.Field("num22text", &SetPelak::num22text);
    t.Field("num23text", &SetPelak::num23text);
    t.Field("num11text", &SetPelak::num11text);
    t.Field("num12text", &SetPelak::num12text);
    t.Field("City1value", &SetPelak::City1value);
    t.Field("City2value", &SetPelak::City2value);
    t.Field("num21Value", &SetPelak::num21Value);
    t.Field("num22Value", &SetPelak::num22Value);
    t.Field("num23Value", &SetPelak::num23Value);
    t.Field("num11Value", &SetPelak::num11Value);
    t.Field("num12Value", &SetPelak::num12Value);
    t.Field("Harf", &SetPelak::Harf);
    t.Op("IdUpdate", &SetPelak::IdUpdate);
    t.Op("UpdatePelackValue", &SetPelak::UpdatePelackValue);
    t.Op("CheckPelakValues", &SetPelak::CheckPelakValues);
    t.Op("City1ChangeValue", &SetPelak::City1ChangeValue);
    t.Op("City2ChangeValue", &SetPelak::City2ChangeValue);
    t.Op("Num11Changevalue", &SetPelak::Num11Changevalue);
    t.Op("Num12Changevalue", &SetPelak::Num12Changevalue);
    t.Op("Num21Changevalue", &SetPelak::Num21Changevalue);
    t.Op("Num22Changevalue", &SetPelak::Num22Changevalue);
    t.Op("Num23Changevalue", &SetPelak::Num23Changevalue);
    t.Op("SetHarf", &SetPelak::SetHarf);
    t.Op("SavePelak", &SetPelak::SavePelak);
    t.Op("ReturnToDefult", &SetPelak::ReturnToDefult);
    t.Op("CheckDefultPelak", &SetPelak::CheckDefultPelak);
}
