#pragma once
// The phone around one session: its system (intents, broadcasts, local clock, screen
// capture), its mail and its advert network. Headless by default: addresses are recorded, not opened, the
// clock is the session's own and mail results wait for the frame boundary.
#include <memory>

#include "runtime/ads/advert_network.h"
#include "runtime/android/phone.h"
#include "runtime/mail/mail_service.h"

namespace app {

class Session;

class PhoneServices {
public:
    // Throws std::runtime_error for a mail or advert setting that is wrong.
    explicit PhoneServices(Session& session, const runtime::Settings& settings);

    runtime::android::Phone& phone() { return phone_; }
    runtime::mail::MailService& mail() { return mail_; }
    runtime::ads::AdvertNetwork& adverts() { return adverts_; }
    // The desktop game: the clock starts from the computer's, addresses go to its opener,
    // and mail is handed over whenever it is done, unless the session is recorded: then it
    // waits at the frame boundary as a scripted one does, so the replay sees it on the same frame.
    void UseDesktop(bool recorded);

private:
    runtime::Engine& Engine();

    Session& session_;
    runtime::android::Phone phone_;
    runtime::mail::MailService mail_;
    runtime::ads::AdvertNetwork adverts_;
};

}  // namespace app
