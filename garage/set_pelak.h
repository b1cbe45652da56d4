#pragma once
// The licence-plate editor of the garage: an Iranian plate of a two-digit group, a letter, a
// three-digit group and a two-digit city code, composed here and shown on the selected car's
// front and rear custom plates once the shop has sold it, or the car's stock plate.
#include <string>
#include <vector>

#include "flow/garage_menu_companions.h"
#include "garage/pelak_input.h"
#include "platform/engine.h"

class SetPelak : public Behaviour, public PlateRefresh {
public:
    std::vector<Ref<PelakInput>> PlakInput;  // per car
    int CarID = 0;                           // copied from "Carid"
    bool IsDefult = true;                    // the car shows its stock plate
    Ref<Text> City1text, City2text;
    Ref<Text> num21text, num22text, num23text;
    Ref<Text> num11text, num12text;
    // Each digit wraps within its range: 1 to 9, the second city digit 0 to 9.
    int City1value = 1;
    int City2value = 0;
    int num21Value = 1, num22Value = 1, num23Value = 1;
    int num11Value = 1, num12Value = 1;
    Ref<Text> Harf;  // the letter; its text is the letter itself

    // After a change of car: reloads the selected car's plate.
    void IdUpdate() override;
    // The shop's refresh: reloads the selected car's plate.
    void UpdatePelackValue();
    // Loads the saved plate into the editor and onto the car, or the start values and the
    // stock plate; unsaved edits are dropped.
    void CheckPelakValues();
    void City1ChangeValue(bool IsUp);
    void City2ChangeValue(bool IsUp);
    void Num11Changevalue(bool IsUp);
    void Num12Changevalue(bool IsUp);
    void Num21Changevalue(bool IsUp);
    void Num22Changevalue(bool IsUp);
    void Num23Changevalue(bool IsUp);
    void SetHarf(std::string Str);
    // Puts the edited plate on the car and saves it; the shop calls it once paid.
    void SavePelak();
    // Back to the stock plate, free; the custom plate's keys stay but are not read.
    void ReturnToDefult();
    void CheckDefultPelak();

    static void Describe(TypeBuilder<SetPelak>& t);

    // The composed plate parts as the car shows them.
    std::string CityText() const;
    std::string ThreeDigitText() const;  // reversed: num23, num22, num21
    std::string TwoDigitText() const;

private:
    void ShowDigits();
    void LoadDigits(int car);
    // The car's plate objects, or nullptr with a log line.
    PelakInput* Plate() const;
    void ShowOnPlate(PelakInput& plate, const std::string& city, const std::string& threeDigits,
                     const std::string& twoDigits, const std::string& letter);
};
