// Screen capture through the current phone's frame writer (the renderer of the session).
#include "platform/engine/log.h"
#include "platform/engine/screen_capture.h"
#include "runtime/android/phone.h"

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    auto* phone = runtime::android::Phone::TryCurrent();
    if (phone == nullptr || !phone->frameWriter()) {
        Debug::LogError("ScreenCapture: no screen to capture into " + path);
        return;
    }
    auto target = phone->device().Resolve(path);
    if (!target) {
        Debug::LogError("ScreenCapture: " + path + ": " + target.error);
        return;
    }
    if (auto error = phone->frameWriter()(*target.path)) Debug::LogError("ScreenCapture: " + path + ": " + *error);
}
