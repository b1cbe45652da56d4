/*
 * Stores state snapshots as differences and rebuilds one later to name the first value that
 * differs. Write puts down a frame header, then a line starting with = for each entry to be set
 * and one starting with - for each name that vanished, and keeps the snapshot for the next
 * comparison. ReadJournalAt applies these lines from the top of the file through the wanted frame,
 * and FirstDifference compares the result with another snapshot. Escaping keeps an entry on one
 * line and leaves the tab free to separate name from value.
 */
#include "app/replay/state_journal.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace app {

namespace {

// Undoes WriteEscaped: a backslash before t or n gives tab or newline, and before another
// character that character itself. A lone backslash at the end is kept.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

// Tab, newline and backslash escaped straight into the file: most text needs no copy.
void WriteEscaped(std::ostream& out, std::string_view text) {
    // Start of the text not yet written; it goes out in one piece when a special character or the
    // end is reached.
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' && c != '\t' && c != '\n') continue;
        out.write(text.data() + plain, static_cast<std::streamsize>(i - plain));
        out << (c == '\\' ? "\\\\" : c == '\t' ? "\\t" : "\\n");
        plain = i + 1;
    }
    out.write(text.data() + plain, static_cast<std::streamsize>(text.size() - plain));
}

bool SameNames(const StateSnapshot& a, const StateSnapshot& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name) return false;
    }
    return true;
}

}  // namespace

StateJournalWriter::StateJournalWriter(const std::filesystem::path& file) : out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write " + file.string());
}

void StateJournalWriter::Entry(const StateEntry& entry) {
    out_.put('=');
    WriteEscaped(out_, entry.name);
    out_.put('\t');
    WriteEscaped(out_, entry.value);
    out_.put('\n');
}

void StateJournalWriter::Write(long long frame, const StateSnapshot& snapshot) {
    out_ << "frame " << frame << '\n';
    // Between two hash points a session mostly moves values, not objects: the entries come
    // in the same order under the same names, and only the values need comparing.
    if (lastUnique_ && SameNames(last_, snapshot)) {
        for (size_t i = 0; i < snapshot.size(); ++i) {
            if (last_[i].value == snapshot[i].value) continue;
            Entry(snapshot[i]);
            last_[i].value = snapshot[i].value;
        }
    } else {
        Reshaped(snapshot);
    }
    out_.flush();
}

void StateJournalWriter::Reshaped(const StateSnapshot& snapshot) {
    // A repeated name compares with its first entry of the point before.
    std::unordered_map<std::string_view, const std::string*> before;
    before.reserve(last_.size());
    for (const auto& entry : last_) before.emplace(entry.name, &entry.value);
    std::unordered_set<std::string_view> now;
    now.reserve(snapshot.size());
    for (const auto& entry : snapshot) {
        now.insert(entry.name);
        auto found = before.find(entry.name);
        if (found == before.end() || *found->second != entry.value) Entry(entry);
    }
    std::vector<std::string_view> gone;
    for (const auto& [name, value] : before) {
        if (!now.count(name)) gone.push_back(name);
    }
    // The hash map has no fixed order; sorting makes the order of the removal lines predictable.
    std::sort(gone.begin(), gone.end());
    for (const auto name : gone) {
        out_.put('-');
        WriteEscaped(out_, name);
        out_.put('\n');
    }
    // Fewer distinct names than entries means a name repeats; the next Write then comes here again
    // instead of comparing by position.
    lastUnique_ = now.size() == snapshot.size();
    // Must come last: the names in `before` and `gone` are views into the strings of the old
    // `last_`.
    last_ = snapshot;
}

// A frame's lines hold only changes, so the ones before it are needed too. If frame 30 sets a=1
// and b=2, frame 60 sets b=3, and frame 90 sets c=4 and removes b, then asking for 90 gives a=1,
// c=4. A frame without a header gives nullopt and an error, not the nearest one.
std::optional<StateSnapshot> ReadJournalAt(const std::filesystem::path& file, long long frame, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "no state file " + file.string() + " to name the differing value";
        return std::nullopt;
    }
    // Insertion order is kept so the recorded entries compare in the order they were taken.
    std::unordered_map<std::string, size_t> index;
    StateSnapshot entries;
    std::vector<bool> gone;
    bool found = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("frame ", 0) == 0) {
            // `found` is set at the wanted header, while that frame's own lines are still to come,
            // so reading stops at the header after it.
            if (found) break;
            found = std::stoll(line.substr(6)) == frame;
            continue;
        }
        if (line.empty()) continue;
        const size_t tab = line.find('\t');
        const std::string name = Unescape(line.substr(1, line[0] == '=' ? tab - 1 : std::string::npos));
        auto at = index.find(name);
        if (line[0] == '=') {
            const std::string value = tab == std::string::npos ? "" : Unescape(line.substr(tab + 1));
            if (at == index.end()) {
                index.emplace(name, entries.size());
                entries.push_back({name, value});
                gone.push_back(false);
            } else {
                entries[at->second].value = value;
                gone[at->second] = false;
            }
        } else if (line[0] == '-' && at != index.end()) {
            // Only flagged, not erased: the positions held in `index` stay valid, and a name that
            // returns takes its old place.
            gone[at->second] = true;
        }
    }
    if (!found) {
        error = file.string() + " holds no values for frame " + std::to_string(frame);
        return std::nullopt;
    }
    StateSnapshot live;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!gone[i]) live.push_back(std::move(entries[i]));
    }
    return live;
}

// Goes through `now` first, so a changed or new value is reported before a missing one. Recorded
// a=1, b=2 against a=1, b=3 gives "b: recorded 2, now 3". An empty result means no difference was
// found; a different order alone does not count.
std::string FirstDifference(const StateSnapshot& recorded, const StateSnapshot& now) {
    std::unordered_map<std::string, const std::string*> before;
    for (const auto& entry : recorded) before.emplace(entry.name, &entry.value);
    std::unordered_map<std::string, bool> seen;
    for (const auto& entry : now) {
        auto found = before.find(entry.name);
        if (found == before.end()) return entry.name + ": not in the recording, now " + entry.value;
        if (*found->second != entry.value) return entry.name + ": recorded " + *found->second + ", now " + entry.value;
        seen.emplace(entry.name, true);
    }
    for (const auto& entry : recorded) {
        if (!seen.count(entry.name)) return entry.name + ": recorded " + entry.value + ", now gone";
    }
    return "";
}

}  // namespace app
