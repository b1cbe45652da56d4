// The one main of every test executable. Each test starts with an empty, quiet log: its
// lines are read back through LogSink, and echoing them would bury gtest's own report.
#include <gtest/gtest.h>

#include "runtime/base/log_sink.h"

namespace {

class QuietLogPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        auto& sink = runtime::LogSink::Instance();
        sink.SetEchoToStderr(false);
        sink.Clear();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new QuietLogPerTest);
    return RUN_ALL_TESTS();
}
