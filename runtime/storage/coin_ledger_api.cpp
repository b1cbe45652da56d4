// The game-facing CoinLedger, over the installed record's ledger.
#include "platform/coin_ledger.h"
#include "runtime/storage/storage.h"

// Stores the amount asked for as the line's new value although nothing changed, which is why
// Reconcile skips lines with this status.
void CoinLedger::Refused(const std::string& key, int value, int wanted) {
    if (runtime::CoinLedgerTable* ledger = runtime::CurrentLedger()) ledger->Append(key, value, wanted, "refused");
}

std::vector<LedgerLine> CoinLedger::Last(size_t count) {
    runtime::CoinLedgerTable* ledger = runtime::CurrentLedger();
    if (ledger == nullptr) return {};
    const auto& lines = ledger->lines();
    // Sizes are unsigned, so asking for 10 of 3 lines must not subtract; 10 of 25 starts at 15.
    const size_t from = lines.size() > count ? lines.size() - count : 0;
    return {lines.begin() + static_cast<long>(from), lines.end()};
}
