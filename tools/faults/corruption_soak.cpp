// Damaged and truncated copies of a record and its write-ahead log, each opened in a
// process of its own: none may crash the game. Each is either moved aside with its line
// (or, when even a fresh file cannot be had, kept in memory with its line), or kept and
// still sound: integrity_check ok, and a write survives a reopen.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "runtime/storage/storage.h"
#include "soak.h"

namespace faults {

namespace {

enum Outcome { kKept = 0, kMovedAside = 1, kInMemory = 2, kUnsound = 3 };
// Why a variant was unsound, for the line that names it.
const char* const kUnsoundWhy[] = {"no line for the in-memory record", "not one line for the moved file",
                                   "a commit failed", "a write did not survive a reopen", "integrity_check failed"};

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs in the child: opens the damaged record the way the game does.
int Judge(const std::filesystem::path& folder) {
    SilenceLog();
    {
        runtime::Storage storage(folder);
        if (!storage.database().persistent()) return LogLinesContaining("kept in memory only") == 1 ? kInMemory : kUnsound;
        const bool moved = storage.database().movedAside().has_value();
        if (moved && LogLinesContaining("moved it to") != 1) return kUnsound + 1;
        storage.prefs().SetInt("soak_probe", 4242);
        storage.secure().SetInt("SSke", 777);
        if (!storage.database().CommitNow()) return kUnsound + 2;
        if (moved) return kMovedAside;
    }
    runtime::Storage again(folder);
    if (again.prefs().GetInt("soak_probe") != 4242 || again.secure().GetInt("SSke") != 777) return kUnsound + 3;
    RawRecord raw(folder / "prefs.db");
    return raw.Text("PRAGMA integrity_check") == "ok" ? kKept : kUnsound + 4;
}

}  // namespace

bool CorruptionSoak(long long count, std::uint32_t seed, std::ostream& out) {
    SilenceLog();
    Scratch scratch;
    const auto live = scratch.path() / "live";
    const auto pristine = scratch.path() / "pristine";
    std::filesystem::create_directories(pristine);
    {
        // Half the record checkpointed into the file, half still in the log, copied while
        // the game has it open (closing would fold the log in and delete it).
        runtime::Storage storage(live);
        for (int i = 0; i < 300; ++i) storage.prefs().SetString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
        storage.secure().SetInt("SSke", 1500);
        storage.OnPauseOrQuit();
        for (int i = 0; i < 5; ++i) storage.prefs().SetInt("key" + std::to_string(i), i);
        storage.secure().SetInt("HRD", 90);
        storage.Save();
        std::filesystem::copy_file(live / "prefs.db", pristine / "prefs.db");
        std::filesystem::copy_file(live / "prefs.db-wal", pristine / "prefs.db-wal");
        std::filesystem::copy_file(live / "secure_prefs.key", pristine / "secure_prefs.key");
    }
    const std::string db = Read(pristine / "prefs.db"), wal = Read(pristine / "prefs.db-wal");
    std::mt19937 random(seed);
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::map<int, long long> outcomes;
    long long crashes = 0;
    const auto work = scratch.path() / "work";
    for (long long variant = 0; variant < count; ++variant) {
        std::filesystem::remove_all(work);
        std::filesystem::copy(pristine, work);
        const bool onLog = below(2) == 0;
        std::string bytes = onLog ? wal : db;
        const std::size_t kind = below(4);
        switch (kind) {
            case 0:  // cut short
                bytes.resize(below(bytes.size()));
                break;
            case 1:  // bits flipped here and there
                for (std::size_t n = 1 + below(16); n > 0; --n) bytes[below(bytes.size())] ^= static_cast<char>(1 << below(8));
                break;
            case 2: {  // a run overwritten with noise
                const std::size_t start = below(bytes.size());
                for (std::size_t i = start; i < std::min(bytes.size(), start + 1 + below(4096)); ++i) {
                    bytes[i] = static_cast<char>(random());
                }
                break;
            }
            default: {  // a whole page zeroed, header page included
                const std::size_t page = below(std::max<std::size_t>(1, bytes.size() / 4096)) * 4096;
                for (std::size_t i = page; i < std::min(bytes.size(), page + 4096); ++i) bytes[i] = 0;
                break;
            }
        }
        Write(work / (onLog ? "prefs.db-wal" : "prefs.db"), bytes);
        out.flush();
        const pid_t child = fork();
        if (child == 0) _exit(Judge(work));
        int status = 0;
        waitpid(child, &status, 0);
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code < 0 || code > kUnsound + 4) {
            ++crashes;
            out << "  variant " << variant << " (" << (onLog ? "log" : "file") << ", " << kind << "): crashed\n";
        } else if (code >= kUnsound) {
            ++outcomes[kUnsound];
            out << "  variant " << variant << " (" << (onLog ? "log" : "file") << ", " << kind
                << "): " << kUnsoundWhy[code - kUnsound] << '\n';
        } else {
            ++outcomes[code];
        }
    }
    out << "corruption: " << count << " variants: " << outcomes[kMovedAside] << " moved aside and reported, "
        << outcomes[kInMemory] << " kept in memory and reported, " << outcomes[kKept] << " kept intact, "
        << outcomes[kUnsound] << " unsound, " << crashes << " crashes\n";
    return crashes == 0 && outcomes[kUnsound] == 0;
}

}  // namespace faults
