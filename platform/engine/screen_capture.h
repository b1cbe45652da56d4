#pragma once
// The screen, captured after the frame is drawn.
#include <string>

class ScreenCapture {
public:
    // Writes the frame just drawn, full resolution, as a PNG file at the phone path `path`.
    // The file appears only when whole, so File::IsLockedByAnother tells when it is complete.
    static void CaptureScreenshot(const std::string& path);
};
