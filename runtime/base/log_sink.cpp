/*
 * Collects engine log lines: the Debug functions pass their text to one shared sink, which stamps
 * it with a frame number, shows it through the listener or stderr, and then stores it.
 */
#include "runtime/base/log_sink.h"

#include <cstdio>

namespace runtime {

LogSink& LogSink::Instance() {
    static LogSink sink;
    return sink;
}

void LogSink::Write(LogType type, std::string_view text) {
    LogLine line{type, frameSource_ ? frameSource_() : 0, std::string(text)};
    // A listener replaces the stderr echo, and it runs before the line is stored.
    if (listener_) {
        listener_(line);
    } else if (echo_) {
        std::fprintf(stderr, "[frame %lld] %s\n", line.frame, line.text.c_str());
    }
    // Trimming half a buffer at a time keeps each write O(1) on average.
    if (lines_.size() >= 2 * kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(kKeptLines));
    // At 200000 stored lines the oldest 100000 go before this one is added, leaving 100001.
    lines_.push_back(std::move(line));
}

void LogSink::SetFrameSource(std::function<long long()> source) { frameSource_ = std::move(source); }

void LogSink::SetListener(Listener listener) { listener_ = std::move(listener); }

bool LogSink::Contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace runtime

namespace Debug {
void Log(std::string_view message) { runtime::LogSink::Instance().Write(LogType::Log, message); }
void LogWarning(std::string_view message) { runtime::LogSink::Instance().Write(LogType::Warning, message); }
void LogError(std::string_view message) { runtime::LogSink::Instance().Write(LogType::Error, message); }
}  // namespace Debug
