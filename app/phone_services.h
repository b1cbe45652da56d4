#pragma once
// The phone around one session: its system (intents, broadcasts, local clock, screen
// capture) and its mail. Headless by default: addresses are recorded, not opened, the
// clock is the session's own and mail results wait for the frame boundary.
#include <memory>

#include "runtime/android/phone.h"
#include "runtime/mail/mail_service.h"

namespace app {

class Session;

class PhoneServices {
public:
    // Throws std::runtime_error for a mail setting that is wrong.
    explicit PhoneServices(Session& session, const runtime::Settings& settings);

    runtime::android::Phone& phone() { return phone_; }
    runtime::mail::MailService& mail() { return mail_; }
    // The desktop game: the computer's clock, its address opener, mail handed over
    // whenever it is done.
    void UseDesktop();

private:
    runtime::android::Phone phone_;
    runtime::mail::MailService mail_;
};

}  // namespace app
