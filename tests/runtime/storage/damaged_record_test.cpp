// A save file the game cannot use is moved aside, kept, and replaced by a fresh record.
#include <random>
#include <regex>

#include "runtime/storage/storage.h"
#include "storage_test_support.h"

namespace {

using runtime::Storage;
using storage_test::RawDb;

// Puts unusable bytes, a foreign table layout, a folder or failing triggers where the record's
// file belongs, then checks what becomes of the old file and of the record that takes its place.
// The evidence comes from the file system, the shared LogSink and a second connection through
// RawDb. LogSink gathers lines from one Storage after another, so the looping tests that count
// lines clear it before the open they judge. Where a test reopens the record, the first Storage is
// closed by its scope, so the values read back come from the file.
class DamagedRecord : public storage_test::StorageTest {};

// The fixed seed gives the same bytes on each run, so a failing case can be repeated.
std::string RandomBytes(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// The name the single log line gives for the moved file.
std::filesystem::path MovedName() {
    // Group 1 is the whole path. It stops at the first white space, so a test folder with a space
    // in its name would give no match. The optional last number allows for a second file with the
    // same digits.
    static const std::regex moved("moved it to (\\S+prefs\\.db\\.damaged-\\d{8}-\\d{6}(-\\d+)?) ");
    std::filesystem::path found;
    int lines = 0;
    for (const auto& line : runtime::LogSink::Instance().Lines()) {
        std::smatch match;
        if (std::regex_search(line.text, match, moved)) {
            found = match[1].str();
            ++lines;
        }
    }
    // An EXPECT, because a gtest ASSERT cannot be used in a function that returns a value. With no
    // matching line the path stays empty, and the caller's exists check then stops the test.
    EXPECT_EQ(lines, 1);
    return found;
}

TEST_F(DamagedRecord, UnreadableFileIsMovedAsideAndAFreshRecordStarts) {
    // A healthy record whose table pages are then overwritten: the header is still
    // fine, so only the check at open can tell.
    auto damagedPages = [this] {
        {
            // 300 values of 100 bytes make at least 30,000 bytes, so the record reaches well past
            // its first 4096 bytes. The subtraction below is unsigned and relies on that.
            Storage storage(dir.path());
            for (int i = 0; i < 300; ++i) storage.prefs().SetString("key" + std::to_string(i), std::string(100, 'a'));
        }
        std::string bytes = storage_test::ReadFile(dbFile());
        const std::string noise = RandomBytes(bytes.size() - 4096);
        bytes.replace(4096, noise.size(), noise);
        return bytes;
    };
    // The third case gives the length 16 to keep the zero that ends SQLite's header string; with
    // 4080 bytes of noise it makes 4096. damagedPages() builds its record in the test's own folder
    // while this array is filled, and the loop then empties that folder.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"random bytes", RandomBytes(8192)},
        {"text", "this is not a database\n"},
        {"sqlite header then noise", std::string("SQLite format 3\0", 16) + RandomBytes(4080)},
        {"damaged pages", damagedPages()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        storage_test::WriteFile(dbFile(), c.bytes);
        runtime::LogSink::Instance().Clear();
        {
            Storage storage(dir.path());
            EXPECT_TRUE(storage.database().persistent());
            // The damaged pages case did store key1, so finding it here would mean that old rows
            // were still being read.
            EXPECT_FALSE(storage.prefs().HasKey("key1"));
            storage.prefs().SetInt("Carid", 2);
            storage.secure().SetInt("SSke", 10);
        }
        const std::filesystem::path moved = MovedName();
        ASSERT_TRUE(std::filesystem::exists(moved)) << moved;
        EXPECT_EQ(storage_test::ReadFile(moved), c.bytes);

        Storage storage(dir.path());
        EXPECT_EQ(storage.prefs().GetInt("Carid"), 2);
        EXPECT_EQ(storage.secure().GetInt("SSke"), 10);
        EXPECT_EQ(RawDb(dbFile()).Text("PRAGMA integrity_check"), "ok");
    }
}

TEST_F(DamagedRecord, RepeatedDamageNeverOverwritesAnEarlierMovedFile) {
    // The two rounds run back to back, so both moves may want the same name. Each round spoils the
    // file again, the second one over the fresh record of the first.
    for (int i = 0; i < 2; ++i) {
        storage_test::WriteFile(dbFile(), "garbage");
        Storage storage(dir.path());
    }
    int moved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        moved += entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0;
    }
    EXPECT_EQ(moved, 2);
}

TEST_F(DamagedRecord, ForeignDatabaseLayoutIsMovedAsideToo) {
    {
        RawDb raw(dbFile());
        // A sound SQLite file whose prefs table has other columns: the layout is what makes it
        // unusable, not its bytes.
        raw.Exec("CREATE TABLE prefs(name TEXT, data BLOB)");
    }
    Storage storage(dir.path());
    EXPECT_TRUE(storage.database().persistent());
    EXPECT_TRUE(storage.database().movedAside().has_value());
}

TEST_F(DamagedRecord, UnopenableFileLeavesTheRecordInMemoryWithOneLine) {
    std::filesystem::create_directories(dbFile());  // a folder where the file should be
    Storage storage(dir.path());
    EXPECT_FALSE(storage.database().persistent());
    storage.prefs().SetInt("Carid", 1);
    // A commit without a file must neither lose the value nor add a second log line, which is why
    // the count below comes after it.
    storage.CommitPending();
    EXPECT_EQ(storage.prefs().GetInt("Carid"), 1);
    EXPECT_EQ(testing_support::LogLinesContaining("kept in memory only"), 1);
}

// These started a fresh record without a line.
TEST_F(DamagedRecord, AnEmptyOrTablelessFileStartsAFreshRecordWithOneLine) {
    struct Case {
        const char* name;
        const char* line;
    };
    for (const Case& c : {Case{"zero bytes", "prefs.db is empty (0 bytes); started a fresh record in it"},
                          Case{"no tables", "prefs.db holds no saved tables; started a fresh record in it"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        if (std::string(c.name) == "zero bytes") {
            storage_test::WriteFile(dbFile(), "");
        } else {
            // Setting user_version makes SQLite write its header page without creating a table, so
            // the file is not empty yet holds nothing saved.
            RawDb(dbFile()).Exec("PRAGMA user_version = 7");
        }
        runtime::LogSink::Instance().Clear();
        {
            Storage storage(dir.path());
            EXPECT_TRUE(storage.database().persistent());
            storage.prefs().SetInt("Carid", 2);
        }
        EXPECT_EQ(testing_support::LogLinesContaining(c.line), 1);
        runtime::LogSink::Instance().Clear();
        Storage again(dir.path());
        EXPECT_EQ(again.prefs().GetInt("Carid"), 2);
        EXPECT_TRUE(runtime::LogSink::Instance().Lines().empty()) << "a record that has its tables says nothing";
    }
}

TEST_F(DamagedRecord, AFileWhoseEveryCommitFailsIsMovedAsideOnceAndMemoryWrittenAfresh) {
    // A schema damaged so that no write can land: every commit fails and used to be
    // retried for ever, saving nothing again.
    Storage storage(dir.path());
    storage.prefs().SetInt("Carid", 4);
    storage.secure().SetInt("SSke", 1500);
    ASSERT_TRUE(storage.database().CommitNow());
    // Both triggers are needed: one stops new keys such as Fuelvalue, the other stops changes to
    // rows already there.
    RawDb(dbFile()).Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                         "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    runtime::LogSink::Instance().Clear();
    int failed = 0;
    for (int frame = 0; frame < 100; ++frame) {
        storage.prefs().SetFloat("Fuelvalue", static_cast<float>(frame));
        // Frames 0 to 28 give the 29 failures. Frame 29 fails for the 30th time, but that call
        // moves the file aside, writes a new one and returns true, as do frames 30 to 99.
        failed += !storage.database().CommitNow();
    }
    EXPECT_EQ(failed, 29) << "the 30th failure moves the file aside and writes afresh";
    EXPECT_EQ(testing_support::LogLinesContaining("cannot write"), 1);
    EXPECT_EQ(testing_support::LogLinesContaining("failed 30 commits in a row"), 1);
    ASSERT_TRUE(storage.database().movedAside().has_value());
    EXPECT_TRUE(std::filesystem::exists(*storage.database().movedAside()));

    RawDb fresh(dbFile());
    EXPECT_EQ(fresh.Text("SELECT value FROM prefs WHERE key = 'Fuelvalue'"), "99.0");
    // Carid and SSke were committed before the triggers and not set again, so they can be here
    // only if the new file is filled from everything in memory, not just from the queued change.
    EXPECT_EQ(fresh.Text("SELECT value FROM prefs WHERE key = 'Carid'"), "4");
    EXPECT_EQ(fresh.Text("SELECT value FROM secure_prefs WHERE key = 'SSke'"), "1500");
}

// Found by the corruption soak: a bit flipped in a key put the rows out of key order. The
// quick check at open does not look at the order, and the record went on with a table
// whose lookups and writes go wrong.
TEST_F(DamagedRecord, RowsOutOfKeyOrderAreMovedAside) {
    {
        Storage storage(dir.path());
        for (const char* key : {"keyA", "keyB", "keyC"}) storage.prefs().SetInt(key, 1);
        storage.OnPauseOrQuit();
    }
    std::string bytes = storage_test::ReadFile(dbFile());
    const std::size_t at = bytes.find("keyB", 4096);
    ASSERT_NE(at, std::string::npos);
    // Turns keyB into keyZ, which now stands before keyC. The length stays the same, so the row
    // itself remains readable and just the order is wrong.
    bytes[at + 3] = 'Z';
    storage_test::WriteFile(dbFile(), bytes);
    EXPECT_EQ(RawDb(dbFile()).Text("PRAGMA quick_check"), "ok") << "the quick check cannot see it";

    Storage storage(dir.path());
    EXPECT_TRUE(storage.database().movedAside().has_value());
    EXPECT_EQ(testing_support::LogLinesContaining("row not in PRIMARY KEY order"), 1);
}

}  // namespace
