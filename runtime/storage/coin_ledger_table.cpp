/*
 * Keeps the ledger as a growing list in memory and writes its unwritten tail to SQLite in batches.
 * Load fills the list and has to run before the first Append, because it clears what is there.
 * After that, new lines go on the end, labelled by the innermost LedgerSource, and taken_ marks
 * where the unwritten ones start. TakePending copies that tail into a LedgerRows, whose Write
 * stores it, and BatchDone moves the mark back when a batch returns with its rows still in it.
 */
#include "runtime/storage/coin_ledger_table.h"

#include <algorithm>
#include <set>
#include <vector>

#include "runtime/storage/sqlite_connection.h"

namespace runtime {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS coin_ledger("
    "id INTEGER PRIMARY KEY, session INTEGER NOT NULL, time REAL NOT NULL, frame INTEGER NOT NULL, "
    "key TEXT NOT NULL, old INTEGER NOT NULL, new INTEGER NOT NULL, "
    "operation TEXT NOT NULL, item TEXT NOT NULL, status TEXT NOT NULL)";
// The order matters: AppendFrom numbers a new line from the last one in the list, and Reconcile
// searches from the end for the latest.
constexpr const char* kSelect =
    "SELECT id, session, time, frame, key, old, new, operation, item, status FROM coin_ledger ORDER BY id";
// A plain INSERT would fail on an id already stored, which a retried batch or QueueEverything can
// hand over again.
constexpr const char* kInsert =
    "INSERT OR REPLACE INTO coin_ledger(id, session, time, frame, key, old, new, operation, item, status) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";

// Only the rows queue: the ledger has no keys, so one marker stands for "lines to write".
const std::string kPending = "lines";

std::vector<std::pair<std::string, std::string>>& SourceStack() {
    static std::vector<std::pair<std::string, std::string>> stack;
    return stack;
}

}  // namespace

std::pair<std::string, std::string> CurrentLedgerSource() {
    const auto& stack = SourceStack();
    return stack.empty() ? std::pair<std::string, std::string>{} : stack.back();
}

void CoinLedgerTable::Append(const std::string& key, int oldValue, int newValue, const std::string& status) {
    auto [operation, item] = CurrentLedgerSource();
    AppendFrom(operation, item, key, oldValue, newValue, status);
}

void CoinLedgerTable::AppendFrom(const std::string& operation, const std::string& item, const std::string& key,
                                 int oldValue, int newValue, const std::string& status) {
    LedgerLine line;
    // Counting from the last line keeps the ids rising: 42 follows 41, and an empty ledger starts
    // at 1.
    line.id = lines_.empty() ? 1 : lines_.back().id + 1;
    line.session = session_;
    if (clock_) std::tie(line.time, line.frame) = clock_();
    line.key = key;
    line.oldValue = oldValue;
    line.newValue = newValue;
    line.operation = operation.empty() ? "unnamed" : operation;
    line.item = item;
    line.status = status;
    lines_.push_back(std::move(line));
    dirty_.insert(kPending);
}

// Compares, for each key, where its lines end with the value now in the record, and appends a line
// for the gap. Lines ending at 50 with 80 in the record give one from 50 to 80, marked "outside".
// A second run then finds no gap, but a tampered key gets a line on each run, even when the two
// values agree.
void CoinLedgerTable::Reconcile(const std::map<std::string, int>& values, const std::map<std::string, long long>& tampered) {
    // Gathered first because AppendFrom grows lines_, which would invalidate an iterator still
    // walking it.
    std::set<std::string> keys;
    for (const auto& line : lines_) keys.insert(line.key);
    for (const auto& entry : values) keys.insert(entry.first);
    for (const auto& entry : tampered) keys.insert(entry.first);
    for (const std::string& key : keys) {
        int last = 0;
        bool seen = false;
        for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
            // A refused line holds the amount wanted, not one that took effect.
            if (line->key == key && line->status != "refused") {
                last = line->newValue;
                seen = true;
                break;
            }
        }
        auto found = values.find(key);
        // A key missing from the record counts as 0, so lines ending at 30 are closed by one from
        // 30 to 0.
        const int now = found == values.end() ? 0 : found->second;
        if (auto bad = tampered.find(key); bad != tampered.end()) {
            AppendFrom("record check", "stored " + std::to_string(bad->second), key, last, now, "tampered");
        } else if (last != now) {
            AppendFrom("record opened", seen ? "changed outside the game" : "before the ledger", key, last, now, "outside");
        }
    }
}

