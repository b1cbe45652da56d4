// Prefs over the record database: what survives a reopen, when writes reach the file,
// and what a killed process leaves behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <thread>

#include <gmock/gmock.h>

#include "platform/engine/prefs.h"
#include "platform/secure_prefs.h"
#include "runtime/storage/storage.h"
#include "storage_test_support.h"

namespace {

using runtime::Storage;
using storage_test::RawDb;

// Sets values through Prefs, SecurePrefs or a Storage's own stores, then looks for them in memory,
// in the file through a second connection, and in a new Storage on the same folder. A setter
// changes memory at once and queues the change; a commit, a save, a pause or closing the Storage
// takes the queue to the file. The static calls reach a Storage only between its Install and its
// destruction, while storage.prefs() reaches it directly. Some tests add a rival writer, a killed
// process or thousands of frames to strain the queue and the write-ahead log.
class PrefsRecord : public storage_test::StorageTest {};

// Compares floats by their bits, because == calls -0.0f equal to 0.0f and calls NaN unequal to
// itself.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST_F(PrefsRecord, EveryTypeSurvivesReopenExactly) {
    const int ints[] = {0, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Values a double round trip or a REAL column would bend: signed zero, the smallest
    // subnormal, the largest finite, infinity, NaN, and a non-terminating binary fraction.
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 0.41f};
    // The length 3 keeps the zero byte and the b after it, which a plain C string would cut off.
    // The last string is longer than a 4096-byte page, so it cannot fit in one.
    const std::string strings[] = {"", "Torvel 2", "\xd8\xaa\xd9\x87\xd8\xb1\xd8\xa7\xd9\x86", std::string("a\0b", 3),
                                   std::string(10000, 'x')};
    {
        Storage storage(dir.path());
        storage.Install();
        for (size_t i = 0; i < std::size(ints); ++i) Prefs::SetInt("int" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) Prefs::SetFloat("float" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(strings); ++i) Prefs::SetString("string" + std::to_string(i), strings[i]);
        // Closing commits what is still queued.
    }
    Storage storage(dir.path());
    storage.Install();
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(Prefs::GetInt("int" + std::to_string(i)), ints[i]) << i;
    for (size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(Bits(Prefs::GetFloat("float" + std::to_string(i))), Bits(floats[i])) << i;
    }
    for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(Prefs::GetString("string" + std::to_string(i)), strings[i]) << i;
    EXPECT_TRUE(runtime::LogSink::Instance().Lines().empty());
}

TEST_F(PrefsRecord, ARecordWithTheOlderTypeCheckIsRebuiltWithEveryRowAndStillRefusesOtherTypes) {
    {
        RawDb old(dbFile());
        old.Exec("PRAGMA journal_mode=WAL");
        old.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                 "type TEXT NOT NULL CHECK(type IN ('int', 'float', 'string')), value) WITHOUT ROWID");
        // 0.47 goes in as a double and is read back as a float, so the check below allows for
        // rounding instead of comparing bits.
        old.Exec("INSERT INTO prefs VALUES('SSke', 'int', 1500), ('Suspen', 'float', 0.47), ('Name', 'string', 'Torvel 2')");
    }
    {
        Storage storage(dir.path());
        EXPECT_EQ(storage.prefs().GetInt("SSke"), 1500);
        EXPECT_FLOAT_EQ(storage.prefs().GetFloat("Suspen"), 0.47f);
        EXPECT_EQ(storage.prefs().GetString("Name"), "Torvel 2");
        storage.prefs().SetInt("Carid", 3);
        EXPECT_TRUE(storage.database().CommitNow());
    }
    RawDb raw(dbFile());
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "4");
    // instr gives 0 when the text is not found, so the table's stored SQL no longer has the old IN
    // list. The insert that follows shows that the new table still refuses an unknown type.
    EXPECT_EQ(raw.Text("SELECT instr(sql, 'IN (') FROM sqlite_master WHERE name = 'prefs'"), "0");
    EXPECT_TRUE(raw.Refuses("INSERT INTO prefs VALUES('x', 'bool', 1)"));
    EXPECT_TRUE(runtime::LogSink::Instance().Lines().empty());
}

