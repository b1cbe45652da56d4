#pragma once
// A tamper-resistant store of 32-bit ints. A value that was edited outside the game
// reads as missing (0, and HasKey false). Saved with Prefs at the end of the frame.
#include <string>

class SecurePrefs {
public:
    static int GetInt(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
};
