/*
 * Takes a picture of the screen, stores it in the picture folder and hands it with a text to
 * Android's share sheet. ShareRecord and its siblings only start coroutines; Shoot does the work
 * across several frames: capture to a temporary file, wait until it is complete, move it, tell the
 * gallery, share. Each step needs the file as the one before left it, so the order matters.
 * SharePoster skips the capture and shares a copy of a packaged picture.
 */
#include "flow/screen_shot.h"

#include "platform/android.h"
#include "platform/engine/files.h"
#include "platform/engine/local_time.h"
#include "platform/engine/screen_capture.h"
#include "platform/mail.h"

namespace {
// Share texts go to other apps, so they are in logical order, not pre-shaped.
constexpr const char* kRecordText = "رکورد جدید من در بازی پلمورا رو ببین\nلینک دانلود بازی:\n";
constexpr const char* kProfileText = "پروفایل من در بازی پلمورا رو ببین\nلینک دانلود بازی:\n";
constexpr const char* kGarageText = "ماشین جدید من در بازی پلمورا رو ببین\nلینک دانلود بازی:\n";
constexpr const char* kInvitationText =
    "سلام\nاین بازی حرف نداره. حتما دانلودش کن؛ کد معرفی زیر رو هم وارد کن تا هر دوتامون جایزه بگیریم.\nکد معرفی: "
    "\n\nلینک دانلود بازی:\n";

// "a" and "a/" both give "a/name". The empty test comes first because back() on an empty string is
// undefined.
std::string Combine(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}
}  // namespace

// The query is appended as it stands, so it must already be in URL form.
std::string ScreenShot::ShareLink(const std::string& query) {
    return "http://" + Mail::DownloadHost() + "/traffic/getPelmora.php?" + query;
}

void ScreenShot::ShareRecord() { StartCoroutine(ShootAfterFrame("record.png", kRecordText + ShareLink("ad=ShareRecord"))); }

void ScreenShot::ShareProfile() {
    StartCoroutine(ShootAfterFrame("profile.png", kProfileText + ShareLink("ad=ShareProfile")));
}

// Goes to Shoot without the extra frame that ShareRecord and ShareProfile wait.
void ScreenShot::ShareGarage() { StartShooting("garage.png", kGarageText + ShareLink("ad=ShareGarage")); }

void ScreenShot::StartShooting(std::string shotPath, std::string message) {
    StartCoroutine(Shoot(std::move(shotPath), std::move(message)));
}

// The strings are taken by value because a coroutine keeps such parameters in its own frame;
// references could dangle once it is suspended.
Routine ScreenShot::ShootAfterFrame(std::string shotPath, std::string message) {
    co_await NextFrame();
    co_await Shoot(std::move(shotPath), std::move(message));
}

// `shotPath` names the share's picture but every shot goes through the one temporary file.
Routine ScreenShot::Shoot(std::string shotPath, std::string message) {
    (void)shotPath;
    const std::string temporary = TemporaryScreenshotPath();
    // A picture left from an earlier shot would satisfy the existence wait below at once, before
    // the new one is written.
    if (File::Exists(temporary)) File::Delete(temporary);
    co_await EndOfFrame();
    ScreenCapture::CaptureScreenshot(temporary);
    PlayShutterSound();
    // The capture is written after the frame: wait for the file, then for its writer.
    co_await Wait(0.1f);
    // The waits capture nothing that owns memory: GCC 12 destroys such captures twice
    // inside a co_await.
    co_await Until([this] { return File::Exists(TemporaryScreenshotPath()); });
    co_await Wait(0.1f);
    // Existence only shows that writing has begun, so the lock is tested as well before the file
    // is moved.
    co_await Until([this] { return !CheckFileInUse(TemporaryScreenshotPath()); });
    const std::string destination = MoveToExternalStorage();
    AddToAlbum(destination);
    Share(message, destination, "", "");
}

void ScreenShot::ShareFriendReagent() { StartCoroutine(SharePoster()); }

