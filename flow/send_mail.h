#pragma once
// The in-game contact form: the player's subject, address and message go to the support
// mailbox by SMTP from the game's own account.
#include <memory>

#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "platform/mail.h"

class SendMAil : public Behaviour {
public:
    Ref<InputField> title;
    Ref<InputField> email;
    Ref<InputField> text;
    Ref<Text> state;

    // The mail leaves on a worker; `state` changes on the frame its result is handed over.
    void SendMail();

    static void Describe(TypeBuilder<SendMAil>& t);

private:
    Routine Finish(std::shared_ptr<MailSend> sending);
};
