// torvel_faults SOAK [COUNT] [--seed N]: one soak of the standing fault suite, with its
// figures on stdout; exit 0 when it held, 1 when it did not, 2 on bad arguments.
// docs/fault_suite.md gives the full run and its figures.
#include <cstdint>
#include <iostream>
#include <string>

#include "soak.h"

int main(int argc, char** argv) {
    struct Soak {
        const char* name;
        bool (*run)(long long, std::uint32_t, std::ostream&);
        long long fullCount;
    };
    const Soak soaks[] = {
        {"model", faults::ModelSoak, 1000000},
        {"tamper", faults::TamperSoak, 10000},
        {"corruption", faults::CorruptionSoak, 1000},
        {"kill", faults::KillSoak, 1000},
    };
    if (argc < 2) {
        std::cerr << "usage: torvel_faults model|tamper|corruption|kill [COUNT] [--seed N]\n";
        return 2;
    }
    const std::string name = argv[1];
    long long count = -1;
    std::uint32_t seed = 1;
    try {
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--seed" && i + 1 < argc) {
                seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
            } else {
                count = std::stoll(arg);
                if (count <= 0) throw std::invalid_argument("count");
            }
        }
    } catch (const std::exception&) {
        std::cerr << "torvel_faults: COUNT and --seed take positive whole numbers\n";
        return 2;
    }
    for (const Soak& soak : soaks) {
        if (name != soak.name) continue;
        try {
            return soak.run(count > 0 ? count : soak.fullCount, seed, std::cout) ? 0 : 1;
        } catch (const std::exception& error) {
            std::cerr << "torvel_faults " << name << ": " << error.what() << '\n';
            return 1;
        }
    }
    std::cerr << "torvel_faults: no soak named \"" << name << "\"\n";
    return 2;
}
