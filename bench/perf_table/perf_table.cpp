// The performance table in one run: each row's benches (three repetitions, medians) and
// each row's headless sessions (three runs of `torvel run`, medians), then the table of
// what was measured against its goal. Rows whose bench is not in this build say so.
//
//   build/bench/torvel_perf_table [--quick]      (--quick: one repetition of everything)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "perf_rows.h"

namespace {

using perf_table::Measured;
using perf_table::Row;

// The medians of every counter of every bench, by bench name.
class Collector : public benchmark::ConsoleReporter {
public:
    explicit Collector(bool medians) : ConsoleReporter(OO_Tabular), medians_(medians) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool wanted = medians_ ? run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"
                                         : run.run_type == Run::RT_Iteration;
            if (!wanted) continue;
            auto& values = found[run.run_name.str()];
            for (const auto& [name, counter] : run.counters) values[name] = counter.value;
            values["real_us"] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, std::map<std::string, double>> found;

private:
    bool medians_;
};

// One `torvel run` pinned to the core this program is on: wall seconds, CPU seconds and
// the frames it played (from its last "Time.frameCount = N" line).
struct SessionRun {
    double wall = 0.0;
    double cpu = 0.0;
    long frames = -1;
};

std::optional<SessionRun> RunSession(const std::string& script) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    // Spawned, not forked: a forked child starts as a copy of this program, whose benches
    // have grown it large, and tearing that copy down at exec was charged to the session
    // (several milliseconds of a start-up that takes ten). The child inherits the core
    // this thread is pinned to for the spawn.
    cpu_set_t before;
    const bool pinned = sched_getaffinity(0, sizeof before, &before) == 0;
    if (const int core = sched_getcpu(); pinned && core >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string exe = TORVEL_EXE, content = TORVEL_CONTENT, command = "run", contentFlag = "--content", scriptPath = script;
    char* args[] = {exe.data(), command.data(), scriptPath.data(), contentFlag.data(), content.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int spawned = posix_spawn(&child, exe.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pinned) sched_setaffinity(0, sizeof before, &before);
    if (spawned != 0) {
        close(out[0]);
        close(out[1]);
        return std::nullopt;
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    SessionRun run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    const auto at = text.rfind("Time.frameCount = ");
    if (at != std::string::npos) run.frames = std::atol(text.c_str() + at + std::strlen("Time.frameCount = "));
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Medians of `runs` sessions of `script`: wall s, CPU s, frames.
std::optional<Measured::Session> MeasureSession(const std::string& script, int runs) {
    std::vector<double> wall, cpu;
    long frames = -1;
    for (int i = 0; i < runs; ++i) {
        const auto run = RunSession(std::string(TORVEL_SESSIONS) + "/" + script);
        if (!run) return std::nullopt;
        wall.push_back(run->wall);
        cpu.push_back(run->cpu);
        frames = run->frames;
    }
    return Measured::Session{Median(wall), Median(cpu), frames};
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = false;
    for (int i = 1; i < argc; ++i) quick = quick || std::string(argv[i]) == "--quick";
    const std::vector<Row> rows = perf_table::Rows();

    std::vector<std::string> benches;
    for (const Row& row : rows) benches.insert(benches.end(), row.benches.begin(), row.benches.end());
    const std::string filter = perf_table::FilterFor(benches);
    std::vector<std::string> args = {argv[0], "--benchmark_filter=" + filter, "--benchmark_color=false"};
    if (!quick) {
        args.push_back("--benchmark_repetitions=3");
        args.push_back("--benchmark_report_aggregates_only=true");
    }
    std::vector<char*> raw;
    for (auto& arg : args) raw.push_back(arg.data());
    int count = static_cast<int>(raw.size());
    benchmark::Initialize(&count, raw.data());
    Collector collector(!quick);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    Measured measured;
    measured.benches = collector.found;
    for (const Row& row : rows) {
        for (const auto& script : row.sessions) {
            if (measured.sessions.count(script) != 0) continue;
            if (auto session = MeasureSession(script, quick ? 1 : 3)) measured.sessions[script] = *session;
        }
    }

    std::printf("\n| Figure | Now | Goal | Met |\n|---|---|---|---|\n");
    bool all = true;
    for (const Row& row : rows) {
        const auto result = row.judge(measured);
        all = all && result.met;
        std::printf("| %s | %s | %s | %s |\n", row.figure.c_str(), result.now.c_str(), row.goal.c_str(),
                    result.met ? "yes" : "no");
    }
    std::printf("\n%s\n", all ? "Every goal is met." : "Some goals are not met; docs/performance.md says what stands between.");
    return 0;
}
