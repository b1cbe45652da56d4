#pragma once
// The `torvel` command line: parses the arguments and runs the chosen subcommand.

namespace app {

// The process's exit code; CLI11's own parse errors come back as 2 (usage).
int RunCli(int argc, char** argv);

}  // namespace app
