// Mutations of signed rows, as a player editing the file would make them: a bit flipped in
// a value or its MAC, a signed value and MAC copied to another key, two rows swapped, a MAC
// cut short. Every mutated row must read as missing with the tamper flag up, and every
// untouched row (and every unmutated record) must read as it was written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "runtime/storage/storage.h"
#include "soak.h"

namespace faults {

namespace {
// A key of the soak's own, so it needs no key file.
constexpr const char* kSoakKey = "7f3c1a9e5b2d4c6e8f0a1b3c5d7e9f11223344556677889900aabbccddeeff01";
const std::vector<std::string> kRows = {"SSke", "HRD", "Rows2", "Rows3", "Rows4", "Rows5"};

std::string Quote(const std::string& key) { return "'" + key + "'"; }
}  // namespace

bool TamperSoak(long long count, std::uint32_t seed, std::ostream& out) {
    SilenceLog();
    Scratch scratch;
    const auto pristine = scratch.path() / "pristine";
    const auto work = scratch.path() / "work";
    std::map<std::string, int> written;
    {
        runtime::Storage storage(pristine, kSoakKey);
        int value = 1500;
        for (const auto& key : kRows) {
            storage.secure().SetInt(key, value);
            written[key] = value;
            value = value * 7 + 13;
        }
        storage.OnPauseOrQuit();
    }
    std::mt19937 random(seed);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    long long mutations = 0, caught = 0, missed = 0, falsePositives = 0, controls = 0;
    long long kinds[6] = {};
    for (long long round = 0; round < count; ++round) {
        std::filesystem::remove_all(work);
        std::filesystem::copy(pristine, work);
        const std::string a = kRows[static_cast<std::size_t>(below(static_cast<int>(kRows.size())))];
        std::string b = a;
        while (b == a) b = kRows[static_cast<std::size_t>(below(static_cast<int>(kRows.size())))];
        const int kind = below(6);
        std::vector<std::string> mutated;
        {
            RawRecord raw(work / "prefs.db");
            switch (kind) {
                case 0:  // a bit of the value
                {
                    // SQLite has no XOR: (v | m) - (v & m).
                    const std::string m = std::to_string(1LL << below(32));
                    raw.Exec("UPDATE secure_prefs SET value = (value | " + m + ") - (value & " + m + ") WHERE key = " + Quote(a));
                }
                    mutated = {a};
                    break;
                case 1: {  // a bit of the MAC
                    const int byte = below(32), bit = below(8);
                    const std::string hex = raw.Text("SELECT hex(mac) FROM secure_prefs WHERE key = " + Quote(a));
                    std::string flipped = hex;
                    const int original = std::stoi(hex.substr(static_cast<std::size_t>(byte) * 2, 2), nullptr, 16);
                    char pair[3];
                    std::snprintf(pair, sizeof pair, "%02X", original ^ (1 << bit));
                    flipped.replace(static_cast<std::size_t>(byte) * 2, 2, pair);
                    raw.Exec("UPDATE secure_prefs SET mac = x'" + flipped + "' WHERE key = " + Quote(a));
                    mutated = {a};
                    break;
                }
                case 2:  // a signed value with its MAC copied onto another key
                    raw.Exec("UPDATE secure_prefs SET (value, mac) = (SELECT value, mac FROM secure_prefs WHERE key = " +
                             Quote(a) + ") WHERE key = " + Quote(b));
                    mutated = {b};
                    break;
                case 3: {  // two rows swapped
                    auto row = [&](const std::string& key) {
                        return std::make_pair(raw.Text("SELECT value FROM secure_prefs WHERE key = " + Quote(key)),
                                              raw.Text("SELECT hex(mac) FROM secure_prefs WHERE key = " + Quote(key)));
                    };
                    const auto first = row(a), second = row(b);
                    raw.Exec("UPDATE secure_prefs SET value = " + second.first + ", mac = x'" + second.second +
                             "' WHERE key = " + Quote(a));
                    raw.Exec("UPDATE secure_prefs SET value = " + first.first + ", mac = x'" + first.second +
                             "' WHERE key = " + Quote(b));
                    mutated = {a, b};
                    break;
                }
                case 4:  // the MAC cut short
                    raw.Exec("UPDATE secure_prefs SET mac = substr(mac, 1, " + std::to_string(below(32)) +
                             ") WHERE key = " + Quote(a));
                    mutated = {a};
                    break;
                default:  // untouched: the control
                    break;
            }
        }
        ++kinds[kind];
        runtime::Storage storage(work, kSoakKey);
        if (mutated.empty()) {
            ++controls;
            if (storage.secure().TamperDetected()) ++falsePositives;
        } else {
            mutations += static_cast<long long>(mutated.size());
            if (!storage.secure().TamperDetected()) ++missed;
        }
        for (const auto& key : kRows) {
            const bool isMutated = std::find(mutated.begin(), mutated.end(), key) != mutated.end();
            if (isMutated) {
                if (storage.secure().HasKey(key)) {
                    ++missed;
                } else {
                    ++caught;
                }
            } else if (!storage.secure().HasKey(key) || storage.secure().GetInt(key) != written[key]) {
                ++falsePositives;
            }
        }
    }
    const double share = mutations > 0 ? 100.0 * static_cast<double>(caught) / static_cast<double>(mutations) : 100.0;
    out << "tamper: " << mutations << " mutated rows in " << count << " rounds (value bit " << kinds[0] << ", MAC bit "
        << kinds[1] << ", moved " << kinds[2] << ", swapped " << kinds[3] << ", truncated " << kinds[4] << ", controls "
        << controls << "): " << caught << " caught (" << share << " %), " << missed << " missed, " << falsePositives
        << " false positives\n";
    return missed == 0 && falsePositives == 0;
}

}  // namespace faults
