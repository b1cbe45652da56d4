#pragma once
// Moving a damaged save file out of the way, keeping it for inspection instead of
// deleting the player's data.
#include <filesystem>
#include <optional>
#include <string>

namespace runtime {

// Renames `file` to "<file>.damaged-YYYYmmdd-HHMMSS" (with "-n" added when that name is
// taken), together with its SQLite "-wal" and "-shm" companions so the moved database can
// still be opened as it was. Returns the new name of `file`, or nullopt with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace runtime