void CoinLedgerTable::CreateTable(Connection& connection) { connection.Exec(kCreate); }

void CoinLedgerTable::Load(Connection& connection) {
    CreateTable(connection);
    lines_.clear();
    dirty_.clear();
    Statement& select = connection.Cached(kSelect);
    try {
        while (select.Step()) {
            LedgerLine line;
            line.id = select.ColumnInt(0);
            line.session = static_cast<int>(select.ColumnInt(1));
            line.time = select.ColumnDouble(2);
            line.frame = select.ColumnInt(3);
            line.key = select.ColumnText(4);
            line.oldValue = static_cast<int>(select.ColumnInt(5));
            line.newValue = static_cast<int>(select.ColumnInt(6));
            line.operation = select.ColumnText(7);
            line.item = select.ColumnText(8);
            line.status = select.ColumnText(9);
            lines_.push_back(std::move(line));
        }
    } catch (...) {
        // The statement is cached for reuse, and SQLite keeps its read open until it is reset, so
        // a failed load must reset it too.
        select.Reset();
        throw;
    }
    select.Reset();
    int last = 0;
    for (const auto& line : lines_) last = std::max(last, line.session);
    // One past the highest stored session: 5 after 4, and 1 for an empty table.
    session_ = last + 1;
    // Lines just read are already stored, so only later ones are left to take.
    loaded_ = taken_ = lines_.size();
}

namespace {

class LedgerRows : public TableRows {
public:
    size_t first = 0;  // index in the table's lines of the first one here
    std::vector<LedgerLine> lines;

    bool empty() const override { return lines.empty(); }
    void Clear() override { lines.clear(); }

    void Write(Connection& connection) const override {
        Statement& insert = connection.Cached(kInsert);
        for (const LedgerLine& line : lines) {
            insert.Bind(1, line.id)
                .Bind(2, static_cast<long long>(line.session))
                .Bind(3, line.time)
                .Bind(4, line.frame)
                .Bind(5, std::string_view(line.key))
                .Bind(6, static_cast<long long>(line.oldValue))
                .Bind(7, static_cast<long long>(line.newValue))
                .Bind(8, std::string_view(line.operation))
                .Bind(9, std::string_view(line.item))
                .Bind(10, std::string_view(line.status))
                .Run();
        }
    }
};

}  // namespace

std::unique_ptr<TableRows> CoinLedgerTable::NewRows() const { return std::make_unique<LedgerRows>(); }

// The rows must come from this table's NewRows, as the cast is unchecked. Lines are copied because
// lines() goes on serving them. With 12 lines and taken_ at 10, the batch gets first = 10 and two
// lines, and taken_ becomes 12.
void CoinLedgerTable::TakePending(TableRows& taken) {
    if (dirty_.empty()) return;
    auto& rows = static_cast<LedgerRows&>(taken);
    rows.first = taken_;
    rows.lines.assign(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    dirty_.clear();
}

// Empty rows leave nothing to redo. When several batches come back, the smallest start wins: first
// = 10 and then 12 leaves taken_ at 10.
void CoinLedgerTable::BatchDone(const TableRows& done) {
    const auto& rows = static_cast<const LedgerRows&>(done);
    if (rows.empty()) return;
    // Taken again from the batch's first line. Lines a later batch wrote meanwhile are
    // written once more, which replaces them with themselves (the id is the key).
    taken_ = std::min(taken_, rows.first);
    dirty_.insert(kPending);
}

void CoinLedgerTable::QueueEverything() {
    taken_ = 0;
    if (!lines_.empty()) dirty_.insert(kPending);
}

}  // namespace runtime

// ---- the game-facing CoinLedger and LedgerSource

LedgerSource::LedgerSource(std::string operation, std::string item) {
    runtime::SourceStack().emplace_back(std::move(operation), std::move(item));
}

// Pops the top entry whichever source pushed it, so sources must end in the reverse order of their
// start, as nested locals do.
LedgerSource::~LedgerSource() {
    if (!runtime::SourceStack().empty()) runtime::SourceStack().pop_back();
}
