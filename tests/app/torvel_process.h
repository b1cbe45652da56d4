#pragma once
// Runs the built torvel executable and collects what it printed.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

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

// A shipped file spoiled in a copy of the content, as a content author's slip would leave
// it: runs `torvel check` on that copy. Expects the pattern to match, so a case whose
// pattern went stale fails instead of checking the shipped content again.
struct SpoiledContent {
    const char* name;
    const char* file;
    const char* pattern;
    const char* replacement;
    const char* message;
};

inline void ExpectCheckReports(const SpoiledContent& c) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const auto content = scratch.path() / "content";
    std::filesystem::copy(kShippedContent, content, std::filesystem::copy_options::recursive);
    const std::string original = testing_support::ReadFile(content / c.file);
    const std::string spoiled = std::regex_replace(original, std::regex(c.pattern), c.replacement);
    ASSERT_NE(spoiled, original);
    std::ofstream(content / c.file) << spoiled;
    const auto outcome = RunTorvel("check --content '" + content.string() + "'", scratch.path());
    EXPECT_EQ(outcome.code, 1) << outcome.out << outcome.err;
    EXPECT_NE((outcome.out + outcome.err).find(c.message), std::string::npos) << outcome.out << outcome.err;
}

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
