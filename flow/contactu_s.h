#pragma once
// Opens the phone's mail app with a message to the support mailbox.
#include <string>

#include "platform/engine.h"

class ContactuS : public Behaviour {
public:
    void SendAMail();
    // Percent-encoded for an address, spaces as "%20".
    std::string MyEscapeURL(std::string url);

    static void Describe(TypeBuilder<ContactuS>& t);
};
