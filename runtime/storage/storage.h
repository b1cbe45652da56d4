#pragma once
// The saved record of one device: Prefs and SecurePrefs over one database file in the
// device's shared_prefs folder. Installing a Storage makes it the backend of the static
// Prefs and SecurePrefs functions; until one is installed (and after it is destroyed)
// they use a process-wide store in memory, so nothing the game does before start-up
// crashes, but nothing written there is saved.
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/storage/coin_ledger_table.h"
#include "runtime/storage/prefs_store.h"
#include "runtime/storage/record_database.h"
#include "runtime/storage/secure_prefs_store.h"

namespace runtime {

class DeviceFs;
struct Settings;

class Storage {
public:
    // Opens (creating if needed) the record in `folder`. `secureKeyHex`: the settings'
    // secure_key, or empty to use the key file "secure_prefs.key" in `folder`.
    explicit Storage(const std::filesystem::path& folder, const std::string& secureKeyHex = {});
    // The record of a device root, with the settings' secure key. The record's files are
    // never written through a symbolic link, which could put them (and chmod a key file)
    // anywhere on the host: with a link among them the record lives in memory for this
    // session, with one error line naming the link.
    static std::unique_ptr<Storage> ForDevice(const DeviceFs& device, const Settings& settings);
    // Commits what is queued; if installed, puts the in-memory stores back.
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Makes this the store behind Prefs and SecurePrefs.
    void Install();
    // The end-of-frame commit: every change of the frame goes to the writer thread as one
    // transaction, and the game goes on.
    void CommitPending() { database_->CommitPending(); }
    // Commits and waits for the writer: for tools that read the file next, and tests.
    bool Save() { return database_->CommitNow(); }
    // Commits, checkpoints and waits: the app may be killed while in the background.
    void OnPauseOrQuit() { database_->CommitAndCheckpoint(); }

    PrefsStore& prefs() { return prefs_; }
    SecurePrefsStore& secure() { return secure_; }
    CoinLedgerTable& ledger() { return ledger_; }
    RecordDatabase& database() { return *database_; }

    static constexpr const char* kKeyFileName = "secure_prefs.key";

private:
    struct MemoryOnly {};
    Storage(MemoryOnly, const std::filesystem::path& folder);

    PrefsStore prefs_;
    SecurePrefsStore secure_;
    CoinLedgerTable ledger_;
    // Declared last so it is destroyed first, committing while the stores still exist.
    std::unique_ptr<RecordDatabase> database_;
};

// The stores the static Prefs and SecurePrefs functions use now; never null.
PrefsStore& CurrentPrefs();
SecurePrefsStore& CurrentSecurePrefs();
// The installed record database, or null while the in-memory stores are in use.
RecordDatabase* CurrentRecordDatabase();
// The installed record's ledger, or null (the in-memory stores keep none).
CoinLedgerTable* CurrentLedger();

}  // namespace runtime
