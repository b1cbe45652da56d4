#pragma once
// What the game's state holds at the end of a frame, as an ordered list of named values:
// every object (active flag, tag, layer), every component's described fields (transforms
// and rigid bodies included), the clock, the next random draw and the saved record with
// the ledger lines of this session's frames. Two runs that agree on every entry agree on
// the game; the hash folds the list into one number that a recording can carry.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

class Session;

struct StateEntry {
    std::string name;   // "/Car#Transform.position", "prefs Carid", ...
    std::string value;  // as a script prints it
};

using StateSnapshot = std::vector<StateEntry>;

// The entries, and their hash in `hash` when given.
StateSnapshot TakeSnapshot(Session& session, std::uint64_t* hash = nullptr);
// The same hash without writing the entries down: no text is made for names or numbers.
std::uint64_t StateHash(Session& session);
std::string HashText(std::uint64_t hash);  // 16 hex digits

}  // namespace app
