/*
 * Turns the command line into filled option structs and one call to a subcommand's function, whose
 * result becomes the exit code. CLI11 writes through references to the locals bound here, so they
 * must outlive the parse, and an option left out keeps its struct's default. After the parse the
 * chosen subcommand tests true, and a chain of tests picks the function, with prefs as what
 * remains.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include "app/commands/commands.h"
#include "app/desktop/play.h"

namespace app {

int RunCli(int argc, char** argv) {
    CLI::App cli{"Torvel: play the game, run scripted sessions, inspect the saved record, check the content.", "torvel"};
    CommonOptions common;
    cli.add_option("--content", common.content, "content folder (default: found from here or from the executable)");
    cli.add_option("--settings", common.settings, "settings file (TOML; see content/settings.toml)")->check(CLI::ExistingFile);
    cli.require_subcommand(1);

    RunOptions run;
    auto* runCommand = cli.add_subcommand("run", "play a session script headless");
    // Fallthrough hands options the subcommand doesn't know to its parent, so --content and
    // --settings also work after the subcommand's name.
    runCommand->fallthrough();
    runCommand->add_option("script", run.script, "session script")->required();
    runCommand->add_option("--device", run.device, "device root (default: a new temporary one, removed at the end)");
    runCommand->add_option("--seed", run.seed, "random seed");
    runCommand->add_option("--dt", run.frameTime, "frame time in seconds (default 1/60)")->check(CLI::PositiveNumber);
    runCommand->add_option("--hash-every", run.hashEvery, "print the state hash every N frames")->check(CLI::Range(1LL, 1000000LL));

    PlayOptions play;
    std::string playSize;
    auto* playCommand = AddPlayCommand(cli, play, playSize);

    PrefsOptions prefs;
    auto* prefsCommand = cli.add_subcommand("prefs", "inspect or edit the saved record of a device root");
    prefsCommand->fallthrough();
    prefsCommand->require_subcommand(1);
    prefsCommand->add_flag("--secure", prefs.secure, "the secure store (ints only)");
    prefsCommand->add_option("--device", prefs.device, "device root (default: the settings' device_root)");
    auto* list = prefsCommand->add_subcommand("list", "every key with its type and value");
    auto* get = prefsCommand->add_subcommand("get", "print one value");
    // get, set and delete all bind the same prefs.key; that is fine because exactly one of them
    // can be chosen.
    get->add_option("key", prefs.key)->required();
    auto* set = prefsCommand->add_subcommand("set", "store one value");
    set->add_option("key", prefs.key)->required();
    set->add_option("value", prefs.value)->required();
    bool isInt = false, isFloat = false, isString = false;
    auto* asInt = set->add_flag("--int", isInt, "as an int");
    auto* asFloat = set->add_flag("--float", isFloat, "as a 32-bit float");
    auto* asString = set->add_flag("--string", isString, "as a string");
    // CLI11 makes an exclusion mutual, so these two calls cover all three pairs and at most one
    // type flag is ever set.
    asInt->excludes(asFloat, asString);
    asFloat->excludes(asString);
    auto* remove = prefsCommand->add_subcommand("delete", "remove one key");
    remove->add_option("key", prefs.key)->required();
    // With two levels of fallthrough, --secure and --device may follow the action too, as in
    // "prefs get KEY --secure".
    for (auto* sub : {list, get, set, remove}) sub->fallthrough();

    LedgerOptions ledger;
    auto* ledgerCommand = cli.add_subcommand("ledger", "print the history of the coin balance and the drift record");
    ledgerCommand->fallthrough();
    ledgerCommand->add_option("--device", ledger.device, "device root (default: the settings' device_root)");
    ledgerCommand->add_option("--since", ledger.since, "only lines from session N (N:SECONDS, from that time in it) on");

    auto* checkCommand = cli.add_subcommand("check", "load every scene of the build list and report content errors");
    checkCommand->fallthrough();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Asking for help also arrives here as a ParseError; exit prints the text and gives 0,
        // which is kept, while every other code becomes 2.
        int code = cli.exit(error);
        return code == 0 ? 0 : 2;
    }

    if (*runCommand) return RunCommand(common, run);
    if (*checkCommand) return CheckCommand(common);
    if (*ledgerCommand) return LedgerCommand(common, ledger);
    if (*playCommand) {
        // The option's own check has already accepted this text, so the result needs no test. Left
        // empty, the size in play keeps its defaults.
        if (!playSize.empty()) ParseWindowSize(playSize, play);
        return PlayCommand(common, play);
    }
    // The action is the subcommand's name, the very string PrefsCommand compares against, so
    // renaming one here means changing it there.
    for (auto* sub : {list, get, set, remove}) {
        if (*sub) prefs.action = sub->get_name();
    }
    // With no flag the type stays empty, which the secure store takes as int and the plain store
    // refuses.
    if (*set) {
        if (isInt) prefs.type = "int";
        else if (isFloat) prefs.type = "float";
        else if (isString) prefs.type = "string";
    }
    return PrefsCommand(common, prefs);
}

}  // namespace app
