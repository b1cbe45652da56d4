#pragma once
// The ledger behind CoinLedger: one row per change of a secure value, appended in memory
// when the change is made and written with the frame's other changes in one transaction.
// A table of its own, apart from prefs, so the key checks never see it.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/coin_ledger.h"
#include "runtime/storage/record_table.h"

namespace runtime {

class CoinLedgerTable : public RecordTable {
public:
    // Real seconds and frame count of the running game, for each line.
    using Clock = std::function<std::pair<double, long long>()>;
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // A change under the current source (see LedgerSource).
    void Append(const std::string& key, int oldValue, int newValue, const std::string& status = "ok");
    // A line with its own source, for changes no game operation made.
    void AppendFrom(const std::string& operation, const std::string& item, const std::string& key, int oldValue,
                    int newValue, const std::string& status);
    // After the record is read: values that moved without a line (an older record, an
    // edit, a failed check) get one, so the lines of a key always add up to its value.
    void Reconcile(const std::map<std::string, int>& values, const std::map<std::string, long long>& tampered);

    const std::vector<LedgerLine>& lines() const { return lines_; }
    int session() const { return session_; }
    // Lines appended since the record was opened.
    size_t firstOfSession() const { return loaded_; }

    void CreateTable(Connection& connection) override;
    void Load(Connection& connection) override;
    std::unique_ptr<TableRows> NewRows() const override;
    void TakePending(TableRows& rows) override;
    void BatchDone(const TableRows& rows) override;
    void QueueEverything() override;

private:
    std::vector<LedgerLine> lines_;
    size_t loaded_ = 0;    // lines read at open
    size_t taken_ = 0;     // lines handed over; a failed batch sets it back to its first line
    int session_ = 1;
    Clock clock_;
};

// The current source's operation and item ("" when none is held).
std::pair<std::string, std::string> CurrentLedgerSource();

}  // namespace runtime
