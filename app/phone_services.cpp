/*
 * Joins one session to its phone, mail and advert services, and gives the phone a frame writer
 * that takes the session's screenshot. The services are built on the session's engine and the
 * frame writer holds the session by reference, so the session must outlive this object.
 */
#include "app/phone_services.h"

#include "app/desktop/screenshot.h"
#include "app/session.h"

namespace app {

PhoneServices::PhoneServices(Session& session, const runtime::Settings& settings)
    : session_(session), phone_(session.device(), session.engine()),
      mail_(runtime::mail::MailConfig::FromSettings(settings), session.engine()),
      adverts_(runtime::ads::AdvertConfig::FromSettings(settings), session.engine()) {
    phone_.SetFrameWriter([&session](const std::filesystem::path& file) -> std::optional<std::string> {
        // Written aside and renamed, so the file appears only when whole.
        auto part = file;
        part += ".part";
        if (auto error = desktop::WriteScreenshot(session, part)) return error;
        std::error_code failed;
        // The part file lies in the same directory, so the rename need not cross file systems and
        // replaces an existing file in one step.
        std::filesystem::rename(part, file, failed);
        if (failed) return failed.message();
        return std::nullopt;
    });
}

runtime::Engine& PhoneServices::Engine() { return session_.engine(); }

void PhoneServices::UseDesktop(bool recorded) {
    phone_.clock().SetFromWallClock(Engine().clock().realtime);
    phone_.SetOpener({"xdg-open"});
    mail_.SetWaitAtFrameBoundary(recorded);
}

}  // namespace app
