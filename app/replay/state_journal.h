#pragma once
// The values behind a recording's hashes, kept next to it (FILE.state) so that a replay
// whose hash differs can name the first value that differs. Each hash point writes only
// the entries that changed since the one before:
//
//   frame 60
//   =NAME<TAB>VALUE     a new or changed entry
//   -NAME               an entry that is gone
//
// with tab, newline and backslash inside names and values written as \t, \n and \\.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/replay/state_snapshot.h"

namespace app {

class StateJournalWriter {
public:
    // Throws std::runtime_error when the file cannot be written.
    explicit StateJournalWriter(const std::filesystem::path& file);
    void Write(long long frame, const StateSnapshot& snapshot);

private:
    void Entry(const StateEntry& entry);
    void Reshaped(const StateSnapshot& snapshot);

    std::ofstream out_;
    StateSnapshot last_;      // the point before, as taken
    bool lastUnique_ = true;  // no name repeats in last_
};

// The entries recorded at `frame`, in the order they were taken; nullopt with `error`
// set when the file is missing, unreadable or has no such frame.
std::optional<StateSnapshot> ReadJournalAt(const std::filesystem::path& file, long long frame, std::string& error);

// "NAME: recorded VALUE, now VALUE" for the first entry of `now` (in its order) that the
// recording lacks or holds otherwise, else the first recorded entry that is gone; ""
// when they agree.
std::string FirstDifference(const StateSnapshot& recorded, const StateSnapshot& now);

}  // namespace app
