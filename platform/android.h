#pragma once
// The phone system as the game reaches it through the engine's bridge: intents started
// from the game's activity, broadcasts, address parsing and escaping, the camera shutter.
// Intent actions are named as the game writes them ("ACTION_VIEW", "ACTION_SEND", ...).
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct AndroidIntent {
    std::string action;
    std::string data;     // the address the intent acts on, "" for none
    std::string package;  // the app that must take it, "" for any
    std::string type;     // MIME type, "" for none
    // In the order they were put ("EXTRA_TEXT", "EXTRA_STREAM").
    std::vector<std::pair<std::string, std::string>> extras;
    // Set when the intent is a chooser wrapping this one: the sheet's title.
    std::optional<std::string> chooserTitle;

    AndroidIntent& putExtra(std::string name, std::string value) {
        extras.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    // The extra's value, or "" when it was never put.
    std::string extra(const std::string& name) const {
        for (const auto& [key, value] : extras) {
            if (key == name) return value;
        }
        return {};
    }
};

// No installed app takes the intent. Nothing catches it in the game: the dispatch boundary
// logs it, as the bridge's exception would be.
class ActivityNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Android {
public:
    // The share sheet: the chooser wraps `target`.
    static AndroidIntent CreateChooser(AndroidIntent target, std::string title);
    // Throws ActivityNotFoundException when no app takes the intent.
    static void StartActivity(const AndroidIntent& intent);
    static void SendBroadcast(const AndroidIntent& intent);
    // An address as the system's parser keeps it.
    static std::string ParseUri(const std::string& address);
    static void PlayShutterSound();
};

// Escaping text for addresses, as the class library does it.
class Uri {
public:
    // Everything but letters, digits and "-._~" percent-encoded as UTF-8 bytes; a space is "%20".
    static std::string EscapeDataString(const std::string& text);
    // Only what a URI cannot hold is percent-encoded (spaces, non-ASCII, "\"<>\\^`{|}%"):
    // its reserved characters such as "/?&=:" stay as they are.
    static std::string EscapeUriString(const std::string& text);
};
