/*
 * Keeps named ints in memory and stores them in a SQLite table, each row with a MAC over its name
 * and value. Load fills values_ with the rows that verify under the current key and leaves the
 * others in the table. SetInt changes memory and marks the name in dirty_; TakePending later signs
 * the marked values into a SecureRows batch, whose Write puts them in the database without needing
 * the key. With no key, values live in memory, nothing is marked and no rows are produced.
 */
#include "runtime/storage/secure_prefs_store.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/log.h"
#include "runtime/storage/sqlite_connection.h"

namespace runtime {

namespace {

// Bumped if the signed message ever changes; part of what is signed.
constexpr uint32_t kFormatVersion = 1;

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS secure_prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "value INTEGER NOT NULL, "
    "key_id TEXT NOT NULL, "
    "mac BLOB NOT NULL) WITHOUT ROWID";
// Load reads these columns by position, from 0 for key to 3 for mac, so the order must stay in
// step with it.
constexpr const char* kSelect = "SELECT key, value, key_id, mac FROM secure_prefs";
// The name is the primary key, so a new value also replaces a row that Load refused under the same
// name.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO secure_prefs(key, value, key_id, mac) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kCount = "SELECT count(*) FROM secure_prefs";

void AppendU32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// Each field is preceded by its length, so no two (version, name, value) triples give
// the same bytes: "SSke" + 1 can never pass for "SSk" + "e1".
void AppendField(std::string& out, std::string_view field) {
    AppendU32(out, static_cast<uint32_t>(field.size()));
    out.append(field);
}

// Builds the exact bytes that Sign and Verify both use. For the name "SSke" that is 8 bytes of
// version, 4 + 4 of name and 8 of number, 24 in all. A change here makes the stored MACs fail.
std::string SignedMessage(const std::string& name, int value) {
    std::string version, number, message;
    AppendU32(version, kFormatVersion);
    AppendU32(number, static_cast<uint32_t>(value));
    AppendField(message, version);
    AppendField(message, name);
    AppendField(message, number);
    return message;
}

bool Verify(const SecureKey& key, const std::string& name, long long stored, const std::string& mac) {
    // The range is checked before the cast to int. Otherwise a stored 4294967301 (2^32 + 5) could
    // narrow to 5 and pass with the MAC of 5.
    if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) return false;
    // crypto_auth_verify takes no MAC length and reads crypto_auth_BYTES, so a shorter blob must
    // be turned away first.
    if (mac.size() != crypto_auth_BYTES) return false;
    std::string message = SignedMessage(name, static_cast<int>(stored));
    return crypto_auth_verify(reinterpret_cast<const unsigned char*>(mac.data()),
                              reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                              key.bytes.data()) == 0;
}

std::string Sign(const SecureKey& key, const std::string& name, int value) {
    std::string message = SignedMessage(name, value);
    std::string mac(crypto_auth_BYTES, '\0');
    crypto_auth(reinterpret_cast<unsigned char*>(mac.data()), reinterpret_cast<const unsigned char*>(message.data()),
                message.size(), key.bytes.data());
    return mac;
}

}  // namespace

SecurePrefsStore::SecurePrefsStore(std::optional<SecureKey> key) : key_(std::move(key)) {}

