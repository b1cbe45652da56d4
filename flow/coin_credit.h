#pragma once
// Credits to the coin balance and the other saved counters. A balance near the int maximum
// that wrapped would turn negative, and the next coin refresh writes a negative balance as
// 0: every coin lost. So a credit stops at the end of the int range instead.
#include <string_view>

namespace saved_record {

// value + amount, or the int maximum (minimum) where the sum would pass it.
int SaturatingAdd(int value, int amount);
// value × factor, held to the int range in the same way.
int SaturatingMultiply(int value, int factor);

// The balance before and after one credit of the SecurePrefs integer under `key`.
struct Credited {
    int before;
    int after;
};
// Reads the SecurePrefs integer, adds `amount` without wrapping and writes the sum back.
Credited CreditSecure(std::string_view key, int amount);
// CreditSecure on the coin balance "SSke": every coin the game pays out goes through here.
Credited CreditCoins(int amount);

}  // namespace saved_record
