// Key composition: prefix, then plain decimal digits with no separator.
#include "flow/saved_record.h"

#include <gtest/gtest.h>

namespace {

TEST(SavedRecord, KeysArePrefixThenPlainDigits) {
    struct Case {
        // Holds the composed key itself, since the functions build it from numbers.
        std::string key;
        const char* expected;
    };
    const Case cases[] = {
        {saved_record::CarOwned(12), "lock12"},
        {saved_record::CarOwned(0), "lock0"},
        {saved_record::LevelUnlocked(3), "Levell3"},
        {saved_record::RimsOwned(3, 12), "Rims_ID_Buyed312"},
        {saved_record::SpoilerOwned(0, 0), "Spoiler_ID_Buyed00"},
        {saved_record::CurrentDamage(31), "CurrentDamage31"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

// With no separator, "11" + "2" and "1" + "12" both end in 112. The test pins this down: adding a
// separator would rename the keys, and records already saved under the old names would no longer
// be found.
TEST(SavedRecord, CarElevenItemTwoAndCarOneItemTwelveShareOneKey) {
    EXPECT_EQ(saved_record::RimsOwned(11, 2), "Rims_ID_Buyed112");
    EXPECT_EQ(saved_record::RimsOwned(11, 2), saved_record::RimsOwned(1, 12));
    EXPECT_EQ(saved_record::ColorTextureOwned(11, 2), saved_record::ColorTextureOwned(1, 12));
}

}  // namespace
