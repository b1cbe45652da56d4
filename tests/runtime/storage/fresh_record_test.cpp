// What a first start on a new device costs the disk: a record that holds nothing yet has
// nothing to protect, so setting it up syncs nothing but the new key file.
#include <dlfcn.h>

#include <atomic>

#include "platform/engine/prefs.h"
#include "runtime/storage/storage.h"
#include "storage_test_support.h"

namespace {

// Every fsync and fdatasync of this test program, SQLite's included (it calls them through
// the dynamic linker, and the program's definitions come first).
std::atomic<int> syncs{0};

template <class Fn>
Fn Real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    ++syncs;
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    ++syncs;
    return real(fd);
}

namespace {

using runtime::Storage;
using storage_test::RawDb;

class FreshRecord : public storage_test::StorageTest {};

constexpr const char* kSecureKeyHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

TEST_F(FreshRecord, OpensAndClosesWithoutASyncButTheNewKeyFiles) {
    struct Case {
        const char* name;
        std::string keyHex;
        int syncsAtOpen;  // the new key file's own
    };
    for (const Case& c : {Case{"key file", "", 1}, Case{"secure_key setting", kSecureKeyHex, 0}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        runtime::LogSink::Instance().Clear();
        syncs = 0;
        {
            Storage storage(dir.path(), c.keyHex);
            EXPECT_TRUE(storage.database().persistent());
            EXPECT_EQ(syncs.load(), c.syncsAtOpen) << "opening a fresh record";
            storage.OnPauseOrQuit();
        }
        EXPECT_EQ(syncs.load(), c.syncsAtOpen) << "a pause and a close with nothing written";
        EXPECT_TRUE(runtime::LogSink::Instance().Lines().empty());
        EXPECT_EQ(RawDb(dbFile()).Text("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                                       "WHERE type = 'table' ORDER BY name)"),
                  "coin_ledger prefs secure_prefs");
    }
}

TEST_F(FreshRecord, ItsFirstValuesAreWrittenAndSyncedAtThePause) {
    syncs = 0;
    {
        Storage storage(dir.path(), kSecureKeyHex);
        storage.Install();
        Prefs::SetInt("Carid", 4);
        storage.CommitPending();
        storage.OnPauseOrQuit();
        EXPECT_GT(syncs.load(), 0) << "the pause makes the first values durable";
    }
    RawDb other(dbFile());
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'Carid'"), "4");
    EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(other.Text("PRAGMA integrity_check"), "ok");
}

}  // namespace
