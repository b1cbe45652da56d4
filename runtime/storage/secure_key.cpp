/*
 * Produces the key that signs stored values, either decoded from hex text or read from a key file.
 * LoadOrCreateKeyFile inspects the file first: a missing one leads straight to CreateKeyFile, one
 * of the wrong kind or size is moved aside before a new one is made, and a good one is read. Both
 * public ways to a key go through InitSodium before they use the library, and both end in FillId,
 * so a returned key carries its id. Failure is reported as nullopt.
 */
#include "runtime/storage/secure_key.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/engine/log.h"
#include "runtime/storage/damaged_file.h"

namespace runtime {

namespace {

constexpr char kKeyIdLabel[] = "torvel secure prefs key id";

// Hashes a fixed label under the key, so the same key gives the same id each time and the id does
// not give the key away. A changed label or digest size would change the ids, and rows stored
// under the old ones would be taken for another key's.
void FillId(SecureKey& key) {
    unsigned char digest[8];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(kKeyIdLabel),
                       sizeof kKeyIdLabel - 1, key.bytes.data(), key.bytes.size());
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    key.id = hex;
}

std::string Errno() { return std::strerror(errno); }

// write may accept only part of the data: if it takes 20 of 32 bytes, the loop goes on with the
// other 12.
bool WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::optional<SecureKey> CreateKeyFile(const std::filesystem::path& file) {
    SecureKey key;
    randombytes_buf(key.bytes.data(), key.bytes.size());
    // O_EXCL: never overwrite a key that appeared meanwhile.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("secure record: cannot create key file " + file.string() + " (" + Errno() +
                        "); secure values are kept in memory only");
        return std::nullopt;
    }
    // The bytes are flushed before the key is handed out, because values signed with a key that
    // was then lost could not be verified again.
    bool ok = WriteAll(fd, key.bytes.data(), key.bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        Debug::LogError("secure record: cannot write key file " + file.string() + " (" + Errno() +
                        "); secure values are kept in memory only");
        // A partial file left behind would fail the size check at the next start.
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return std::nullopt;
    }
    key.origin = file.string();
    key.newlyCreated = true;
    FillId(key);
    return key;
}

}  // namespace

bool InitSodium() {
    // The static initializer runs once, so a failure is remembered and logged a single time.
    static const bool ready = [] {
        if (sodium_init() >= 0) return true;
        Debug::LogError("secure record: libsodium failed to start; secure values are kept in memory only");
        return false;
    }();
    return ready;
}

std::optional<SecureKey> KeyFromHex(std::string_view hex, std::string& error) {
    if (!InitSodium()) {
        error = "libsodium failed to start";
        return std::nullopt;
    }
    SecureKey key;
    size_t length = 0;
    const char* end = nullptr;
    // sodium_hex2bin returns 0 even when it stops early at a character that is not hex, because
    // `end` is passed to it. With 32-byte keys, 64 characters ending in "zz" give 31 bytes and an
    // `end` at 62, so length and end are checked too.
    if (hex.size() != key.bytes.size() * 2 ||
        sodium_hex2bin(key.bytes.data(), key.bytes.size(), hex.data(), hex.size(), nullptr, &length, &end) != 0 ||
        length != key.bytes.size() || end != hex.data() + hex.size()) {
        error = "secure_key must be " + std::to_string(key.bytes.size() * 2) + " hex digits";
        return std::nullopt;
    }
    key.origin = "settings";
    FillId(key);
    return key;
}

std::optional<SecureKey> LoadOrCreateKeyFile(const std::filesystem::path& file) {
    if (!InitSodium()) return std::nullopt;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // Only a missing file is created here. After another error, such as denied access, a key
        // may still exist.
        if (errno == ENOENT) return CreateKeyFile(file);
        Debug::LogError("secure record: cannot read key file " + file.string() + " (" + Errno() +
                        "); secure values are kept in memory only");
        return std::nullopt;
    }
    SecureKey key;
    if (!S_ISREG(info.st_mode) || info.st_size != static_cast<off_t>(key.bytes.size())) {
        // Not a key we could have written. Keep it for inspection and start a new one;
        // values signed by the old key then read as missing, which the store reports.
        std::string error;
        auto moved = MoveAside(file, error);
        // With the old file still in place, the O_EXCL open in CreateKeyFile would fail.
        if (!moved) {
            Debug::LogError("secure record: key file " + file.string() + " is not a " +
                            std::to_string(key.bytes.size()) + "-byte key and " + error +
                            "; secure values are kept in memory only");
            return std::nullopt;
        }
        Debug::LogError("secure record: key file " + file.string() + " has " + std::to_string(info.st_size) +
                        " bytes instead of " + std::to_string(key.bytes.size()) + "; moved it to " + moved->string() +
                        " and made a new key");
        return CreateKeyFile(file);
    }
    // 077 selects the group and other bits: mode 0644 leaves 044 and is tightened, 0600 leaves 0.
    // A failed chmod only warns, and the key is still used.
    if ((info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        if (::chmod(file.c_str(), 0600) == 0) {
            Debug::LogWarning("secure record: key file " + file.string() + " was open to other users (mode " + mode +
                              "); restricted it to its owner (0600)");
        } else {
            Debug::LogWarning("secure record: key file " + file.string() + " is open to other users (mode " + mode +
                              ") and cannot be restricted (" + Errno() + ")");
        }
    }
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t got = fd < 0 ? -1 : ::read(fd, key.bytes.data(), key.bytes.size());
    if (fd >= 0) ::close(fd);
    if (got != static_cast<ssize_t>(key.bytes.size())) {
        Debug::LogError("secure record: cannot read key file " + file.string() + " (" + Errno() +
                        "); secure values are kept in memory only");
        return std::nullopt;
    }
    key.origin = file.string();
    FillId(key);
    return key;
}

}  // namespace runtime
