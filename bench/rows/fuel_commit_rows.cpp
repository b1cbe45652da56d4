#include "fuel_commit_rows.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "../bench_record.h"
#include "moving_tank.h"
#include "driving/fuel_system.h"
#include "platform/engine/prefs.h"
#include "platform/secure_prefs.h"
#include "runtime/core/engine.h"
#include "runtime/storage/storage.h"

// Every fsync and fdatasync of the process passes through here, so the bench can tell
// whether one ran on the game thread. SQLite calls them through the dynamic linker, and
// the executable's definitions come first.
namespace {
std::atomic<std::thread::id> countedThread{};
std::atomic<std::int64_t> countedSyncs{0};
std::atomic<std::int64_t> allSyncs{0};

void CountSync() {
    allSyncs.fetch_add(1, std::memory_order_relaxed);
    if (std::this_thread::get_id() == countedThread.load(std::memory_order_relaxed)) {
        countedSyncs.fetch_add(1, std::memory_order_relaxed);
    }
}

template <class Fn>
Fn RealFunction(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = RealFunction<int (*)(int)>("fsync");
    CountSync();
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = RealFunction<int (*)(int)>("fdatasync");
    CountSync();
    return real(fd);
}

namespace torvel_bench {

namespace {

using Clock = std::chrono::steady_clock;

// A record as a player's looks after some weeks: thirty cars tuned, plates set, items
// bought. Both saves write all of it: the record's commit only what changed, the
// whole-file save everything.
void FillPlayedRecord() {
    const char* perCarInts[] = {"lock", "CurrentColorTexture_ID", "Rims_ID", "RimsColor_ID", "Spoiler_ID",
                                "CurrentDamage", "isDefult", "WheelSuspention", "Penumatic_Installed",
                                "Pro_PenumaticAds_View", "Simple_PenumaticAds_View", "City1value", "City2value"};
    const char* perCarFloats[] = {"FrontWheelCamber", "RearWheelCamber", "FrontWheelSuspentionValue",
                                  "RearWheelSuspentionValue"};
    const char* perCarStrings[] = {"cityValue", "num2Value", "num1Value", "CharTextValue", "CharValue"};
    for (int car = 0; car < 30; ++car) {
        const std::string id = std::to_string(car);
        for (const char* key : perCarInts) Prefs::SetInt(key + id, car % 7 + 1);
        for (const char* key : perCarFloats) Prefs::SetFloat(key + id, 0.41f + 0.01f * static_cast<float>(car));
        for (const char* key : perCarStrings) Prefs::SetString(key + id, "\u06F1\u06F2" + id);
        for (int item = 0; item < 8; ++item) Prefs::SetInt("Rims_ID_Buyed" + id + std::to_string(item), 2);
    }
    Prefs::SetInt("Carid", 3);
    Prefs::SetInt("Fuel", 2);
    Prefs::SetString("UserName", "Torvel 2");
    SecurePrefs::SetInt("SSke", 12500);
    SecurePrefs::SetInt("HRD", 830);
}

// The same record as one text file, written the safe way a file-per-record store would.
void SaveWholeFile(const std::filesystem::path& folder, std::string& buffer) {
    buffer.clear();
    for (const auto& [key, value] : runtime::CurrentPrefs().values()) {
        buffer.append(key).push_back('\t');
        if (const int* i = std::get_if<int>(&value)) {
            buffer.append("i\t").append(std::to_string(*i));
        } else if (const float* f = std::get_if<float>(&value)) {
            buffer.append("f\t").append(std::to_string(std::bit_cast<std::uint32_t>(*f)));
        } else {
            buffer.append("s\t").append(std::get<std::string>(value));
        }
        buffer.push_back('\n');
    }
    for (const auto& [key, value] : runtime::CurrentSecurePrefs().values()) {
        buffer.append(key).append("\tsecure\t").append(std::to_string(value)).push_back('\n');
    }
    const std::filesystem::path temp = folder / "record.save.tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const char* data = buffer.data();
    size_t left = buffer.size();
    while (left > 0) {
        const ssize_t wrote = write(fd, data, left);
        if (wrote <= 0) break;
        data += wrote;
        left -= static_cast<size_t>(wrote);
    }
    fsync(fd);
    close(fd);
    std::rename(temp.c_str(), (folder / "record.save").c_str());
}

struct Spread {
    double mean = 0, p999 = 0, max = 0;
};

Spread SpreadOf(std::vector<double> samples) {
    Spread spread;
    if (samples.empty()) return spread;
    std::sort(samples.begin(), samples.end());
    spread.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    const size_t rank = (samples.size() * 999 + 999) / 1000;  // ceil(0.999 n)
    spread.p999 = samples[std::min(samples.size(), rank) - 1];
    spread.max = samples.back();
    return spread;
}

// Runs `work` once every `step` seconds of the wall clock and returns what each run took,
// in microseconds. The pace is kept from the start, so one late run does not shift the rest.
template <class Work>
std::vector<double> Paced(int runs, double step, Work&& work) {
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(runs));
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
    auto next = Clock::now() + period;
    for (int run = 0; run < runs; ++run) {
        std::this_thread::sleep_until(next);
        next += period;
        const auto began = Clock::now();
        work();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - began).count());
    }
    return micros;
}

}  // namespace

FuelCommitFigures MeasureFuelCommit(const FuelCommitPlan& plan) {
    FuelCommitFigures figures;
    BenchRecord record;
    runtime::Storage& storage = record.storage();
    MovingTank tank;
    FillPlayedRecord();
    storage.OnPauseOrQuit();
    figures.recordKeys = static_cast<std::int64_t>(storage.prefs().values().size() + storage.secure().values().size());

    // Warm up the statements and the log before anything is counted.
    for (int i = 0; i < 20; ++i) tank.Step(storage);

    countedSyncs = 0;
    countedThread = std::this_thread::get_id();
    const Spread fuel = SpreadOf(Paced(plan.steps, plan.stepSeconds, [&] {
        tank.Step(storage);
        tank.KeepFuelling();
    }));
    countedThread = std::thread::id();
    figures.gameThreadSyncs = countedSyncs.load();
    storage.OnPauseOrQuit();

    const std::filesystem::path folder = storage.database().file().parent_path();
    std::string buffer;
    float level = 100.0f;
    const Spread whole = SpreadOf(Paced(plan.wholeFileSaves, plan.stepSeconds, [&] {
        level = level < 1.0f ? 100.0f : level - 0.008f;
        runtime::CurrentPrefs().SetFloat("Fuelvalue", level);
        SaveWholeFile(folder, buffer);
    }));

    figures.meanMicros = fuel.mean;
    figures.p999Micros = fuel.p999;
    figures.maxMicros = fuel.max;
    figures.wholeFileMeanMicros = whole.mean;
    figures.wholeFileP999Micros = whole.p999;
    figures.timesCheaper = fuel.mean > 0 ? whole.mean / fuel.mean : 0;
    return figures;
}

}  // namespace torvel_bench
