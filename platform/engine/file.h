#pragma once
// Single files on the phone, by phone path (absolute, or relative to the persistent data
// folder). Failures throw IOException with the phone path, never the computer's folder.
#include <stdexcept>
#include <string>
#include <vector>

class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class File {
public:
    static bool Exists(const std::string& path);
    static void Delete(const std::string& path);  // nothing to do when it is not there
    // Replaces nothing: throws when `to` exists or `from` does not.
    static void Move(const std::string& from, const std::string& to);
    static std::vector<unsigned char> ReadAllBytes(const std::string& path);
    static void WriteAllBytes(const std::string& path, const std::vector<unsigned char>& bytes);
    // Opens the file for reading and writing with no sharing, and closes it again: false
    // when that works, true when another writer holds the file. Throws IOException for a
    // missing file or one out of reach.
    static bool IsLockedByAnother(const std::string& path);
    // Creates the folder and the missing ones above it.
    static void CreateFolders(const std::string& path);
    static bool FolderExists(const std::string& path);
};

// The screen, captured after the frame is drawn.
class ScreenCapture {
public:
    // Writes the frame just drawn, full resolution, as a PNG file at `path`. The file is
    // written under an exclusive lock, so IsLockedByAnother tells when it is complete.
    static void CaptureScreenshot(const std::string& path);
};
