// The coin display: refresh, negative balances, and the counting credit.
#include "flow/coin_manager.h"

#include <gtest/gtest.h>

#include "flow/saved_record.h"
#include "garage_fixture.h"

namespace flow_test {
namespace {

class CoinManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        storage.Install();
    }
    void Open() {
        auto object = std::make_shared<GameObject>("Coins");
        coins = Attach<CoinManager>(object);
        label = Attach<Text>(Child(object, "CoinText"));
        coins->CoinText = label;
        sound = Attach<AudioSource>(Child(object, "Reward"));
        sound->playOnAwake = false;
        sound->clip = std::make_shared<AudioClip>();
        sound->clip->length = 2.0f;
        coins->RiwardCoinSound = sound;
        engine.ActivateScene(Scene{"Garage", 2}, {object});
        engine.Frame(1.0 / 60.0);
    }
    // Each label text as it changes, until it has stayed put for a while.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown{label->text};
        for (int quiet = 0; quiet < 10;) {
            engine.Frame(1.0 / 60.0);
            if (label->text == shown.back()) {
                ++quiet;
            } else {
                shown.push_back(label->text);
                quiet = 0;
            }
        }
        return shown;
    }

    runtime::Engine engine;
    TempFolder folder;
    runtime::Storage storage{folder.path()};
    Ref<CoinManager> coins;
    Ref<Text> label;
    Ref<AudioSource> sound;
};

TEST_F(CoinManagerTest, NegativeBalanceIsShownOnceAndStoredAsZero) {
    SecurePrefs::SetInt(saved_record::kCoins, -20);
    Open();
    EXPECT_EQ(label->text, "-20");
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 0);
    coins->UpdateCoin();
    EXPECT_EQ(label->text, "0");
}

TEST_F(CoinManagerTest, CreditIsStoredAtOnceAndCountsUpInStepsOfFifteen) {
    SecurePrefs::SetInt(saved_record::kCoins, 1000);
    Open();
    coins->AdCoin(500);
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 1500);
    EXPECT_TRUE(sound->isPlaying());
    std::vector<std::string> expected;
    for (int shown = 1015; shown <= 1495; shown += 15) expected.push_back(std::to_string(shown));
    expected.push_back("1500");
    EXPECT_EQ(Shown(), expected);
}

TEST_F(CoinManagerTest, APurchaseDuringTheCountUpLeavesTheNewBalanceShown) {
    // The count-up of a credit would otherwise run on to the balance before the purchase.
    SecurePrefs::SetInt(saved_record::kCoins, 1500);
    Open();
    coins->AdCoin(500);
    engine.Frame(1.0 / 60.0);
    SecurePrefs::SetInt(saved_record::kCoins, 500);
    coins->UpdateCoin();
    EXPECT_EQ(Shown(), std::vector<std::string>{"500"});
}

TEST_F(CoinManagerTest, CreditAtTheIntMaximumKeepsEveryCoin) {
    // Wrapped, 2147483647 + 500 would be negative and the next refresh would store 0.
    for (int before : {2147483647, 2147483647 - 200}) {
        SecurePrefs::SetInt(saved_record::kCoins, before);
        Open();
        coins->AdCoin(500);
        EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 2147483647);
        // Counted in floats, the figure rounds past the int maximum: it must still show as it.
        for (int frame = 0; frame < 180; ++frame) {
            engine.Frame(1.0 / 60.0);
            EXPECT_EQ(label->text.substr(0, 4), "2147");
        }
        EXPECT_EQ(label->text, "2147483647");
        coins->UpdateCoin();
        EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 2147483647);
    }
}

TEST_F(CoinManagerTest, SmallCreditCountsInFractionsAndAPauseDoesNotStopIt) {
    SecurePrefs::SetInt(saved_record::kCoins, 40);
    Open();
    Time::set_timeScale(0.0f);
    coins->AdCoin(10);
    // Steps of 0.75 coins over 14 ticks, shown truncated; the 14th is held at the target.
    const std::vector<std::string> expected{"40", "41", "42", "43", "43", "44", "45",
                                            "46", "46", "47", "48", "49", "49", "50"};
    std::vector<std::string> ticks{label->text};  // the first tick runs at once
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame(1.0 / 60.0);
        if (frame % 2 == 1) ticks.push_back(label->text);  // a 0.02 s real-time wait spans two frames
    }
    ticks.resize(expected.size());
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(label->text, "50");
    Time::set_timeScale(1.0f);
}

TEST_F(CoinManagerTest, CreditOfNothingShowsTheBalance) {
    SecurePrefs::SetInt(saved_record::kCoins, 7);
    Open();
    label->text = "?";
    coins->AdCoin(0);
    EXPECT_EQ(label->text, "7");
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kCoins), 7);
}

}  // namespace
}  // namespace flow_test
