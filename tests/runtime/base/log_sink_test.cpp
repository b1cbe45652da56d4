// The log keeps what scripts ask about, but not everything a long session writes.
#include <gtest/gtest.h>

#include "runtime/base/log_sink.h"

namespace {

TEST(LogSink, KeepsTheRecentLinesAndDropsTheOldestOfALongSession) {
    auto& sink = runtime::LogSink::Instance();
    sink.SetEchoToStderr(false);
    sink.Clear();
    Debug::Log("first line");
    const size_t total = 2 * runtime::LogSink::kKeptLines + 10;
    for (size_t i = 1; i < total; ++i) Debug::Log("line " + std::to_string(i));
    EXPECT_GE(sink.Lines().size(), runtime::LogSink::kKeptLines);
    EXPECT_LE(sink.Lines().size(), 2 * runtime::LogSink::kKeptLines);
    EXPECT_FALSE(sink.Contains("first line"));
    EXPECT_EQ(sink.Lines().back().text, "line " + std::to_string(total - 1));
    sink.Clear();
}

}  // namespace
