#pragma once
// Where engine log lines go. The runtime installs one sink; tests and the headless
// runner read the captured lines back.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"

namespace runtime {

struct LogLine {
    LogType type;
    long long frame;  // engine frame count when the line was written
    std::string text;
};

class LogSink {
public:
    // Lines kept for Lines() and Contains(): a window left running for hours must not grow
    // without bound, and scripts and tests ask about far fewer. The oldest go first.
    static constexpr size_t kKeptLines = 100000;

    using Listener = std::function<void(const LogLine&)>;

    static LogSink& Instance();

    void Write(LogType type, std::string_view text);
    // The frame number stamped on each line; the engine points this at its frame count.
    void SetFrameSource(std::function<long long()> source);
    // Called for every line as it is written (the runner prints from here).
    void SetListener(Listener listener);
    // Also echo lines to stderr when no listener is set (default on).
    void SetEchoToStderr(bool echo) { echo_ = echo; }

    // At least the last kKeptLines lines, oldest first.
    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    std::function<long long()> frameSource_;
    Listener listener_;
    bool echo_ = true;
};

}  // namespace runtime
