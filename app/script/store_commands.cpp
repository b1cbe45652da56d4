// Writes to the saved record from a script: test set-up, and stand-ins for what an
// earlier session of the game would have saved. Committed at the end of the next frame,
// like the game's own writes.
#include <climits>

#include "app/script/commands.h"
#include "app/script/script_error.h"
#include "platform/engine/prefs.h"
#include "platform/coin_ledger.h"
#include "platform/secure_prefs.h"

namespace app::script {

namespace {

int IntValue(const Token& token) {
    long long value = IntegerArgument(token, "the value");
    if (value < INT_MIN || value > INT_MAX) throw ScriptError("the value " + token.text + " does not fit a 32-bit int");
    return static_cast<int>(value);
}

void CheckPrefs(const std::vector<Token>& args) {
    RequireWord(args[0], {"set", "delete"}, "prefs");
    if (args[0].text == "delete") {
        if (args.size() != 2) throw ScriptError("usage: prefs delete KEY");
        return;
    }
    if (args.size() != 4) throw ScriptError("usage: prefs set int|float|string KEY VALUE");
    RequireWord(args[1], {"int", "float", "string"}, "the prefs type");
}

void PrefsCommand(Context&, const std::vector<Token>& args) {
    if (args[0].text == "delete") {
        Prefs::DeleteKey(args[1].text);
        return;
    }
    const std::string& key = args[2].text;
    if (args[1].text == "int") Prefs::SetInt(key, IntValue(args[3]));
    else if (args[1].text == "float") Prefs::SetFloat(key, static_cast<float>(RealArgument(args[3], "the value")));
    else Prefs::SetString(key, args[3].text);
}

void CheckSecure(const std::vector<Token>& args) { RequireWord(args[0], {"set"}, "secure"); }

void SecureCommand(Context&, const std::vector<Token>& args) {
    LedgerSource source("script", "secure set");
    SecurePrefs::SetInt(args[1].text, IntValue(args[2]));
}

const CommandSpec kCommands[] = {
    {"prefs", 2, 4, "prefs set int|float|string KEY VALUE | prefs delete KEY", PrefsCommand, CheckPrefs},
    {"secure", 3, 3, "secure set KEY N", SecureCommand, CheckSecure},
};

}  // namespace

std::span<const CommandSpec> StoreCommands() { return kCommands; }

}  // namespace app::script
