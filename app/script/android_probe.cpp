/*
 * Parses the text after `Android` once, into a list, an index and a field name, and returns a
 * function that does the reading later. Errors of shape are thrown while parsing. Whether a phone
 * exists and the list is long enough is tested at each call, since the lists can grow while the
 * session runs.
 */
#include "app/script/android_probe.h"

#include <cstdlib>

#include "app/script/script_error.h"
#include "runtime/android/phone.h"

namespace app::script {

namespace {
const std::vector<AndroidIntent>& List(bool intents) {
    auto* phone = runtime::android::Phone::TryCurrent();
    if (phone == nullptr) throw ScriptError("Android: no phone in this session");
    return intents ? phone->intents() : phone->broadcasts();
}

std::string Field(const AndroidIntent& intent, const std::string& field) {
    if (field == "action") return intent.action;
    if (field == "data") return intent.data;
    if (field == "package") return intent.package;
    if (field == "type") return intent.type;
    if (field == "text") return intent.extra("EXTRA_TEXT");
    // The caller lets through six names only, so what is left here is `stream`.
    return intent.extra("EXTRA_STREAM");
}
}  // namespace

std::function<Reading()> AndroidReading(const std::string& rest) {
    const std::string usage = "Android has intents and broadcasts: Android.intents.length, Android.intents[0].action";
    bool intents = false;
    std::string after;
    if (rest.rfind(".intents", 0) == 0) intents = true, after = rest.substr(8);
    else if (rest.rfind(".broadcasts", 0) == 0) after = rest.substr(11);
    else throw ScriptError(usage);
    const std::string list = intents ? "Android.intents" : "Android.broadcasts";
    if (after == ".length") {
        return [intents] { return Reading{ValueKind::Int, static_cast<long long>(List(intents).size())}; };
    }
    // For `.intents[0].action`, `after` is `[0].action`, the bracket closes at 2, the digits are
    // `0` and the field is `.action`.
    const size_t close = after.find(']');
    if (after.empty() || after[0] != '[' || close == std::string::npos) throw ScriptError(usage);
    const std::string digits = after.substr(1, close - 1);
    char* end = nullptr;
    const long long index = std::strtoll(digits.c_str(), &end, 10);
    // strtoll stops at the first character it cannot use, so `1x` leaves `end` on the `x` and is
    // refused. Empty brackets need their own test, because there `end` already points at the
    // terminator.
    if (digits.empty() || *end != '\0' || index < 0) throw ScriptError(list + " takes an index 0 or more, not [" + digits + "]");
    const std::string field = after.substr(close + 1);
    // Broadcasts offer just the first two fields; the other four are accepted for intents alone.
    const bool known = field == ".action" || field == ".data" ||
                       (intents && (field == ".package" || field == ".type" || field == ".text" || field == ".stream"));
    if (!known) {
        throw ScriptError(list + "[i] has " +
                          (intents ? std::string(".action, .data, .package, .type, .text and .stream") : ".action and .data") +
                          ", not " + (field.empty() ? "nothing" : field));
    }
    return [intents, index, list, name = field.substr(1)] {
        const auto& entries = List(intents);
        // The index is known not to be negative, so the cast keeps its value.
        if (static_cast<size_t>(index) >= entries.size()) {
            throw ScriptError(list + "[" + std::to_string(index) + "] is past the end (length " +
                              std::to_string(entries.size()) + ")");
        }
        return Reading{ValueKind::String, Field(entries[static_cast<size_t>(index)], name)};
    };
}

}  // namespace app::script
