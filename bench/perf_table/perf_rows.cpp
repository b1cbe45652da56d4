/*
 * Holds the performance table's rows and turns measured figures into verdicts. A caller takes the
 * rows, runs the benches and sessions they list, fills one Measured with the results and passes it
 * to each row's judge. Judges look bench counters up by the plain name, tolerating the suffixes
 * the runner adds, and read sessions by script name. A figure that is absent gives a "not
 * measured" verdict instead of an error. The suffix pattern is shared by the filter that selects
 * benches and the match that finds their results, so the two agree on which names belong to a row.
 */
#include "perf_rows.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>
#include <string_view>

namespace perf_table {

namespace {

// Frames a session plays per second of game time (`torvel run`'s default frame time).
constexpr double kFramesPerSecond = 60.0;

// Every conversion in `format` must take a double, four at most; arguments the format doesn't use
// are ignored. Text beyond 159 bytes is cut off, and × and µ take two bytes each in UTF-8.
std::string Format(const char* format, double a, double b = 0.0, double c = 0.0, double d = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

// The parts the runner appends to a bench's name (benchmark::BenchmarkName, in its order).
constexpr const char* kRunnerParts =
    "(/min_time:[^/]+)?(/min_warmup_time:[^/]+)?(/iterations:[0-9]+)?(/repeats:[0-9]+)?"
    "(/(real_time|manual_time|process_time))?(/threads:[0-9]+)?";

// Regex characters in a bench name (its arguments hold ':' and '/', which stay as they are).
std::string Escaped(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (std::string_view(".[]{}()*+?^$|\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// Empty when either the bench or the counter is absent, so a judge needs one test per figure.
std::optional<double> Counter(const Measured& m, const std::string& bench, const std::string& counter) {
    auto found = m.benches.find(bench);
    if (found == m.benches.end()) {
        // The exact name is tried first. Otherwise the first key in name order that differs only
        // by runner parts is taken, so of several variants of one bench a single one is read.
        found = std::find_if(m.benches.begin(), m.benches.end(),
                             [&](const auto& entry) { return NamesBench(entry.first, bench); });
    }
    if (found == m.benches.end()) return std::nullopt;
    auto value = found->second.find(counter);
    if (value == found->second.end()) return std::nullopt;
    return value->second;
}

// `met` is false, so a row without its figures counts as a missed goal.
Verdict Missing(const std::string& what) { return {"not measured (" + what + " is not in this build)", false}; }

// The city frame: ours against Bullet alone stepping the same bodies, from wall time and
// from each side's CPU time (steadier on a shared machine); the goal is judged on CPU.
constexpr const char* kCityFrame = "BM_CityFrameVsBulletAlone/traffic:1";

// The saved record's fuel save and commit, paced at real time, and the same record saved
// as a whole file: supplied by the saved record's benches.
constexpr const char* kFuelPaced = "BM_FuelSaveAndCommitPacedAtRealTime";
constexpr const char* kFuelAgainstWholeFile = "BM_FuelCommitAgainstWholeFileSave";

// The first city drawn at 1080p in software GL with four render threads: supplied by the
// renderer's benches.
constexpr const char* kCity1080p = "BM_City1At1080pSoftwareGL";

}  // namespace

bool NamesBench(const std::string& reported, const std::string& bench) {
    // A `reported` shorter than `bench` compares unequal here, which also keeps the iterator
    // offset below within the string.
    if (reported.compare(0, bench.size(), bench) != 0) return false;
    static const std::regex parts(kRunnerParts);
    // The whole remainder must be runner parts. For "traffic:1", a reported "traffic:1/repeats:3"
    // leaves "/repeats:3" and matches, while "traffic:10" leaves "0" and doesn't. An empty
    // remainder matches because every part is optional.
    return std::regex_match(reported.begin() + static_cast<std::ptrdiff_t>(bench.size()), reported.end(), parts);
}

// Two benches A and B give "^(A|B)", the optional runner parts, then "$". The anchors matter
// because the runner searches for the pattern within a name, so without them a longer name
// containing A would run too.
std::string FilterFor(const std::vector<std::string>& benches) {
    std::string filter = "^(";
    for (size_t i = 0; i < benches.size(); ++i) {
        if (i != 0) filter += '|';
        filter += Escaped(benches[i]);
    }
    filter += ')';
    filter += kRunnerParts;
    filter += '$';
    return filter;
}

// Rows are judged and shown in this order. A goal's text and the limit in its judge are separate,
// so change both together. A judge may read only the benches and sessions its row lists, since
// those lists decide what gets run.
std::vector<Row> Rows() {
    std::vector<Row> rows;
    rows.push_back({"City frame (player driving, 30 traffic cars, every component) against raw Bullet stepping the same "
                    "bodies with the same ray test",
                    "≤ 1.3×",
                    {kCityFrame},
                    {},
                    [](const Measured& m) -> Verdict {
                        const auto cpu = Counter(m, kCityFrame, "cpu_ratio");
                        const auto wall = Counter(m, kCityFrame, "ratio");
                        const auto ours = Counter(m, kCityFrame, "ours_cpu_us");
                        const auto bullet = Counter(m, kCityFrame, "bullet_cpu_us");
                        if (!cpu || !wall || !ours || !bullet) return Missing(kCityFrame);
                        // The limit applies to the unrounded ratio: 1.304 is shown as 1.30× and
                        // still misses.
                        return {Format("%.2f× CPU (%.0f µs / %.0f µs), %.2f× wall", *cpu, *ours, *bullet, *wall), *cpu <= 1.3};
                    }});
    rows.push_back({"Game-thread cost of the fuel save + commit per moving step, paced at real time (19 ms apart)",
                    "≤ 20 µs mean, p99.9 ≤ 200 µs",
                    {kFuelPaced},
                    {},
                    [](const Measured& m) -> Verdict {
                        const auto mean = Counter(m, kFuelPaced, "mean_us");
                        const auto tail = Counter(m, kFuelPaced, "p999_us");
                        if (!mean || !tail) return Missing(kFuelPaced);
                        // Both limits must hold: a 15 µs mean with a 240 µs tail is not met.
                        return {Format("%.1f µs, p99.9 %.0f µs", *mean, *tail), *mean <= 20.0 && *tail <= 200.0};
                    }});
    rows.push_back({"The same against a whole-file save of the same record (temp + fsync + rename)",
                    "≥ 100× cheaper",
                    {kFuelAgainstWholeFile},
                    {},
                    [](const Measured& m) -> Verdict {
                        const auto times = Counter(m, kFuelAgainstWholeFile, "times_cheaper");
                        if (!times) return Missing(kFuelAgainstWholeFile);
                        return {Format("%.0f× cheaper", *times), *times >= 100.0};
                    }});
    rows.push_back({"Headless city session with traffic, one core",
                    "≥ 300× real time",
                    {},
                    {"city_traffic.txt"},
                    [](const Measured& m) -> Verdict {
                        auto found = m.sessions.find("city_traffic.txt");
                        // Frames stay at -1 when no frame count was found in the session's output;
                        // without one there is no game time to compare.
                        if (found == m.sessions.end() || found->second.frames <= 0) return Missing("the city session");
                        const double game = static_cast<double>(found->second.frames) / kFramesPerSecond;
                        // 18,000 frames are 300 s of game time, so a wall time of 1 s gives
                        // exactly 300×. Only the wall figure is judged; the CPU one is shown
                        // beside it.
                        const double wall = game / found->second.wall, cpu = game / found->second.cpu;
                        return {Format("%.0f× (%.0f× of CPU time)", wall, cpu), wall >= 300.0};
                    }});
    rows.push_back({"Garage session of 3,000 frames, start-up included",
                    "≥ 1,000× (start-up ≤ 10 ms)",
                    {},
                    {"garage_3000_frames.txt", "start_up.txt"},
                    [](const Measured& m) -> Verdict {
                        auto garage = m.sessions.find("garage_3000_frames.txt");
                        auto start = m.sessions.find("start_up.txt");
                        // The start-up session needs no frame count, as only its times are used.
                        if (garage == m.sessions.end() || garage->second.frames <= 0 || start == m.sessions.end()) {
                            return Missing("the garage session");
                        }
                        const double game = static_cast<double>(garage->second.frames) / kFramesPerSecond;
                        const double wall = game / garage->second.wall, cpu = game / garage->second.cpu;
                        const double startMs = start->second.wall * 1e3;
                        return {Format("%.0f× (%.0f× of CPU time), start-up %.0f ms (%.0f ms CPU)", wall, cpu, startMs,
                                       start->second.cpu * 1e3),
                                wall >= 1000.0 && startMs <= 10.0};
                    }});
    rows.push_back({"City1 at 1920×1080, software GL, 4 render threads",
                    "≥ 60 fps, main thread ≤ 2 ms",
                    {kCity1080p},
                    {},
                    [](const Measured& m) -> Verdict {
                        const auto fps = Counter(m, kCity1080p, "fps");
                        const auto main = Counter(m, kCity1080p, "main_thread_ms");
                        if (!fps || !main) return Missing(kCity1080p);
                        // Both limits are inclusive and use unrounded values, so 59.6 fps is shown
                        // as 60 but not met.
                        return {Format("%.0f fps, main thread %.1f ms", *fps, *main), *fps >= 60.0 && *main <= 2.0};
                    }});
    return rows;
}

}  // namespace perf_table
