#pragma once
// The rows of the performance table: what each measures, its goal, the benches and
// sessions it reads, and how it turns their figures into "now" and met or not.
// A row's benches are Google Benchmarks anywhere in bench/*_bench.cpp, read by name and
// counter; a bench missing from the build leaves its row "not measured".
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace perf_table {

struct Measured {
    struct Session {
        double wall = 0.0;  // s
        double cpu = 0.0;   // s, user + system
        long frames = -1;
    };
    // Bench name → counter name → median ("real_us" is the bench's own time).
    std::map<std::string, std::map<std::string, double>> benches;
    // Session script (under bench/sessions) → medians.
    std::map<std::string, Session> sessions;
};

struct Verdict {
    std::string now;
    bool met = false;
};

struct Row {
    std::string figure;
    std::string goal;
    std::vector<std::string> benches;
    std::vector<std::string> sessions;
    std::function<Verdict(const Measured&)> judge;
};

std::vector<Row> Rows();

// Google Benchmark reports a bench under its registered name followed by the runner's own
// parts ("/iterations:1", "/repeats:3", "/real_time", "/threads:2", ...); a row names the
// bench without them. True when `reported` is `bench` with none or some of those parts.
bool NamesBench(const std::string& reported, const std::string& bench);

// A --benchmark_filter that selects exactly these benches, whatever runner parts they carry.
std::string FilterFor(const std::vector<std::string>& benches);

}  // namespace perf_table
