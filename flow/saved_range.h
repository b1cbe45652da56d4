#pragma once
// A saved record can be edited by hand, so a saved number may lie outside what the game
// ever writes. These bring a value read from the record into [low, high] for use, with one
// log line naming the key when it was outside. The stored value is left as it is, as for
// other hand-edited indexes: the game's next write of the key replaces it.
#include <string>

namespace saved_record {

int IntInRange(const std::string& key, int saved, int low, int high);
// NaN, which the store keeps as it was written, becomes `nanValue`.
float FloatInRange(const std::string& key, float saved, float low, float high, float nanValue);

}  // namespace saved_record
