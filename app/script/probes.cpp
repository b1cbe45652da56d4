/*
 * Reads the probe that starts at a given word of a command: how many words it takes, how it is
 * named and what its value is. `ProbeLength` holds the grammar and throws on a bad shape;
 * `ProbeName` builds on it, while `ReadProbe` trusts that it has passed. A first word that is no
 * probe keyword is taken as a one-word target expression and read through the context.
 */
#include "app/script/probes.h"

#include "app/script/field_path.h"
#include "app/script/script_error.h"
#include "app/script/ui_actions.h"
#include "app/session.h"
#include "platform/engine/prefs.h"
#include "platform/secure_prefs.h"

namespace app::script {

namespace {
// Returns the count it has verified, so a branch can check its form and report its length in one
// statement.
size_t Need(const std::vector<Token>& args, size_t at, size_t count, const char* form) {
    if (args.size() < at + count) throw ScriptError(std::string("expected ") + form);
    return count;
}
// A quoted word is never a keyword: `print "prefs"` reads a target of that name instead of
// starting a prefs probe.
bool Is(const Token& token, std::string_view word) { return !token.quoted && token.text == word; }
}  // namespace

// Counts only the words the probe itself uses; words left over are for the caller to judge. Each
// `Need` comes before the word it guards is read.
size_t ProbeLength(const std::vector<Token>& args, size_t at) {
    Need(args, at, 1, "a target");
    const Token& head = args[at];
    if (Is(head, "prefs")) {
        Need(args, at, 2, "prefs int|float|string KEY or prefs has KEY");
        if (Is(args[at + 1], "has")) return Need(args, at, 3, "prefs has KEY");
        RequireWord(args[at + 1], {"int", "float", "string"}, "the prefs type");
        return Need(args, at, 3, "prefs int|float|string KEY");
    }
    if (Is(head, "secure")) {
        Need(args, at, 2, "secure KEY or secure has KEY");
        // An unquoted `has` always starts the longer form. To read a key that is itself called
        // has, the script must quote it.
        if (Is(args[at + 1], "has")) return Need(args, at, 3, "secure has KEY");
        return 2;
    }
    if (Is(head, "text") || Is(head, "active") || Is(head, "visible")) return Need(args, at, 2, "text|active|visible OBJ");
    if (Is(head, "count")) {
        Need(args, at, 3, "count tag TAG");
        RequireWord(args[at + 1], {"tag"}, "what to count");
        return 3;
    }
    return 1;
}

std::string ProbeName(const std::vector<Token>& args, size_t at) {
    std::string name;
    // Words are joined without their quotes, so the name can differ from what the script wrote.
    for (size_t i = at; i < at + ProbeLength(args, at); ++i) name += (i == at ? "" : " ") + args[i].text;
    return name;
}

// Indexes the words without counting them, so `ProbeLength` must have accepted the probe first.
Reading ReadProbe(Context& context, const std::vector<Token>& args, size_t at) {
    auto& engine = context.session.engine();
    const Token& head = args[at];
    auto key = [&](size_t offset) { return args[at + offset].text; };
    if (Is(head, "prefs")) {
        const std::string& kind = args[at + 1].text;
        if (kind == "has") return {ValueKind::Bool, Prefs::HasKey(key(2))};
        if (kind == "int") return {ValueKind::Int, static_cast<long long>(Prefs::GetInt(key(2)))};
        if (kind == "float") return {ValueKind::Float, static_cast<double>(Prefs::GetFloat(key(2)))};
        // Only `string` is left here, because `ProbeLength` refuses other type words.
        return {ValueKind::String, Prefs::GetString(key(2))};
    }
    if (Is(head, "secure")) {
        if (Is(args[at + 1], "has")) return {ValueKind::Bool, SecurePrefs::HasKey(key(2))};
        return {ValueKind::Int, static_cast<long long>(SecurePrefs::GetInt(key(1)))};
    }
    if (Is(head, "text")) {
        auto text = FirstText(*ResolveObject(engine, key(1)));
        if (!text) throw ScriptError(key(1) + " has no text, input field or 3D text on it or below it");
        return {ValueKind::String, *text};
    }
    if (Is(head, "active")) return {ValueKind::Bool, ResolveObject(engine, key(1))->activeSelf()};
    if (Is(head, "visible")) return {ValueKind::Bool, ResolveObject(engine, key(1))->activeInHierarchy()};
    if (Is(head, "count")) {
        // A tag that no visited object carries reads as 0, not as an error.
        long long count = 0;
        engine.ForEachObject(false, [&](GameObject& object) {
            if (object.tag == key(2)) ++count;
            return false;
        });
        return {ValueKind::Int, count};
    }
    return context.Read(head.text);
}

}  // namespace app::script
