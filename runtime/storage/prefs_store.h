#pragma once
// The typed values behind Prefs: ints, 32-bit floats and strings under case-sensitive
// keys, all held in memory. Reads never touch the file, and see every write at once,
// whether or not the writer thread has committed it yet; writes change memory and are
// queued for the record database's next hand-over.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "runtime/storage/record_table.h"

namespace runtime {

// One stored value: a key holds exactly one of these.
using PrefValue = std::variant<int, float, std::string>;

class PrefsStore : public RecordTable {
public:
    PrefsStore() = default;
    // The index points into this store's own map.
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A value of another type reads as the missing value (0, 0.0f, "").
    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    bool HasKey(const std::string& key) const { return index_.count(key) != 0; }
    // Replaces whatever the key held, whatever its type.
    void SetInt(const std::string& key, int value) { Set(key, PrefValue(value)); }
    void SetFloat(const std::string& key, float value) { Set(key, PrefValue(value)); }
    void SetString(const std::string& key, const std::string& value) { Set(key, PrefValue(value)); }
    void DeleteKey(const std::string& key);
    // Every value, sorted by key (for inspection tools).
    const std::map<std::string, PrefValue>& values() const { return values_; }

    void CreateTable(Connection& connection) override;
    void RebuildOlderTable(Connection& connection);
    void Load(Connection& connection) override;
    std::unique_ptr<TableRows> NewRows() const override;
    void TakePending(TableRows& rows) override;
    void BatchDone(const TableRows& rows) override;
    void QueueEverything() override;

private:
    using Values = std::map<std::string, PrefValue>;
    void Set(const std::string& key, PrefValue value);
    const PrefValue* Find(const std::string& key) const;

    Values values_;
    // Every key of values_, hashed. The fuel system reads and writes a key on every physics
    // step, and after the 19 ms between two steps a walk down the tree of a played record
    // (900 keys, ten levels) met each node cold: several microseconds a lookup.
    struct KeyHash {
        // FNV-1a, inline: the keys are short, and the library's hash is a call into cold code.
        size_t operator()(std::string_view key) const noexcept {
            uint64_t hash = 14695981039346656037ull;
            for (unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
            return static_cast<size_t>(hash);
        }
    };
    std::unordered_map<std::string_view, Values::iterator, KeyHash> index_;
};

}  // namespace runtime
