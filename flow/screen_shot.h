#pragma once
// Screenshots and the share sheet: a shot of the screen goes to the phone's picture
// folder, the gallery is told, and the share sheet opens with a text and a download link.
// The invitation shares a packaged poster instead.
#include <string>

#include "platform/engine.h"

class ScreenShot : public Behaviour {
public:
    std::string temporaryFileName = "Pelmora.png";
    std::string androidStoragePath = "/mnt/sdcard/Pictures/Pelmora";
    std::string persistentPosterPath;
    std::string streamingAssetPosterPath;

    // The record and profile panels are drawn by then: one frame later.
    void ShareRecord();
    void ShareProfile();
    void ShareGarage();
    void StartShooting(std::string shotPath, std::string message);
    void ShareFriendReagent();
    void Share(std::string shareText, std::string imagePath, std::string url, std::string subject);
    void AddToAlbum(std::string filePath);
    // Moves the temporary shot into the picture folder; its new path.
    std::string MoveToExternalStorage();
    bool CheckFileInUse(std::string filePath);
    void PlayShutterSound();
    // Local time as "yyyy-MMdd-HHmm-ss".
    std::string Timestamp() const;
    std::string TemporaryScreenshotPath() const;

    // The texts before the link, in logical order, and the link for a source.
    static std::string ShareLink(const std::string& query);

    static void Describe(TypeBuilder<ScreenShot>& t);

private:
    Routine ShootAfterFrame(std::string shotPath, std::string message);
    Routine Shoot(std::string shotPath, std::string message);
    Routine SharePoster();
};
