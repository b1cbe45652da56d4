// Credits stop at the ends of the int range: a wrapped balance would go negative and the
// next coin refresh would write it as 0.
#include "flow/coin_credit.h"

#include <gtest/gtest.h>

#include <climits>

#include "garage_fixture.h"

namespace flow_test {
namespace {

TEST(CoinCredit, SumsAndProductsHoldAtTheEndsOfTheIntRange) {
    struct Case {
        int value, amount, sum;
    };
    for (const Case& c : {Case{1000, 500, 1500}, Case{INT_MAX - 10, 10, INT_MAX}, Case{INT_MAX, 500, INT_MAX},
                          Case{INT_MAX - 5, 500, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX}, Case{-20, 500, 480},
                          Case{INT_MIN, -1, INT_MIN}, Case{INT_MIN, INT_MAX, -1}}) {
        EXPECT_EQ(saved_record::SaturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
    }
    EXPECT_EQ(saved_record::SaturatingMultiply(17, 5), 85);
    EXPECT_EQ(saved_record::SaturatingMultiply(INT_MAX / 5 + 1, 5), INT_MAX);
    EXPECT_EQ(saved_record::SaturatingMultiply(INT_MIN / 5 - 1, 5), INT_MIN);
}

TEST(CoinCredit, CreditReadsAddsAndWritesTheSavedBalance) {
    TempFolder folder;
    runtime::Storage storage{folder.path()};
    storage.Install();
    SecurePrefs::SetInt("SSke", INT_MAX - 100);
    const saved_record::Credited credit = saved_record::CreditCoins(500);
    EXPECT_EQ(credit.before, INT_MAX - 100);
    EXPECT_EQ(credit.after, INT_MAX);
    EXPECT_EQ(SecurePrefs::GetInt("SSke"), INT_MAX);
}

}  // namespace
}  // namespace flow_test
