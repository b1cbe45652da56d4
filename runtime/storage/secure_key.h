#pragma once
// The secret that signs SecurePrefs values: from settings (hex) or from a
// per-installation key file. There is deliberately no built-in key: one compiled into
// the game would be the same on every phone and sign anything for anyone.
#include <sodium.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

struct SecureKey {
    std::array<unsigned char, crypto_auth_KEYBYTES> bytes{};
    // Names the key without revealing it (16 hex digits); stored with each signed value
    // so a lost key can be told apart from an edited value.
    std::string id;
    // "settings" or the key file's path, for log lines.
    std::string origin;
    // The key file did not exist (or was unusable) and this key was just made.
    bool newlyCreated = false;
};

// sodium_init once per process; false (with a log line) if libsodium cannot start.
bool InitSodium();

// A key given as 2 * crypto_auth_KEYBYTES hex digits; nullopt with `error` otherwise.
std::optional<SecureKey> KeyFromHex(std::string_view hex, std::string& error);

// Reads the key file, or creates it with owner-only permissions from fresh random bytes
// when it does not exist. A file of the wrong size is moved aside and replaced; loose
// permissions are tightened. Each of those writes one log line. nullopt (logged) when
// no key can be had.
std::optional<SecureKey> LoadOrCreateKeyFile(const std::filesystem::path& file);

}  // namespace runtime
