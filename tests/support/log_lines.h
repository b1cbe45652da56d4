#pragma once
// Reading back what the game logged. The test environment clears the log before each test.
#include <string>
#include <string_view>

#include "runtime/base/log_sink.h"

namespace testing_support {

inline int LogLinesContaining(std::string_view fragment) {
    int count = 0;
    for (const auto& line : runtime::LogSink::Instance().Lines()) count += line.text.find(fragment) != std::string::npos;
    return count;
}

}  // namespace testing_support
