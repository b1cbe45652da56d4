// Random store operations against a plain in-memory model, with the record closed and
// reopened between them: whatever the store holds after a reopen must be exactly what the
// model holds, bit for bit (NaN as NaN: SQLite keeps it as NULL).
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "runtime/storage/storage.h"
#include "soak.h"

namespace faults {

namespace {

using Value = runtime::PrefValue;

bool Same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return std::isnan(*x) ? std::isnan(y) : std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(y);
    }
    return a == b;
}

// The pool is small, 64 keys, so operations keep returning to the same key and overwrite it,
// change its type or delete it. Carid and CarID check that case matters. The explicit length in
// "a\0b" keeps the text past the NUL.
std::vector<std::string> Keys() {
    std::vector<std::string> keys = {"Carid", "CarID", "SSke", "HRD", "Fuelvalue", "lock0", "lock12", "Rims_ID_Buyed112",
                                     "", " ", "UserName", "\xd9\x86\xd8\xa7\xd9\x85", std::string("a\0b", 3),
                                     std::string(300, 'k')};
    for (int i = 0; i < 50; ++i) keys.push_back("key" + std::to_string(i));
    return keys;
}

class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}
    // Gives 0 to n - 1. n must be at least 1, as 0 would wrap the upper bound round to the largest
    // size_t.
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    int Int() {
        static const int edges[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                    std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max() - 1, 2, 3};
        // Half the draws come from the edge list, because a plain 32-bit draw would hit a given
        // limit about once in four billion tries.
        if (Below(2) == 0) return edges[Below(std::size(edges))];
        return static_cast<int>(random_());
    }
    float Float() {
        static const float edges[] = {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                                      std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                      std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                                      std::numeric_limits<float>::lowest(), std::numeric_limits<float>::min(), 0.41f,
                                      100.0f};
        if (Below(2) == 0) return edges[Below(std::size(edges))];
        return std::bit_cast<float>(static_cast<std::uint32_t>(random_()));  // any bit pattern, NaNs included
    }
    std::string String() {
        static const std::string edges[] = {"", "Torvel 2", "\xd8\xaa\xd9\x87\xd8\xb1\xd8\xa7\xd9\x86",
                                            std::string("\0", 1), std::string("x\0y\0", 4), std::string(5000, 'z'),
                                            "\xf0\x9f\x9a\x97", "'; DROP TABLE prefs; --"};
        if (Below(2) == 0) return edges[Below(std::size(edges))];
        std::string text(Below(40), '\0');
        // ASCII with NUL among it; the fixed texts above bring the multi-byte UTF-8.
        for (char& c : text) c = static_cast<char>(Below(0x80));
        return text;
    }

private:
    std::mt19937 random_;
};

}  // namespace

bool ModelSoak(long long count, std::uint32_t seed, std::ostream& out) {
    SilenceLog();
    Scratch scratch;
    Generator gen(seed);
    const std::vector<std::string> keys = Keys();
    // Three of these names are also in Keys(), so a value that strayed between the two stores
    // would show up as a difference.
    const std::string secureKeys[] = {"SSke", "HRD", "key1", std::string("s\0t", 3)};
    std::map<std::string, Value> model;
    std::map<std::string, int> secureModel;
    auto storage = std::make_unique<runtime::Storage>(scratch.path());
    long long differences = 0, reopens = 0, commits = 0;
    // Walks both maps in step, which relies on values() iterating in the model's key order. The
    // size check comes first so that m cannot run past the end. One call adds at most two
    // differences, one for each store, however many entries are wrong.
    auto compare = [&] {
        const auto& held = storage->prefs().values();
        bool same = held.size() == model.size();
        auto m = model.cbegin();
        for (auto it = held.begin(); same && it != held.end(); ++it, ++m) {
            same = it->first == m->first && Same(it->second, m->second);
        }
        if (!same) ++differences;
        if (storage->secure().values() != secureModel) ++differences;
    };
    for (long long op = 0; op < count; ++op) {
        const std::string& key = keys[gen.Below(keys.size())];
        // The number of case labels sets the weights out of 20: eight for plain writes, one for a
        // delete, two for secure writes, three for commits, and four (16 to 19) for reads.
        switch (gen.Below(20)) {
            case 0: case 1: case 2: {
                const int v = gen.Int();
                storage->prefs().SetInt(key, v);
                model[key] = v;
                break;
            }
            case 3: case 4: case 5: {
                const float v = gen.Float();
                storage->prefs().SetFloat(key, v);
                model[key] = v;
                break;
            }
            case 6: case 7: {
                const std::string v = gen.String();
                storage->prefs().SetString(key, v);
                model[key] = v;
                break;
            }
            case 8:
                // The key may be absent; erase then does nothing, and the store is expected to
                // match.
                storage->prefs().DeleteKey(key);
                model.erase(key);
                break;
            case 9: case 10: {
                const std::string& secure = secureKeys[gen.Below(std::size(secureKeys))];
                const int v = gen.Int();
                storage->secure().SetInt(secure, v);
                secureModel[secure] = v;
                break;
            }
            case 11: case 12: case 13:
                storage->CommitPending();
                ++commits;
                break;
            case 14:
                // One in 20 times one in 50 gives a reopen about every 1000 operations, so roughly
                // 1000 in a run of a million.
                if (gen.Below(50) == 0) {
                    // Closing commits what is queued; the next session reads it all back.
                    storage.reset();
                    // The old store is reset first because make_unique would otherwise open the
                    // folder again before the assignment destroyed the old one.
                    storage = std::make_unique<runtime::Storage>(scratch.path());
                    ++reopens;
                    compare();
                }
                break;
            case 15:
                // Rarer still, about once in 4000 operations.
                if (gen.Below(200) == 0) storage->OnPauseOrQuit();
                break;
            default: {
                // Reads in between see memory as the model has it.
                auto found = model.find(key);
                // Checks presence alone; values are compared at the reopens.
                if (storage->prefs().HasKey(key) != (found != model.end())) ++differences;
                break;
            }
        }
    }
    // A last reopen covers the operations since the previous one, and gives a short run at least
    // one full comparison.
    storage.reset();
    storage = std::make_unique<runtime::Storage>(scratch.path());
    ++reopens;
    compare();
    // Only the store itself wrote this record, so a detection here is a false alarm and fails the
    // soak even with no differences.
    const bool tampered = storage->secure().TamperDetected();
    out << "model: " << count << " operations, " << commits << " commits, " << reopens << " reopens, " << differences
        << " differences" << (tampered ? ", tamper falsely detected" : "") << '\n';
    return differences == 0 && !tampered;
}

}  // namespace faults
