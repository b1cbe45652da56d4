#pragma once
// The saved preference store: ints, 32-bit floats and strings under case-sensitive
// keys. A key holds one value of one type; writing another type replaces it, and
// reading with another type gives the missing value (0, 0.0f, ""). Writes are visible
// at once and saved by the engine at the end of the frame, on pause and on quit.
#include <string>

class Prefs {
public:
    static int GetInt(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Writes every change so far to the device now, instead of at the end of the frame.
    static void Save();
};
