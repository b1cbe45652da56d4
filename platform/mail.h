#pragma once
// SMTP mail from the game: one message to one recipient, sent over STARTTLS with the
// login of the configured account. The server, account and password are settings of the
// build; the game sees only the addresses it composes with, never the password.
#include <memory>
#include <stdexcept>
#include <string>

struct MailMessage {
    std::string from;
    std::string to;
    std::string subject;  // UTF-8; encoded for the header when it is not plain ASCII
    std::string body;     // UTF-8 text
};

// Why a send failed (no network, refused login, rejected certificate). Never holds the password.
class SmtpException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A send in progress. The result arrives at a frame boundary, never in the middle of a
// frame, so what the game does with it lands on the same frame in every run.
class MailSend {
public:
    virtual ~MailSend() = default;
    virtual bool done() const = 0;
    // Valid once done: empty on success, else the reason (already free of secrets).
    virtual const std::string& error() const = 0;
};

class Mail {
public:
    // The contact form's configured addresses ("" when not configured).
    static std::string SupportAddress();
    static std::string AccountAddress();
    // The garage's second support address and the share links' download host.
    static std::string GarageSupportAddress();
    static std::string DownloadHost();
    // Starts sending `message` with the configured server and login.
    static std::shared_ptr<MailSend> Send(MailMessage message);
};
