#pragma once
// The last few lines of the coin ledger on the garage's profile panel, in Persian: what
// paid or charged, the change and the balance after it. Refreshed whenever the panel
// opens. The texts are scene data, stored shaped for display; a line reads right to left
// as label, change, balance.
#include <string>
#include <vector>

#include "platform/coin_ledger.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"

class CoinHistory : public Behaviour {
public:
    // One label per line shown, newest first; lines past the ledger's length are emptied.
    std::vector<Ref<Text>> Lines;
    // The ledger's operation names and, in the same order, their labels.
    std::vector<std::string> Operations;
    std::vector<std::string> Labels;
    // For an operation not in the list, and the word added to a refused line.
    std::string OtherLabel;
    std::string RefusedLabel;
    // Shown on the first line while the ledger is empty.
    std::string EmptyText;

    void OnEnable() override;
    void Refresh();
    // One line as it is shown (visual order).
    std::string LineText(const LedgerLine& line) const;

    static void Describe(TypeBuilder<CoinHistory>& t);
};
