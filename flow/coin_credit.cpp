/*
 * Adds to saved integer balances with the arithmetic done in 64 bits and held to the int range,
 * and reports the balance on both sides of the change.
 */
#include "flow/coin_credit.h"

#include <limits>
#include <string>

#include "flow/saved_record.h"
#include "platform/secure_prefs.h"

namespace saved_record {

namespace {
int Clamped(long long wide) {
    if (wide > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (wide < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(wide);
}
}  // namespace

// Widening comes first because an int sum could overflow before it was checked: 2147483600 + 100
// becomes 2147483700 and is held to 2147483647.
int SaturatingAdd(int value, int amount) { return Clamped(static_cast<long long>(value) + amount); }

int SaturatingMultiply(int value, int factor) { return Clamped(static_cast<long long>(value) * factor); }

Credited CreditSecure(std::string_view key, int amount) {
    const std::string name(key);
    const int before = SecurePrefs::GetInt(name);
    const int after = SaturatingAdd(before, amount);
    SecurePrefs::SetInt(name, after);
    // At the limit the difference between the two can be smaller than the amount asked for, so
    // callers should show these figures.
    return {before, after};
}

Credited CreditCoins(int amount) { return CreditSecure(kCoins, amount); }

}  // namespace saved_record
