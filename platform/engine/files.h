#pragma once
// The phone's folders and files, by phone path: absolute ("/storage/emulated/0/Music") or
// relative to the app's persistent data folder, as on the phone.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

struct FileEntry {
    std::string Name;       // file name with its extension
    std::string FullName;   // absolute phone path
    std::string Extension;  // from the last dot of the name, dot included; "" without one

    static void Describe(TypeBuilder<FileEntry>& t) {
        t.Field("Name", &FileEntry::Name);
        t.Field("FullName", &FileEntry::FullName);
        t.Field("Extension", &FileEntry::Extension);
    }
};

class Directory {
public:
    static bool Exists(const std::string& path);
    // Creates the folder and the missing ones above it; false, with a log line, when it
    // cannot.
    static bool CreateDirectory(const std::string& path);
    // The files directly inside (no subfolders) in the device's listing order, which is
    // name order (bytewise) so that sessions repeat; none, with a log line, for a folder
    // that is missing or out of reach.
    static std::vector<FileEntry> GetFiles(const std::string& path);
};

// Single files. Failures throw IOException naming the phone path, never the computer's folder.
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
};
