#pragma once
// Application services.
#include <string>

enum class RuntimePlatform { Android, LinuxPlayer, LinuxEditor };

class Application {
public:
    // Frames per second the desktop loop aims for; -1 means the platform default.
    static int targetFrameRate();
    static void set_targetFrameRate(int fps);
    // Ends the session after the current frame (commits the saved record first).
    static void Quit();
    static bool isQuitting();
    // The app's private data folder, as a phone path mapped under the device root.
    static std::string persistentDataPath();
    // The folder of files packaged with the game.
    static std::string streamingAssetsPath();
    static RuntimePlatform platform();
    static void OpenURL(const std::string& url);
    static std::string identifier() { return "com.Velmont.Torvel2"; }
};
