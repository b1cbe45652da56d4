#pragma once
// One mail submitted over SMTP with libcurl: STARTTLS required (never plain text, never
// implicit TLS), login, the server's certificate and name verified against the system's
// authorities or a given one.
#include <optional>
#include <string>

#include "platform/mail.h"

namespace runtime::mail {

struct SmtpServer {
    std::string host;
    int port = 587;
    std::string user;
    std::string password;
    // A PEM file of trusted authorities instead of the system's (tests make their own).
    std::string caFile;
    long timeoutSeconds = 30;
};

// The message as it goes on the wire: headers, then the body in base64 so that any UTF-8
// text arrives unchanged whatever the server's 8-bit support.
std::string FormatMessage(const MailMessage& message);
// "=?UTF-8?B?...?=" for a subject that is not plain printable ASCII; as it is otherwise.
std::string EncodeHeaderWord(const std::string& text);

// nullopt once the server has accepted the mail; otherwise why not. The reason names the
// server and libcurl's error, and never the password.
std::optional<std::string> Send(const SmtpServer& server, const MailMessage& message);

}  // namespace runtime::mail