int SecurePrefsStore::GetInt(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

// Setting the value already held does nothing. A missing name counts as 0 for onChange: a first
// SetInt to 5 reports 0 to 5, while a first SetInt to 0 creates and marks the entry but reports
// nothing. The callback comes last, when the store already holds the new value.
void SecurePrefsStore::SetInt(const std::string& key, int value) {
    auto [entry, inserted] = values_.try_emplace(key, value);
    int oldValue = 0;
    if (!inserted) {
        if (entry->second == value) return;
        oldValue = entry->second;
        entry->second = value;
    }
    if (key_) dirty_.insert(key);
    if (onChange && oldValue != value) onChange(key, oldValue, value);
}

void SecurePrefsStore::CreateTable(Connection& connection) { connection.Exec(kCreate); }

void SecurePrefsStore::Load(Connection& connection) {
    CreateTable(connection);
    // A reload drops unsaved changes along with the old values. tamperDetected_ is not reset, so
    // it stays true through later loads.
    values_.clear();
    tampered_.clear();
    dirty_.clear();
    if (!key_) {
        // Without a key the rows are only counted and stay in the table untouched.
        Statement& count = connection.Cached(kCount);
        long long stored = count.Step() ? count.ColumnInt(0) : 0;
        count.Reset();
        if (stored > 0) {
            Debug::LogError("secure key missing: no key is available, so " + std::to_string(stored) +
                            " secure values are unreadable this session");
        }
        return;
    }
    Statement& select = connection.Cached(kSelect);
    std::map<std::string, int> otherKeys;  // key id -> values it signed
    try {
        while (select.Step()) {
            std::string name = select.ColumnText(0);
            std::string keyId = select.ColumnText(2);
            if (keyId != key_->id) {
                ++otherKeys[keyId];
                continue;
            }
            // The column type is asked before the value is read. Text such as 'abc' would read as
            // the number 0, so anything but a real integer is refused.
            bool integer = select.ColumnType(1) == SQLITE_INTEGER;
            long long stored = select.ColumnInt(1);
            if (integer && Verify(*key_, name, stored, select.ColumnBlob(3))) {
                values_[name] = static_cast<int>(stored);
                continue;
            }
            // Loading happens once a session, so this is the one line for this key.
            tamperDetected_ = true;
            tampered_[name] = stored;
            Debug::LogError("secure record: the stored value of '" + name +
                            "' fails its check (edited, or copied from another key); it reads as missing");
        }
    } catch (...) {
        // The cached statement outlives this call, so it must not be left halfway through its
        // rows.
        select.Reset();
        throw;
    }
    select.Reset();
    for (const auto& [keyId, count] : otherKeys) {
        // Not tampering: the key that signed these is gone (key file lost or replaced,
        // or a different secure_key setting). They stay stored in case it comes back.
        Debug::LogError("secure key missing: " + std::to_string(count) + " secure values were signed with key " +
                        keyId + ", but the key in use (" + key_->id + ", from " + key_->origin +
                        (key_->newlyCreated ? ", just created" : "") + ") is another; they read as missing");
    }
}

namespace {

struct SignedRow {
    std::string name;
    int value;
    std::string mac;
};

// One batch of rows already signed. keyId is held once because a batch is signed with a single
// key.
class SecureRows : public TableRows {
public:
    std::string keyId;
    std::vector<SignedRow> rows;

    bool empty() const override { return rows.empty(); }
    void Clear() override { rows.clear(); }

    void Write(Connection& connection) const override {
        for (const SignedRow& row : rows) {
            connection.Cached(kUpsert)
                .Bind(1, std::string_view(row.name))
                .Bind(2, static_cast<long long>(row.value))
                .Bind(3, std::string_view(keyId))
                .BindBlob(4, row.mac.data(), static_cast<int>(row.mac.size()))
                .Run();
        }
    }
};

}  // namespace

std::unique_ptr<TableRows> SecurePrefsStore::NewRows() const { return std::make_unique<SecureRows>(); }

// `taken` must come from NewRows, since the cast is unchecked. SetInt and QueueEverything mark
// names only when a key exists and the name is in values_, which is what lets key_ be used and
// at() be called without a test.
void SecurePrefsStore::TakePending(TableRows& taken) {
    if (dirty_.empty()) return;
    // Signed here, so the key never leaves the game thread's store.
    auto& rows = static_cast<SecureRows&>(taken);
    rows.keyId = key_->id;
    for (const std::string& name : dirty_) {
        const int value = values_.at(name);
        rows.rows.push_back({name, value, Sign(*key_, name, value)});
    }
    dirty_.clear();
}

void SecurePrefsStore::BatchDone(const TableRows& done) {
    for (const SignedRow& row : static_cast<const SecureRows&>(done).rows) dirty_.insert(row.name);
}

// Marks the values in memory to be written again. Rows that Load skipped are not in values_, so
// they are not included.
void SecurePrefsStore::QueueEverything() {
    if (!key_) return;
    for (const auto& entry : values_) dirty_.insert(entry.first);
}

}  // namespace runtime
