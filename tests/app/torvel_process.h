#pragma once
// Runs the built torvel executable and collects what it printed.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "support/source_tree.h"
#include "support/temp_folder.h"

namespace app_test {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

using testing_support::TempFolder;

// `arguments` go to a shell as written; run from `workingDir`, with `environment`
// ("NAME=value ...") added, and `binary` instead of the build's torvel when given.
inline Outcome RunTorvel(const std::string& arguments, const std::filesystem::path& workingDir,
                         const std::string& environment = "", const std::string& binary = TORVEL_BINARY) {
    auto out = workingDir / "stdout.txt", err = workingDir / "stderr.txt";
    std::string command = "cd '" + workingDir.string() + "' && env " + environment + " '" + binary + "' " + arguments +
                          " >'" + out.string() + "' 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    Outcome outcome;
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = testing_support::ReadFile(out);
    outcome.err = testing_support::ReadFile(err);
    return outcome;
}

// The shipped content, for sessions that play the real scenes.
inline const std::string kShippedContent = testing_support::kContentDir.string();

// How a player goes from the garage into the first city in drift mode: a city session's start.
inline constexpr const char* kGarageToFirstCityInDriftMode = R"(load Garage
frames 2
press /Canvas/DriveButton
toggle /Canvas/CityPanel/City1DriftToggle on
press /Canvas/CityPanel/City1Button
frames 15
expect Scene.buildIndex == 1
)";

// Plays `script` with `torvel run` on the shipped content.
inline Outcome RunShippedSession(const std::string& script) {
    TempFolder scratch;
    const std::string file = scratch.Write("session.txt", script);
    return RunTorvel("run '" + file + "' --content '" + kShippedContent + "'", scratch.path());
}

}  // namespace app_test
