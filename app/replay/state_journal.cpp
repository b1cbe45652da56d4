#include "app/replay/state_journal.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace app {

namespace {

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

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

}  // namespace

StateJournalWriter::StateJournalWriter(const std::filesystem::path& file) : out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write " + file.string());
}

void StateJournalWriter::Write(long long frame, const StateSnapshot& snapshot) {
    out_ << "frame " << frame << '\n';
    std::map<std::string, std::string> now;
    for (const auto& entry : snapshot) {
        now.emplace(entry.name, entry.value);
        auto found = last_.find(entry.name);
        if (found == last_.end() || found->second != entry.value) out_ << '=' << Escape(entry.name) << '\t' << Escape(entry.value) << '\n';
    }
    for (const auto& [name, value] : last_) {
        if (!now.count(name)) out_ << '-' << Escape(name) << '\n';
    }
    out_.flush();
    last_ = std::move(now);
}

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
