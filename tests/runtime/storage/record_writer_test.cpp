// The record's writer thread on its own: jobs are committed in the order they were handed
// over and come back, each with its outcome, however many are handed over before a wait.
#include <memory>
#include <string>
#include <vector>

#include "runtime/storage/record_writer.h"
#include "storage_test_support.h"

namespace {

using runtime::Connection;
using runtime::RecordWriter;
using runtime::WriteJob;
using storage_test::RawDb;

// A table of its own: each job appends the numbers it holds, so the file shows the order
// the commits came in. A negative number makes the commit fail.
class NumberRows : public runtime::TableRows {
public:
    std::vector<int> numbers;

    void Write(Connection& connection) const override {
        for (int number : numbers) {
            if (number < 0) throw runtime::SqliteError(SQLITE_FULL, "no room for " + std::to_string(number));
            connection.Cached("INSERT INTO numbers(n) VALUES(?1)").Bind(1, static_cast<long long>(number)).Run();
        }
    }
    bool empty() const override { return numbers.empty(); }
    void Clear() override { numbers.clear(); }
};

std::unique_ptr<WriteJob> JobOf(std::vector<int> numbers) {
    auto job = std::make_unique<WriteJob>();
    auto rows = std::make_unique<NumberRows>();
    rows->numbers = std::move(numbers);
    job->batch.push_back(std::move(rows));
    return job;
}

const std::vector<int>& NumbersOf(const WriteJob& job) { return static_cast<const NumberRows&>(*job.batch[0]).numbers; }

class RecordWriterTest : public storage_test::StorageTest {
protected:
    std::unique_ptr<RecordWriter> OpenWriter() {
        const RecordWriter::CreateTables create = [](Connection& connection) {
            connection.Exec("CREATE TABLE IF NOT EXISTS numbers(id INTEGER PRIMARY KEY, n INTEGER)");
        };
        std::string walWarning;
        bool created = false;
        auto connection = RecordWriter::OpenFile(dbFile(), create, walWarning, created);
        EXPECT_TRUE(created);
        EXPECT_EQ(walWarning, "");
        return std::make_unique<RecordWriter>(std::move(connection), dbFile(), create);
    }
};

TEST_F(RecordWriterTest, JobsHandedOverWithoutWaitingAreCommittedInOrderAndAllComeBack) {
    auto writer = OpenWriter();
    // More jobs than the writer has slots: the oldest are kept aside until the wait.
    constexpr int kJobs = 30;
    for (int i = 0; i < kJobs; ++i) writer->HandOver(JobOf({i}));

    std::vector<std::unique_ptr<WriteJob>> finished;
    writer->Wait(1, finished);
    ASSERT_EQ(finished.size(), static_cast<size_t>(kJobs - 1)) << "all but the last one in flight";
    writer->Wait(0, finished);
    ASSERT_EQ(finished.size(), static_cast<size_t>(kJobs));
    for (const auto& job : finished) {
        EXPECT_TRUE(job->outcome.written);
        EXPECT_TRUE(NumbersOf(*job).empty()) << "a written job comes back emptied, ready for reuse";
    }
    writer.reset();

    std::string expected;
    for (int i = 0; i < kJobs; ++i) {
        if (i) expected += ',';
        expected += std::to_string(i);
    }
    EXPECT_EQ(RawDb(dbFile()).Text("SELECT group_concat(n) FROM (SELECT n FROM numbers ORDER BY id)"), expected);
}

TEST_F(RecordWriterTest, AFailedJobComesBackWithItsRowsAndTheErrorAndTheNextOneStillCommits) {
    auto writer = OpenWriter();
    writer->HandOver(JobOf({1, -1}));
    writer->HandOver(JobOf({2}));
    std::vector<std::unique_ptr<WriteJob>> finished;
    writer->Wait(0, finished);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_FALSE(finished[0]->outcome.written);
    EXPECT_EQ(finished[0]->outcome.errorCode, SQLITE_FULL);
    EXPECT_EQ(NumbersOf(*finished[0]), (std::vector<int>{1, -1})) << "kept, so their keys can be queued again";
    EXPECT_TRUE(finished[1]->outcome.written);

    // A job that failed once and comes back for reuse starts with a clean outcome.
    finished[0]->batch[0]->Clear();
    static_cast<NumberRows&>(*finished[0]->batch[0]).numbers = {3};
    writer->HandOver(std::move(finished[0]));
    finished.clear();
    writer->Wait(0, finished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0]->outcome.written);
    EXPECT_EQ(finished[0]->outcome.error, "");
    writer.reset();
    EXPECT_EQ(RawDb(dbFile()).Text("SELECT group_concat(n) FROM (SELECT n FROM numbers ORDER BY id)"), "2,3")
        << "the failed transaction left nothing behind";
}

}  // namespace
