#include "runtime/storage/prefs_store.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/log.h"
#include "runtime/storage/sqlite_connection.h"

namespace runtime {

namespace {

// The value column has no type affinity on purpose: a REAL column turns -0.0 into 0.
// SQLite stores NaN as NULL, so a float row with a NULL value reads back as NaN; every
// other float converts to double and back exactly.
// The type check is written as comparisons: as an IN list SQLite evaluates it through a
// temporary table on every row written, which made a commit several times slower.
const std::string kColumns =
    "(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type = 'int' OR type = 'float' OR type = 'string'), "
    "value) WITHOUT ROWID";
const std::string kCreate = "CREATE TABLE IF NOT EXISTS prefs" + kColumns;
// Records made with the IN-list check are rebuilt once, in one transaction, rows unchanged.
constexpr const char* kSchema = "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'";
const std::string kRebuild = "BEGIN IMMEDIATE;"
                             "CREATE TABLE prefs_rebuilt" + kColumns + ";"
                             "INSERT INTO prefs_rebuilt(key, type, value) SELECT key, type, value FROM prefs;"
                             "DROP TABLE prefs;"
                             "ALTER TABLE prefs_rebuilt RENAME TO prefs;"
                             "COMMIT";
constexpr const char* kSelect = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats: -0.0 and 0.0 are different saved values, and NaN equals itself.
    if (const float* fa = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Turns one stored row into a value; false when the row is not one the game wrote.
bool ReadRow(const Statement& row, PrefValue& value) {
    const std::string type = row.ColumnText(1);
    const int storage = row.ColumnType(2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        long long stored = row.ColumnInt(2);
        if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) return false;
        value = static_cast<int>(stored);
        return true;
    }
    if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        value = static_cast<float>(row.ColumnDouble(2));
        return true;
    }
    if (type == "float" && storage == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (type == "string" && storage == SQLITE_TEXT) {
        value = row.ColumnText(2);
        return true;
    }
    return false;
}

}  // namespace

const PrefValue* PrefsStore::Find(const std::string& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
}

int PrefsStore::GetInt(const std::string& key) const {
    const PrefValue* found = Find(key);
    const int* value = found ? std::get_if<int>(found) : nullptr;
    return value ? *value : 0;
}

float PrefsStore::GetFloat(const std::string& key) const {
    const PrefValue* found = Find(key);
    const float* value = found ? std::get_if<float>(found) : nullptr;
    return value ? *value : 0.0f;
}

std::string PrefsStore::GetString(const std::string& key) const {
    const PrefValue* found = Find(key);
    const std::string* value = found ? std::get_if<std::string>(found) : nullptr;
    return value ? *value : std::string();
}

void PrefsStore::Set(const std::string& key, PrefValue value) {
    auto found = index_.find(key);
    if (found != index_.end()) {
        PrefValue& held = found->second->second;
        // Components write the same value every frame; that must not cost a commit.
        if (SameValue(held, value)) return;
        held = std::move(value);
    } else {
        // The index holds a view of the map's own copy of the key, which never moves.
        auto entry = values_.emplace(key, std::move(value)).first;
        index_.emplace(entry->first, entry);
    }
    dirty_.insert(key);
}

void PrefsStore::DeleteKey(const std::string& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return;
    auto entry = found->second;
    index_.erase(found);
    values_.erase(entry);
    dirty_.insert(key);
}

void PrefsStore::CreateTable(Connection& connection) { connection.Exec(kCreate.c_str()); }

void PrefsStore::RebuildOlderTable(Connection& connection) {
    if (connection.QueryText(kSchema).find("type IN (") == std::string::npos) return;
    try {
        connection.Exec(kRebuild.c_str());
    } catch (const SqliteError& error) {
        // The old table is whole and still works, only slower: keep it and say so.
        if (!sqlite3_get_autocommit(connection.handle())) connection.Exec("ROLLBACK");
        Debug::LogWarning(std::string("saved record: the prefs table keeps its older form (") + error.what() + ")");
    }
}

void PrefsStore::Load(Connection& connection) {
    CreateTable(connection);
    RebuildOlderTable(connection);
    values_.clear();
    index_.clear();
    dirty_.clear();
    Statement& select = connection.Cached(kSelect);
    int unreadable = 0;
    std::string firstUnreadable;
    try {
        while (select.Step()) {
            PrefValue value;
            std::string key = select.ColumnText(0);
            if (ReadRow(select, value)) {
                auto entry = values_.emplace(std::move(key), std::move(value)).first;
                index_.emplace(entry->first, entry);
            } else if (unreadable++ == 0) {
                firstUnreadable = std::move(key);
            }
        }
    } catch (...) {
        select.Reset();
        throw;
    }
    select.Reset();
    if (unreadable > 0) {
        Debug::LogWarning("saved record: " + std::to_string(unreadable) +
                          " stored values have a type the game does not write and read as missing (first: key '" +
                          firstUnreadable + "')");
    }
}

namespace {

// A key's new value, or none for a deleted key.
class PrefsRows : public TableRows {
public:
    std::vector<std::pair<std::string, std::optional<PrefValue>>> rows;

    bool empty() const override { return rows.empty(); }
    void Clear() override { rows.clear(); }

    void Write(Connection& connection) const override {
        for (const auto& [key, value] : rows) {
            if (!value) {
                connection.Cached(kDelete).Bind(1, key).Run();
                continue;
            }
            Statement& upsert = connection.Cached(kUpsert);
            upsert.Bind(1, key);
            if (const int* i = std::get_if<int>(&*value)) {
                upsert.Bind(2, std::string_view("int")).Bind(3, static_cast<long long>(*i));
            } else if (const float* f = std::get_if<float>(&*value)) {
                upsert.Bind(2, std::string_view("float"));
                if (std::isnan(*f)) {
                    upsert.BindNull(3);
                } else {
                    upsert.Bind(3, static_cast<double>(*f));
                }
            } else {
                upsert.Bind(2, std::string_view("string")).Bind(3, std::string_view(std::get<std::string>(*value)));
            }
            upsert.Run();
        }
    }
};

}  // namespace

std::unique_ptr<TableRows> PrefsStore::NewRows() const { return std::make_unique<PrefsRows>(); }

void PrefsStore::TakePending(TableRows& taken) {
    auto& rows = static_cast<PrefsRows&>(taken).rows;
    for (const std::string& key : dirty_) {
        const PrefValue* value = Find(key);
        rows.emplace_back(key, value ? std::optional<PrefValue>(*value) : std::nullopt);
    }
    dirty_.clear();
}

void PrefsStore::BatchDone(const TableRows& done) {
    for (const auto& row : static_cast<const PrefsRows&>(done).rows) dirty_.insert(row.first);
}

void PrefsStore::QueueEverything() {
    for (const auto& entry : values_) dirty_.insert(entry.first);
}

}  // namespace runtime
