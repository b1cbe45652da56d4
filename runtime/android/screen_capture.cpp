// Screen capture through the current phone's frame writer (the renderer of the session).
// The frame is written in a private folder first, then copied into the device through a
// descriptor and renamed there: a link put on the way while the picture is made cannot
// send it out of the device.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/engine/log.h"
#include "platform/engine/screen_capture.h"
#include "runtime/android/phone.h"

namespace {

std::optional<std::string> Capture(const runtime::android::Phone& phone, const std::string& path) {
    std::string name;
    const auto folder = phone.device().OpenFolderOf(path, name);
    if (!folder) return folder.error;
    std::string scratch = (std::filesystem::temp_directory_path() / "torvel-shot-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr) return "cannot make a folder for the picture: " + std::string(std::strerror(errno));
    const std::filesystem::path frame = std::filesystem::path(scratch) / "frame.png";
    std::optional<std::string> error = phone.frameWriter()(frame);
    runtime::DeviceFd picture(error ? -1 : ::open(frame.c_str(), O_RDONLY | O_CLOEXEC));
    std::vector<unsigned char> bytes;
    if (!error && (!picture || !picture.ReadAll(bytes))) error = std::strerror(errno);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (error) return error;
    // Written aside and renamed, so the file appears only when whole.
    const std::string part = name + ".part";
    const runtime::DeviceFd out(::openat(folder.fd.get(), part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!out || !out.WriteAll(bytes.data(), bytes.size())) return std::strerror(errno);
    if (::renameat(folder.fd.get(), part.c_str(), folder.fd.get(), name.c_str()) != 0) return std::strerror(errno);
    return std::nullopt;
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    auto* phone = runtime::android::Phone::TryCurrent();
    if (phone == nullptr || !phone->frameWriter()) {
        Debug::LogError("ScreenCapture: no screen to capture into " + path);
        return;
    }
    if (auto error = Capture(*phone, path)) Debug::LogError("ScreenCapture: " + path + ": " + *error);
}
