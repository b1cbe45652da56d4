// The advert network of a session: whether it has adverts to serve, and how the advert
// on screen ends.
#include "app/phone_services.h"
#include "app/script/commands.h"
#include "app/script/script_error.h"
#include "app/session.h"

namespace app::script {

namespace {

// Fetched from the session's phone on each use, so no command keeps a reference to the network
// between lines.
runtime::ads::AdvertNetwork& Network(Context& context) { return context.session.phone().adverts(); }

// Runs as the table's check before the session and again from Advert, which can then read args[1]
// for `fill` and `error` without testing the count itself.
void CheckAdvert(const std::vector<Token>& args) {
    RequireWord(args[0], {"fill", "finish", "close", "error"}, "advert");
    const std::string& what = args[0].text;
    if (what == "fill") {
        if (args.size() != 2) throw ScriptError("usage: advert fill on|off");
        RequireWord(args[1], {"on", "off"}, "advert fill");
    } else if (what == "error") {
        if (args.size() != 2 || args[1].text.empty()) throw ScriptError("usage: advert error TEXT");
    } else if (args.size() != 1) {
        // Only `finish` and `close` get here, because RequireWord has thrown for other words;
        // neither takes an argument.
        throw ScriptError("usage: advert " + what);
    }
}

void Advert(Context& context, const std::vector<Token>& args) {
    CheckAdvert(args);
    auto& network = Network(context);
    const std::string& what = args[0].text;
    if (what == "fill") {
        network.SetFill(args[1].text == "on");
    } else if (what == "error") {
        network.FailPrepared(args[1].text);
    } else if (!(what == "finish" ? network.Finish() : network.Close())) {
        throw ScriptError("advert " + what + ": no advert is showing");
    }
}

const CommandSpec kCommands[] = {
    {"advert", 1, 2, "advert fill on|off | advert finish | advert close | advert error TEXT", Advert, CheckAdvert},
};

}  // namespace

std::span<const CommandSpec> AdvertCommands() { return kCommands; }

}  // namespace app::script