TEST_F(PrefsRecord, KeysAreCaseSensitiveTypedAndDeletable) {
    {
        Storage storage(dir.path());
        auto& prefs = storage.prefs();
        prefs.SetInt("Carid", 3);
        prefs.SetInt("CarID", 4);
        prefs.SetInt("Fuelvalue", 5);
        prefs.SetFloat("Fuelvalue", 62.5f);  // replaces the int
        prefs.SetString("gone", "soon");
        // Sends "gone" out in a commit of its own, so the delete after it has to remove a stored
        // row. "brief" is set and deleted with no commit between, so it should leave no trace.
        storage.CommitPending();
        prefs.DeleteKey("gone");
        prefs.SetString("brief", "x");
        prefs.DeleteKey("brief");  // set and deleted within one frame
    }
    Storage storage(dir.path());
    auto& prefs = storage.prefs();
    EXPECT_EQ(prefs.GetInt("Carid"), 3);
    EXPECT_EQ(prefs.GetInt("CarID"), 4);
    EXPECT_FALSE(prefs.HasKey("carid"));
    EXPECT_EQ(prefs.GetFloat("Fuelvalue"), 62.5f);
    EXPECT_EQ(prefs.GetInt("Fuelvalue"), 0);  // another type reads as missing
    EXPECT_EQ(prefs.GetString("Fuelvalue"), "");
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_FALSE(prefs.HasKey("brief"));
    RawDb raw(dbFile());
    // Carid, CarID and Fuelvalue: the float took the place of the int under the same key instead
    // of adding a row.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "3");
}

TEST_F(PrefsRecord, WritesReachTheFileOnlyAtTheFrameCommit) {
    Storage storage(dir.path());
    RawDb raw(dbFile());
    for (int i = 0; i < 100; ++i) storage.prefs().SetInt(std::string("k").append(std::to_string(i)), i);
    EXPECT_EQ(storage.prefs().GetInt("k42"), 42);  // visible to the game at once
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "0");

    // The other connection sees all 100 rows straight afterwards, so Save must not return before
    // the commit is in the file.
    storage.Save();
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "100");
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'k42'"), "42");

    // Rewriting what is stored leaves nothing to commit.
    storage.prefs().SetInt("k42", 42);
    EXPECT_FALSE(storage.prefs().HasPending());
}

TEST_F(PrefsRecord, FailedCommitKeepsTheChangeAndRetriesWithOneLogLine) {
    Storage storage(dir.path());
    RawDb blocker(dbFile());
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. The commits
    // below are tried twice to show that a repeated failure adds no second log line.
    blocker.Exec("BEGIN IMMEDIATE");  // another writer holds the lock
    storage.prefs().SetInt("Carid", 5);
    EXPECT_FALSE(storage.database().CommitNow());
    EXPECT_FALSE(storage.database().CommitNow());
    EXPECT_EQ(testing_support::LogLinesContaining("cannot write"), 1);
    EXPECT_EQ(storage.prefs().GetInt("Carid"), 5);

    blocker.Exec("COMMIT");
    // Nothing is set again after the lock is released: this commit has to write the change that
    // the two failed ones left queued.
    EXPECT_TRUE(storage.database().CommitNow());
    RawDb raw(dbFile());
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'Carid'"), "5");
}

TEST_F(PrefsRecord, CheckpointsRunOffTheGameThreadAndPauseTruncatesTheLog) {
    Storage storage(dir.path());
    const std::string bulk(2000, 'v');
    for (int frame = 0; frame < 400; ++frame) {
        // Only 50 keys are reused, so the table stays small while the log takes 400 values of 2000
        // bytes, at least 800,000 bytes. The frame number at the end makes each value new; an
        // unchanged one would queue nothing.
        storage.prefs().SetString("bulk" + std::to_string(frame % 50), bulk + std::to_string(frame));
        storage.CommitPending();
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Checkpoints finish on another thread, so the test has to poll. The deadline ends the wait
    // after ten seconds, and the check below then reports the failure.
    while (storage.database().checkpointsCompleted() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(storage.database().checkpointsCompleted(), 0);

    storage.prefs().SetInt("paused", 1);
    storage.OnPauseOrQuit();
    // The log is emptied but still exists, as the Storage is open. The value set just before the
    // pause must therefore be in the main file already.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "prefs.db-wal"), 0u);
    RawDb raw(dbFile());
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'paused'"), "1");
}

TEST_F(PrefsRecord, LogStaysNearAMegabyteWithACommitOnEveryFrameAtFullSpeed) {
    // Without back-pressure the worker never caught up and the log grew without bound.
    Storage storage(dir.path());
    const std::string bulk(2000, 'v');
    std::uintmax_t largest = 0;
    for (int frame = 0; frame < 6000; ++frame) {
        storage.prefs().SetString("bulk" + std::to_string(frame % 50), bulk + std::to_string(frame));
        storage.prefs().SetFloat("Fuelvalue", static_cast<float>(frame));
        storage.CommitPending();
        // Measured after each commit, since the log can shrink again and a single look at the end
        // would miss its peak. 6000 frames write at least 12,000,000 bytes against a limit of
        // 2,097,152, so the log has to be reused many times.
        largest = std::max(largest, std::filesystem::file_size(dir.path() / "prefs.db-wal"));
    }
    EXPECT_LT(largest, 2u << 20) << "largest log: " << largest << " bytes";
    storage.Save();
    // Opened while the first Storage is still open, so the last frame's 5999 must have come from
    // the file through Save, not from a close.
    Storage reader(dir.path());
    EXPECT_EQ(reader.prefs().GetFloat("Fuelvalue"), 5999.0f);
}

TEST_F(PrefsRecord, CommittedValuesSurviveSigkill) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The fork comes before this test opens a Storage, because an SQLite connection must not be
    // carried into a child process. The child opens its own, and the parent opens one after the
    // child is dead.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        {
            // Leaked on purpose: the process is killed, never closed.
            auto* storage = new Storage(dir.path());
            storage->Install();
            Prefs::SetInt("Carid", 12);
            Prefs::SetFloat("Fuelvalue", 37.25f);
            Prefs::SetString("UserName", "driver");
            SecurePrefs::SetInt("SSke", 1500);
            Prefs::Save();
            Prefs::SetInt("LevelID", 4);  // queued, then the frame ends
            storage->CommitPending();
            // The next step's save leaves only once the frame before is in the file; it
            // may itself be lost with the kill.
            Prefs::SetFloat("Fuelvalue", 36.5f);
            Prefs::Save();
        }
        char byte = 1;
        // The byte tells the parent that the saves above have returned, so the kill cannot come
        // too early. _exit leaves without running destructors, which would close the record
        // properly.
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (;;) pause();
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 instead
    // of blocking for ever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Confirms that the signal ended the child, not its own _exit(2).
    ASSERT_TRUE(WIFSIGNALED(status));

    Storage storage(dir.path());
    EXPECT_EQ(storage.prefs().GetInt("Carid"), 12);
    EXPECT_THAT(storage.prefs().GetFloat("Fuelvalue"), testing::AnyOf(37.25f, 36.5f));
    EXPECT_EQ(storage.prefs().GetString("UserName"), "driver");
    // LevelID was queued after the first save and went out with the frame's commit. It must be
    // there even if 36.5 is lost, because the later save waits for that frame.
    EXPECT_EQ(storage.prefs().GetInt("LevelID"), 4);
    EXPECT_EQ(storage.secure().GetInt("SSke"), 1500);
    RawDb raw(dbFile());
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
}

