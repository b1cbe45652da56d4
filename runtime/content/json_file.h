#pragma once
// Reading a content file as JSON, with parse errors placed by byte, line and column.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace runtime::content {

// Objects keep the order they were written in: fields are set, and errors listed, in file order.
using Json = nlohmann::ordered_json;

// Throws ContentError naming `display` (the path as the user wrote it).
Json ReadJsonFile(const std::filesystem::path& path, const std::string& display);

// True for a relative path that stays inside the folder it is read from (no "..", not
// absolute): every file that content names is confined to the content folder.
bool StaysInsideFolder(const std::string& path);

// "an object", "a string", ...: for "expected X, got Y" messages.
std::string KindOf(const Json& value);

}  // namespace runtime::content
