// The coin history on the profile panel: the newest ledger lines first, each with its
// label, change and balance, refused charges marked, and a note while nothing has moved.
#include "flow/coin_history.h"

#include <gtest/gtest.h>

#include "garage_fixture.h"
#include "platform/secure_prefs.h"

namespace flow_test {
namespace {

class CoinHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        storage.Install();
        object = std::make_shared<GameObject>("CoinHistory");
        // Inactive until Shown() opens it, so whatever a test writes to the ledger beforehand is
        // already there when the panel appears.
        object->SetActive(false);
        history = Attach<CoinHistory>(object);
        for (int i = 0; i < 3; ++i) history->Lines.push_back(Attach<Text>(Child(object, "Line" + std::to_string(i))));
        // Operations and Labels pair up by index: BuyCar, at 1, shows as CAR. A source missing
        // from Operations gets OtherLabel instead.
        history->Operations = {"AdCoin", "BuyCar", "SportiBuy"};
        history->Labels = {"AD", "CAR", "TUNE"};
        history->OtherLabel = "OTHER";
        history->RefusedLabel = "NO";
        history->EmptyText = "NOTHING YET";
        engine.ActivateScene(Scene{"Garage", 2}, {object});
    }
    std::vector<std::string> Shown() {
        object->SetActive(true);  // the panel opens
        std::vector<std::string> shown;
        for (const auto& line : history->Lines) shown.push_back(line->text);
        return shown;
    }

    runtime::Engine engine;
    TempFolder folder;
    runtime::Storage storage{folder.path()};
    std::shared_ptr<GameObject> object;
    Ref<CoinHistory> history;
};

TEST_F(CoinHistoryTest, AnEmptyLedgerSaysSo) {
    EXPECT_EQ(Shown(), (std::vector<std::string>{"NOTHING YET", "", ""}));
}

// Four entries go to three lines, so the oldest, the +500 of AdCoin, drops off. Each block ends
// its LedgerSource before the next one starts.
TEST_F(CoinHistoryTest, TheNewestLinesComeFirstWithLabelChangeAndBalance) {
    {
        LedgerSource source("AdCoin");
        SecurePrefs::SetInt("SSke", 500);
    }
    {
        LedgerSource source("BuyCar", "car 4");
        // The figures are the balance before and the one the charge would have left: -1000 - 500
        // gives the -1500 shown in brackets. The saved 500 stays, which is why the next entry
        // reads 200 - 500 = -300.
        CoinLedger::Refused("SSke", 500, -1000);
    }
    {
        LedgerSource source("SportiBuy", "Rims_ID0 = 3");
        SecurePrefs::SetInt("SSke", 200);
    }
    {
        LedgerSource source("script");
        SecurePrefs::SetInt("SSke", 260);
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"260   +60  OTHER", "200   -300  TUNE", "(-1500)  NO CAR"}));
}

}  // namespace
}  // namespace flow_test
