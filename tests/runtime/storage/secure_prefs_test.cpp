// SecurePrefs: signed values, what counts as tampering, and the key's own troubles.
#include <sys/stat.h>

#include <limits>

#include "runtime/storage/storage.h"
#include "storage_test_support.h"

namespace {

using runtime::Storage;
using storage_test::RawDb;

// Each test works in its own folder, which holds the record and the key file. A test writes
// through one Storage, lets it go out of scope, changes a file from outside and opens a second
// Storage, so what the second one sees can only have come from disk.
class SecureRecord : public storage_test::StorageTest {
protected:
    std::filesystem::path keyFile() const { return dir.path() / Storage::kKeyFileName; }

    // A record holding the two secure values the game keeps.
    void WriteCoinsAndRecord() {
        // Nothing here calls CommitPending: the tests count on the two values being on disk once
        // this local Storage is destroyed on return.
        Storage storage(dir.path());
        storage.secure().SetInt("SSke", 1234);
        storage.secure().SetInt("HRD", 98765);
    }
};

// 64 hex digits spell 32 bytes, the same length as the key file.
constexpr char kHexKey[] = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

TEST_F(SecureRecord, SignedValuesSurviveReopenUnderTheKeyFile) {
    {
        Storage storage(dir.path());
        // The lowest int and a negative number show that sign and full width survive the round
        // trip.
        storage.secure().SetInt("SSke", std::numeric_limits<int>::min());
        storage.secure().SetInt("HRD", -5);
    }
    struct stat info {};
    ASSERT_EQ(stat(keyFile().c_str(), &info), 0);
    // The mask drops the file type bits, leaving read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);

    Storage storage(dir.path());
    EXPECT_EQ(storage.secure().GetInt("SSke"), std::numeric_limits<int>::min());
    EXPECT_EQ(storage.secure().GetInt("HRD"), -5);
    // Differs from a stored key only in case. Asking for a key that was never written must not
    // raise the flag checked next.
    EXPECT_FALSE(storage.secure().HasKey("ssKE"));
    EXPECT_FALSE(storage.secure().TamperDetected());
    EXPECT_TRUE(runtime::LogSink::Instance().Lines().empty());
}

TEST_F(SecureRecord, EditedOrMovedValuesReadAsMissingAndRaiseTheFlagOnce) {
    // The edit is run on the closed record, and victim is the key whose row it spoils. In the last
    // case the mac is a genuine one, but made for SSke, so it must fail under HRD.
    struct Case {
        const char* name;
        const char* edit;
        const char* victim;
    } cases[] = {
        {"value edited", "UPDATE secure_prefs SET value = 999999 WHERE key = 'SSke'", "SSke"},
        {"mac replaced", "UPDATE secure_prefs SET mac = zeroblob(32) WHERE key = 'SSke'", "SSke"},
        {"mac cut short", "UPDATE secure_prefs SET mac = substr(mac, 1, 16) WHERE key = 'SSke'", "SSke"},
        {"value stored as text", "UPDATE secure_prefs SET value = 'x1234' WHERE key = 'SSke'", "SSke"},
        {"copied to another key",
         "INSERT OR REPLACE INTO secure_prefs SELECT 'HRD', value, key_id, mac FROM secure_prefs WHERE key = 'SSke'",
         "HRD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the previous case's record and key file with it, so each case starts from freshly
        // signed values.
        std::filesystem::remove_all(dir.path());
        WriteCoinsAndRecord();
        RawDb(dbFile()).Exec(c.edit);
        // The sink is shared by the whole process; without this, lines from earlier cases would
        // spoil the count of one below.
        runtime::LogSink::Instance().Clear();

        Storage storage(dir.path());
        EXPECT_EQ(storage.secure().GetInt(c.victim), 0);
        EXPECT_FALSE(storage.secure().HasKey(c.victim));
        EXPECT_TRUE(storage.secure().TamperDetected());
        // GetInt and HasKey have both met the bad row by now, yet it is logged once.
        EXPECT_EQ(runtime::LogSink::Instance().Lines().size(), 1u);
        EXPECT_EQ(testing_support::LogLinesContaining(std::string("'") + c.victim + "' fails its check"), 1);
        // The other value is untouched and still believed.
        const std::string other = std::string(c.victim) == "SSke" ? "HRD" : "SSke";
        EXPECT_TRUE(storage.secure().HasKey(other));

        // The game writing the key again signs a good value.
        storage.secure().SetInt(c.victim, 10);
        storage.CommitPending();
    }
}

TEST_F(SecureRecord, LostKeyFileIsReportedAsSuchAndNotAsTampering) {
    WriteCoinsAndRecord();
    // Kept in memory so that the same key can be put back further down.
    const std::string oldKey = storage_test::ReadFile(keyFile());
    std::filesystem::remove(keyFile());
    {
        Storage storage(dir.path());
        EXPECT_EQ(storage.secure().GetInt("SSke"), 0);
        EXPECT_FALSE(storage.secure().HasKey("HRD"));
        EXPECT_FALSE(storage.secure().TamperDetected());
        // Two keys were asked for, but the loss is told in a single line that counts both rows.
        EXPECT_EQ(runtime::LogSink::Instance().Lines().size(), 1u);
        EXPECT_EQ(testing_support::LogLinesContaining("secure key missing: 2 secure values"), 1);
    }
    // The unreadable rows were kept: the old key brings them back.
    std::filesystem::remove(keyFile());
    storage_test::WriteFile(keyFile(), oldKey);
    // A file made through ofstream gets its mode from the umask, often wider than 0600.
    chmod(keyFile().c_str(), 0600);
    Storage storage(dir.path());
    EXPECT_EQ(storage.secure().GetInt("SSke"), 1234);
}

TEST_F(SecureRecord, SettingsKeyIsUsedInsteadOfAKeyFile) {
    {
        Storage storage(dir.path(), kHexKey);
        storage.secure().SetInt("SSke", 77);
    }
    // With a key passed in, none may be generated on disk.
    EXPECT_FALSE(std::filesystem::exists(keyFile()));
    {
        Storage storage(dir.path(), kHexKey);
        EXPECT_EQ(storage.secure().GetInt("SSke"), 77);
    }
    // A different key cannot read them, and that is a missing key, not tampering.
    Storage storage(dir.path(), std::string(64, 'f'));
    // 64 times 'f' is a well-formed key, so only the mismatch with the row's signing key is
    // tested.
    EXPECT_FALSE(storage.secure().HasKey("SSke"));
    EXPECT_FALSE(storage.secure().TamperDetected());
    EXPECT_EQ(testing_support::LogLinesContaining("secure key missing"), 1);
}

TEST_F(SecureRecord, LooseKeyFilePermissionsAreTightenedAndTheKeyKept) {
    WriteCoinsAndRecord();
    chmod(keyFile().c_str(), 0644);
    Storage storage(dir.path());
    // Reading the old value proves the key was kept: a newly made one could not verify it.
    EXPECT_EQ(storage.secure().GetInt("SSke"), 1234);
    EXPECT_EQ(testing_support::LogLinesContaining("restricted it to its owner"), 1);
    struct stat info {};
    ASSERT_EQ(stat(keyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SecureRecord, KeyFileOfWrongLengthIsMovedAsideAndReplaced) {
    WriteCoinsAndRecord();
    storage_test::WriteFile(keyFile(), "short");
    Storage storage(dir.path());
    // The replacement key did not sign the old rows, so they count as having lost their key, as
    // when the file is gone.
    EXPECT_FALSE(storage.secure().HasKey("SSke"));
    EXPECT_FALSE(storage.secure().TamperDetected());
    EXPECT_EQ(testing_support::LogLinesContaining("has 5 bytes instead of 32"), 1);
    EXPECT_EQ(testing_support::LogLinesContaining("secure key missing"), 1);
    EXPECT_EQ(std::filesystem::file_size(keyFile()), 32u);
}

}  // namespace
