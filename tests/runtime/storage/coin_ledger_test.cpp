// The coin ledger: a line for every change of a secure value, committed with it, named
// by its source, and lines that keep the sum of a key equal to its value when the value
// moved some other way.
#include <numeric>

#include "platform/coin_ledger.h"
#include "platform/secure_prefs.h"
#include "runtime/storage/storage.h"
#include "storage_test_support.h"

namespace {

using runtime::Storage;
using storage_test::RawDb;

class Ledger : public storage_test::StorageTest {
protected:
    static long long Sum(const std::vector<LedgerLine>& lines, const std::string& key) {
        long long sum = 0;
        for (const auto& line : lines) {
            if (line.key == key && line.status != "refused") sum += static_cast<long long>(line.newValue) - line.oldValue;
        }
        return sum;
    }
};

TEST_F(Ledger, EachChangeIsALineInTheSameCommitWithItsSourceAndClock) {
    {
        Storage storage(dir.path());
        storage.Install();
        long long frame = 7;
        storage.ledger().SetClock([&frame] { return std::pair{frame / 60.0, frame}; });
        {
            LedgerSource source("AdCoin", "reward advert");
            SecurePrefs::SetInt("SSke", 500);
            // Writing the value already held is no change and no line.
            SecurePrefs::SetInt("SSke", 500);
        }
        frame = 9;
        {
            LedgerSource outer("BuyCar", "car 3");
            LedgerSource inner("SportiBuy", "Rims_ID3 = 12");
            SecurePrefs::SetInt("SSke", 200);
        }
        SecurePrefs::SetInt("HRD", 4100);
        storage.Save();
        // The lines are in the file once the values are, before the record closes.
        RawDb raw(dbFile());
        EXPECT_EQ(raw.Text("SELECT count(*) FROM coin_ledger"), "3");
        EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "0") << "the ledger is a table of its own";
    }
    Storage storage(dir.path());
    const auto& lines = storage.ledger().lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].operation, "AdCoin");
    EXPECT_EQ(lines[0].item, "reward advert");
    EXPECT_EQ(lines[0].frame, 7);
    EXPECT_EQ(lines[0].oldValue, 0);
    EXPECT_EQ(lines[0].newValue, 500);
    EXPECT_EQ(lines[1].operation, "SportiBuy") << "the innermost source names the change";
    EXPECT_EQ(lines[1].frame, 9);
    EXPECT_EQ(lines[2].key, "HRD");
    EXPECT_EQ(lines[2].operation, "unnamed");
    EXPECT_EQ(lines[2].status, "ok");
    EXPECT_EQ(storage.ledger().session(), 2) << "the second opening of the record";
    EXPECT_EQ(Sum(lines, "SSke"), storage.secure().GetInt("SSke"));
    EXPECT_EQ(Sum(lines, "HRD"), storage.secure().GetInt("HRD"));
}

TEST_F(Ledger, RefusedChargesAreLinesThatChangeNothing) {
    Storage storage(dir.path());
    storage.Install();
    SecurePrefs::SetInt("SSke", 100);
    {
        LedgerSource source("BuyCar", "car 5");
        CoinLedger::Refused("SSke", 100, 100 - 1500);
    }
    const auto last = CoinLedger::Last(1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].status, "refused");
    EXPECT_EQ(last[0].newValue, -1400);
    EXPECT_EQ(storage.secure().GetInt("SSke"), 100);
    EXPECT_EQ(Sum(storage.ledger().lines(), "SSke"), 100);
}

// A value that moved without the game (an older record, an edit that still verifies, a
// failed check) gets one line when the record opens, and only once.
TEST_F(Ledger, ValuesThatMovedOutsideTheGameGetOneLineAtOpen) {
    {
        Storage storage(dir.path());
        storage.secure().SetInt("SSke", 900);
        storage.secure().SetInt("HRD", 50);
    }
    {
        // As a record made before the ledger: the values are there, the lines are not.
        RawDb raw(dbFile());
        raw.Exec("DELETE FROM coin_ledger");
    }
    {
        Storage storage(dir.path());
        const auto& lines = storage.ledger().lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].key, "SSke");
        EXPECT_EQ(lines[1].status, "outside");
        EXPECT_EQ(lines[1].item, "before the ledger");
        EXPECT_EQ(Sum(lines, "SSke"), 900);
    }
    {
        RawDb raw(dbFile());
        raw.Exec("UPDATE secure_prefs SET value = 999999 WHERE key = 'SSke'");
    }
    Storage storage(dir.path());
    const auto& lines = storage.ledger().lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].status, "tampered");
    EXPECT_EQ(lines[2].item, "stored 999999");
    EXPECT_EQ(lines[2].oldValue, 900);
    EXPECT_EQ(lines[2].newValue, 0);
    EXPECT_EQ(Sum(lines, "SSke"), storage.secure().GetInt("SSke"));
}

TEST_F(Ledger, AFreshFileAfterDamageGetsEveryLineAgain) {
    Storage storage(dir.path());
    storage.Install();
    SecurePrefs::SetInt("SSke", 10);
    storage.Save();
    RawDb raw(dbFile());
    // What a move to a fresh file leaves: an empty table, and every line queued again.
    raw.Exec("DELETE FROM coin_ledger");
    storage.ledger().QueueEverything();
    SecurePrefs::SetInt("SSke", 20);
    storage.Save();
    EXPECT_EQ(raw.Text("SELECT group_concat(new) FROM coin_ledger ORDER BY id"), "10,20");
}

}  // namespace