Routine ScreenShot::SharePoster() {
    // Share takes a file path, so the packaged poster is first written out as a file of its own.
    // Both path fields are overwritten on each call, whatever was stored in them.
    persistentPosterPath = Combine(Application::persistentDataPath(), "poster.jpg");
    streamingAssetPosterPath = Combine(Application::streamingAssetsPath(), "poster.jpg");
    File::WriteAllBytes(persistentPosterPath, File::ReadAllBytes(streamingAssetPosterPath));
    co_await Wait(0.1f);
    Share(kInvitationText + ShareLink("ad=R-"), persistentPosterPath, "", "");
}

void ScreenShot::Share(std::string shareText, std::string imagePath, std::string url, std::string subject) {
    (void)url;
    AndroidIntent send;
    send.action = "ACTION_SEND";
    send.putExtra("EXTRA_STREAM", Android::ParseUri("file://" + imagePath));
    send.type = "image/png";
    send.putExtra("EXTRA_TEXT", shareText);
    Android::StartActivity(Android::CreateChooser(std::move(send), subject));
}

// Asks Android's media scanner to index one file so that the gallery can show it; the file must
// already be at filePath.
void ScreenShot::AddToAlbum(std::string filePath) {
    AndroidIntent scan;
    scan.action = "ACTION_MEDIA_SCANNER_SCAN_FILE";
    scan.data = Android::ParseUri("file:" + filePath);
    Android::SendBroadcast(scan);
}

std::string ScreenShot::MoveToExternalStorage() {
    // Creation is tried only when the folder is missing. On failure the exception leaves before
    // the move, so nothing is scanned or shared and the temporary shot stays where it is.
    if (!Directory::Exists(androidStoragePath) && !Directory::CreateDirectory(androidStoragePath)) {
        throw IOException(androidStoragePath + ": the picture folder cannot be made");
    }
    const std::string stem = Combine(androidStoragePath, "Pelmora" + Timestamp());
    // Two shots within one second would share a name; the second gets a number rather
    // than failing or replacing the first.
    std::string destination = stem + ".png";
    // Tries stem.png, then stem-2.png, then stem-3.png, until a name is free.
    for (int n = 2; File::Exists(destination); ++n) destination = stem + "-" + std::to_string(n) + ".png";
    File::Move(TemporaryScreenshotPath(), destination);
    return destination;
}

bool ScreenShot::CheckFileInUse(std::string filePath) { return File::IsLockedByAnother(filePath); }

void ScreenShot::PlayShutterSound() { Android::PlayShutterSound(); }

std::string ScreenShot::Timestamp() const { return LocalDateTime::Now().ToString("yyyy-MMdd-HHmm-ss"); }

// Worked out anew on each call, also by the waits in Shoot, so temporaryFileName must not change
// while a shot is under way.
std::string ScreenShot::TemporaryScreenshotPath() const { return Combine(Application::persistentDataPath(), temporaryFileName); }

void ScreenShot::Describe(TypeBuilder<ScreenShot>& t) {
    t.Field("temporaryFileName", &ScreenShot::temporaryFileName);
    t.Field("androidStoragePath", &ScreenShot::androidStoragePath);
    t.Field("persistentPosterPath", &ScreenShot::persistentPosterPath);
    t.Field("streamingAssetPosterPath", &ScreenShot::streamingAssetPosterPath);
    t.Property<std::string>("Timestamp", [](ScreenShot& s) { return s.Timestamp(); }, nullptr);
    t.Property<std::string>("TemporaryScreenshotPath", [](ScreenShot& s) { return s.TemporaryScreenshotPath(); }, nullptr);
    t.Op("ShareRecord", &ScreenShot::ShareRecord);
    t.Op("ShareProfile", &ScreenShot::ShareProfile);
    t.Op("ShareGarage", &ScreenShot::ShareGarage);
    t.Op("ShareFriendReagent", &ScreenShot::ShareFriendReagent);
    t.Op("AddToAlbum", &ScreenShot::AddToAlbum);
    t.Op("MoveToExternalStorage", &ScreenShot::MoveToExternalStorage);
    t.Op("CheckFileInUse", &ScreenShot::CheckFileInUse);
    t.Op("PlayShutterSound", &ScreenShot::PlayShutterSound);
}
