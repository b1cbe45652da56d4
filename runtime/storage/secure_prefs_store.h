#pragma once
// The 32-bit ints behind SecurePrefs (the coin balance and the drift record), each
// stored with a MAC so that an edited value, or a signed value copied to another key,
// reads as missing instead of being believed.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "runtime/storage/record_table.h"
#include "runtime/storage/secure_key.h"

namespace runtime {

class SecurePrefsStore : public RecordTable {
public:
    // Without a key the store keeps its values in memory only and writes nothing.
    explicit SecurePrefsStore(std::optional<SecureKey> key = std::nullopt);

    int GetInt(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    // A stored value failed its MAC this session.
    bool TamperDetected() const { return tamperDetected_; }
    const std::map<std::string, int>& values() const { return values_; }
    // Values that failed their check at open, as they were stored.
    const std::map<std::string, long long>& tampered() const { return tampered_; }
    // Hears every change of a value (a missing key counts as 0), for the ledger.
    std::function<void(const std::string& key, int oldValue, int newValue)> onChange;

    void CreateTable(Connection& connection) override;
    void Load(Connection& connection) override;
    std::unique_ptr<TableRows> NewRows() const override;
    void TakePending(TableRows& rows) override;
    void BatchDone(const TableRows& rows) override;
    void QueueEverything() override;

private:
    std::optional<SecureKey> key_;
    std::map<std::string, int> values_;
    std::map<std::string, long long> tampered_;
    bool tamperDetected_ = false;
};

}  // namespace runtime
