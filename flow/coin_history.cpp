#include "flow/coin_history.h"

void CoinHistory::OnEnable() { Refresh(); }

void CoinHistory::Refresh() {
    const auto lines = CoinLedger::Last(Lines.size());
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (!Lines[i]) continue;
        // Newest first: the ledger gives the oldest of the last few first.
        Lines[i]->text = i < lines.size() ? LineText(lines[lines.size() - 1 - i]) : std::string();
    }
    if (lines.empty() && !Lines.empty() && Lines[0]) Lines[0]->text = EmptyText;
}

std::string CoinHistory::LineText(const LedgerLine& line) const {
    std::string label = OtherLabel;
    for (size_t i = 0; i < Operations.size() && i < Labels.size(); ++i) {
        if (Operations[i] == line.operation) label = Labels[i];
    }
    const long long change = static_cast<long long>(line.newValue) - line.oldValue;
    // Appended, not "+" + ...: GCC 12 at -O3 takes that form for an overlapping copy.
    const std::string signedChange = std::string(change > 0 ? "+" : "").append(std::to_string(change));
    // Stored texts are in display order, left to right: the figures go to the left of the
    // label, the balance leftmost, so that the line reads label, change, balance.
    if (line.status == "refused") return "(" + signedChange + ")  " + RefusedLabel + " " + label;
    return std::to_string(line.newValue) + "   " + signedChange + "  " + label;
}

void CoinHistory::Describe(TypeBuilder<CoinHistory>& t) {
    t.Field("Lines", &CoinHistory::Lines);
    t.Field("Operations", &CoinHistory::Operations);
    t.Field("Labels", &CoinHistory::Labels).Shown();
    t.Field("OtherLabel", &CoinHistory::OtherLabel).Shown();
    t.Field("RefusedLabel", &CoinHistory::RefusedLabel).Shown();
    t.Field("EmptyText", &CoinHistory::EmptyText).Shown();
    t.Op("Refresh", &CoinHistory::Refresh);
}
