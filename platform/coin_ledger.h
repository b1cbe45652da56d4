#pragma once
// The history of the secure values (the coin balance and the drift record). Every change
// of a SecurePrefs value is kept as one line, written in the same commit as the value, so
// a player's coins can always be accounted for. The game names what paid or charged by
// holding a LedgerSource while it writes; a charge it turns down it reports as refused.
#include <cstdint>
#include <string>
#include <vector>

struct LedgerLine {
    long long id = 0;       // 1, 2, ... in the order the changes were made
    int session = 0;        // the nth time the record was opened
    double time = 0.0;      // real seconds since that session started
    long long frame = 0;    // Time.frameCount when the change was made
    std::string key;        // "SSke", "HRD"
    int oldValue = 0;
    int newValue = 0;
    std::string operation;  // what paid or charged: "BuyCar", "AdCoin", ...
    std::string item;       // the car or item it was for, or ""
    std::string status;     // "ok", "refused", "tampered", "outside"
};

// Names the operation (and the car or item) behind the secure-value changes made while it
// lives. Sources nest: the innermost names the change.
class LedgerSource {
public:
    explicit LedgerSource(std::string operation, std::string item = {});
    ~LedgerSource();
    LedgerSource(const LedgerSource&) = delete;
    LedgerSource& operator=(const LedgerSource&) = delete;
};

class CoinLedger {
public:
    // A change of `key` from `value` to `wanted` that the game turned down (a price above
    // the balance), under the current source. Nothing about the value changes.
    static void Refused(const std::string& key, int value, int wanted);
    // The newest `count` lines, oldest first.
    static std::vector<LedgerLine> Last(size_t count);
};