TEST_F(PrefsRecord, AThrowawayRecordGathersItsStepsYetKeepsEveryValueAndRetriesAFailedBatch) {
    // A headless run's record: its steps' saves go to the writer many at a time, without
    // waiting. What the game wrote must still all be in the file when it closes, and a
    // batch that failed must come back to be written again, as on a player's device.
    struct Case {
        const char* name;
        bool lockedForTheFirstHalf;
    };
    for (const Case& c : {Case{"free", false}, Case{"locked by another writer for the first half", true}}) {
        SCOPED_TRACE(c.name);
        runtime::LogSink::Instance().Clear();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        {
            Storage storage(dir.path());
            storage.database().SetThrowaway();
            // Declared after the Storage and so destroyed before it: the rival connection is gone
            // by the time the Storage closes and writes what is left.
            std::optional<RawDb> blocker;
            if (c.lockedForTheFirstHalf) {
                blocker.emplace(dbFile());
                blocker->Exec("BEGIN IMMEDIATE");
            }
            for (int step = 0; step < 200; ++step) {
                if (step == 100 && blocker) {
                    // Every batch of the first half has failed by now.
                    EXPECT_FALSE(storage.database().Flush());
                    blocker->Exec("COMMIT");
                }
                storage.prefs().SetFloat("Fuelvalue", static_cast<float>(step));
                storage.database().Save();
                // Set once, in the locked half, and not again. It can reach the file only if a
                // failed batch is put back and retried, whereas Fuelvalue would be covered by
                // later steps.
                if (step == 10) storage.prefs().SetInt("Carid", 7);
                storage.CommitPending();
            }
        }
        // Counted after the Storage has closed, so lines logged during the close are included.
        // Many failed batches must still give one line for the failure and one for the recovery.
        EXPECT_EQ(testing_support::LogLinesContaining("cannot write"), c.lockedForTheFirstHalf ? 1 : 0);
        EXPECT_EQ(testing_support::LogLinesContaining("written again"), c.lockedForTheFirstHalf ? 1 : 0);
        RawDb raw(dbFile());
        EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'Fuelvalue'"), "199.0");
        EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'Carid'"), "7");
    }
}

TEST_F(PrefsRecord, StaticApiWorksInMemoryBeforeAnyInstall) {
    Prefs::SetInt("early", 1);
    SecurePrefs::SetInt("SSke", 2);
    Prefs::Save();
    EXPECT_EQ(Prefs::GetInt("early"), 1);
    EXPECT_EQ(SecurePrefs::GetInt("SSke"), 2);
    {
        Storage storage(dir.path());
        storage.Install();
        // Values set before Install stay in the memory store and are not copied into the record;
        // they show again once the Storage is gone.
        EXPECT_FALSE(Prefs::HasKey("early"));
    }
    // Destroying the installed storage falls back to memory, not to a dangling store.
    EXPECT_EQ(Prefs::GetInt("early"), 1);
}

}  // namespace
