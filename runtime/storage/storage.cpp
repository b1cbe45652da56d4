/*
 * Opens the saved record and decides which stores the static functions use. The constructor
 * settles the key, loads all three tables through one RecordDatabase, reconciles the ledger with
 * the secure values, then starts logging changes. A single pointer to the installed Storage steers
 * the accessors, which otherwise fall back to in-memory stores.
 */
#include "runtime/storage/storage.h"

#include "platform/engine/log.h"
#include "runtime/storage/device_fs.h"
#include "runtime/storage/settings.h"

namespace runtime {

namespace {

std::optional<SecureKey> ChooseKey(const std::filesystem::path& folder, const std::string& hex) {
    if (!hex.empty()) {
        std::string error;
        if (auto key = KeyFromHex(hex, error)) return key;
        Debug::LogError("secure record: the secure_key setting is unusable (" + error + "); using the key file instead");
    }
    // With an error_code, create_directories reports failure without throwing.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return LoadOrCreateKeyFile(folder / Storage::kKeyFileName);
}

Storage* installed = nullptr;

PrefsStore& MemoryPrefs() {
    // Made on first use and kept: Install() only switches the pointer, so values written here
    // earlier aren't carried into the record.
    static PrefsStore store;
    return store;
}

SecurePrefsStore& MemorySecurePrefs() {
    static SecurePrefsStore store;
    return store;
}

}  // namespace

Storage::Storage(const std::filesystem::path& folder, const std::string& secureKeyHex)
    : secure_(ChooseKey(folder, secureKeyHex)) {
    // The ledger loads before the secure values, so the lines their check adds are kept.
    database_ = std::make_unique<RecordDatabase>(folder, std::vector<RecordTable*>{&prefs_, &ledger_, &secure_});
    ledger_.Reconcile(secure_.values(), secure_.tampered());
    // Hooked up last, so nothing done while loading or reconciling is appended through it.
    secure_.onChange = [this](const std::string& key, int oldValue, int newValue) { ledger_.Append(key, oldValue, newValue); };
}

std::unique_ptr<Storage> Storage::ForDevice(const DeviceFs& device, const Settings& settings) {
    return std::make_unique<Storage>(device.SharedPrefsFolder(), settings.secure_key);
}

Storage::~Storage() {
    // Destroying a Storage that another has since replaced must not uninstall the newer one.
    if (installed == this) installed = nullptr;
}

void Storage::Install() { installed = this; }

PrefsStore& CurrentPrefs() { return installed ? installed->prefs() : MemoryPrefs(); }

SecurePrefsStore& CurrentSecurePrefs() { return installed ? installed->secure() : MemorySecurePrefs(); }

RecordDatabase* CurrentRecordDatabase() { return installed ? &installed->database() : nullptr; }

CoinLedgerTable* CurrentLedger() { return installed ? &installed->ledger() : nullptr; }

}  // namespace runtime
