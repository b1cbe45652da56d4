// `torvel prefs`: the saved record of a device root, outside the game.
#include <climits>
#include <iostream>

#include "app/commands/commands.h"
#include "app/commands/settings_loader.h"
#include "app/script/value_text.h"
#include "platform/coin_ledger.h"
#include "runtime/storage/device_fs.h"
#include "runtime/storage/storage.h"

namespace app {

namespace {

// A value ready to print: list shows both parts, get only the text.
struct Printed {
    std::string type;
    std::string text;
};

// get_if yields null when the variant holds another type, so each test falls to the next; what is
// neither int nor float is read as a string.
Printed Describe(const runtime::PrefValue& value) {
    if (auto* integer = std::get_if<int>(&value)) return {"int", std::to_string(*integer)};
    if (auto* real = std::get_if<float>(&value)) return {"float", script::FormatFloat(*real)};
    return {"string", std::get<std::string>(value)};
}

// Returns the usage exit code, so that a caller can report and leave in one statement.
int Usage(const std::string& message) {
    std::cerr << "torvel prefs: " << message << '\n';
    return 2;
}

// Gives nullopt both for text that is no integer and for one outside 32 bits: 2147483647 passes,
// 2147483648 does not. The range is tested before the cast, which would otherwise change the
// value.
std::optional<int> IntValue(const std::string& text) {
    auto value = script::ParseInteger(text);
    if (!value || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
    return static_cast<int>(*value);
}

// Runs one action on the secure store. A missing key gives 1, a refused request 2; any action
// other than list, get and set ends in the refusal of delete.
int Secure(runtime::Storage& storage, const PrefsOptions& options) {
    auto& store = storage.secure();
    if (options.action == "list") {
        for (const auto& [key, value] : store.values()) std::cout << "int " << key << " = " << value << '\n';
    } else if (options.action == "get") {
        if (!store.HasKey(options.key)) {
            std::cerr << "torvel prefs: the secure store has no key \"" << options.key << "\"\n";
            return 1;
        }
        std::cout << store.GetInt(options.key) << '\n';
    } else if (options.action == "set") {
        // An empty type is accepted, as int is the only choice here.
        if (!options.type.empty() && options.type != "int") return Usage("the secure store holds ints only");
        auto value = IntValue(options.value);
        if (!value) return Usage("\"" + options.value + "\" is not a 32-bit int");
        // A named local, so that it is still in scope while SetInt runs; a bad value has already
        // returned by then and changes nothing.
        LedgerSource source("torvel prefs", "secure set");
        store.SetInt(options.key, *value);
    } else {
        return Usage("the secure store has no delete: its keys are the game's own");
    }
    return 0;
}

// The same actions on the plain store, with two differences: set must be told the type, because
// the text "1" could be any of the three, and delete is allowed as the last branch.
int Plain(runtime::Storage& storage, const PrefsOptions& options) {
    auto& store = storage.prefs();
    if (options.action == "list") {
        for (const auto& [key, value] : store.values()) {
            auto printed = Describe(value);
            std::cout << printed.type << ' ' << key << " = " << printed.text << '\n';
        }
    } else if (options.action == "get") {
        // Looked up in the map itself rather than through a typed getter, because the stored type
        // is not known until Describe tests it.
        auto found = store.values().find(options.key);
        if (found == store.values().end()) {
            std::cerr << "torvel prefs: no key \"" << options.key << "\"\n";
            return 1;
        }
        std::cout << Describe(found->second).text << '\n';
    } else if (options.action == "set") {
        if (options.type == "int") {
            auto value = IntValue(options.value);
            if (!value) return Usage("\"" + options.value + "\" is not a 32-bit int");
            store.SetInt(options.key, *value);
        } else if (options.type == "float") {
            auto value = script::ParseReal(options.value);
            if (!value) return Usage("\"" + options.value + "\" is not a number");
            // Parsed as a real and then narrowed to 32 bits, so digits beyond a float's precision
            // are lost: 16777217 is stored as 16777216.
            store.SetFloat(options.key, static_cast<float>(*value));
        } else if (options.type == "string") {
            store.SetString(options.key, options.value);
        } else {
            return Usage("set needs one of --int, --float or --string");
        }
    } else {
        // Tested first so that deleting a missing key is reported with 1 instead of passing for
        // success.
        if (!store.HasKey(options.key)) {
            std::cerr << "torvel prefs: no key \"" << options.key << "\"\n";
            return 1;
        }
        store.DeleteKey(options.key);
    }
    return 0;
}

}  // namespace

int PrefsCommand(const CommonOptions& common, const PrefsOptions& options) {
    auto settings = LoadSettings(common);
    if (!settings) return 2;
    runtime::DeviceFs device(options.device ? *options.device : settings->device_root);
    std::string error;
    if (!device.CreateDirectories(error)) {
        std::cerr << "torvel prefs: device root " << device.Root().string() << ": " << error << '\n';
        return 2;
    }
    auto storage = runtime::Storage::ForDevice(device, *settings);
    // The result is held back so that OnPauseOrQuit runs on every outcome, a failed get or a usage
    // error included.
    int result = options.secure ? Secure(*storage, options) : Plain(*storage, options);
    storage->OnPauseOrQuit();
    return result;
}

}  // namespace app
