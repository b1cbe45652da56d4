#pragma once
// The engine log. Game code writes diagnostic lines here; the runtime captures every
// line (the headless runner prints them with their frame number) and nothing in the
// game reads them back.
#include <string>
#include <string_view>

enum class LogType { Log, Warning, Error, Exception };

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
}  // namespace Debug
