#include "flow/send_mail.h"

namespace {
// Shown as stored: pre-shaped for display.
constexpr const char* kFillAllFields = "!ﺪﻧﻮﺷ ﺮﭘ ﺪﯾﺎﺑ ﺎﻫ ﺪﻠﯿﻓ ﯽﻣﺎﻤﺗ";
constexpr const char* kSent = "ﺪﺷ ﻝﺎﺳﺭﺍ ﺎﻤﺷ ﻞﯿﻤﯾﺍ";
}  // namespace

void SendMAil::SendMail() {
    if (title->text().empty() || email->text().empty() || text->text().empty()) {
        state->text = kFillAllFields;
        return;
    }
    MailMessage message;
    message.from = Mail::AccountAddress();
    message.to = Mail::SupportAddress();
    message.subject = title->text();
    // The body goes to the support team's mail app: logical order.
    message.body = "Email from: " + email->text() + "\nمتن ایمیل: " + text->text();
    StartCoroutine(Finish(Mail::Send(std::move(message))));
}

Routine SendMAil::Finish(std::shared_ptr<MailSend> sending) {
    // A plain pointer: GCC 12 destroys owning captures twice inside a co_await.
    const MailSend* job = sending.get();
    co_await Until([job] { return job->done(); });
    if (!sending->error().empty()) {
        // The player's text stays in the form and `state` keeps what it said, so the
        // player can try again.
        Debug::LogError("Contact mail not sent: " + sending->error());
        co_return;
    }
    Debug::Log("success");
    state->text = kSent;
}

void SendMAil::Describe(TypeBuilder<SendMAil>& t) {
    t.Field("title", &SendMAil::title);
    t.Field("email", &SendMAil::email);
    t.Field("text", &SendMAil::text);
    t.Field("state", &SendMAil::state);
    t.Op("SendMail", &SendMAil::SendMail);
}
