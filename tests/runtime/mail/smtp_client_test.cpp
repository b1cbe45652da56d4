// Mail submission against a real local server: STARTTLS, login and certificate checks.
#include "runtime/mail/smtp_client.h"

#include <gtest/gtest.h>

#include "support/smtp_server.h"

namespace {

using testing_support::SmtpTestServer;

// Sends mail through the client to a test server on the local machine and compares what arrived,
// or the reported error, with what was sent. One server is started for the whole group of tests,
// so its list of received mail keeps growing and a test compares counts from before and after.
// Trusting builds the connection settings, and its certificate file and password decide whether a
// send should succeed. The header test at the end only formats a message and needs no server.
class SmtpSend : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new SmtpTestServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    // The port is asked of the running server, not fixed here. Which authority file is passed
    // decides whether the server's certificate is accepted.
    runtime::mail::SmtpServer Trusting(const std::string& ca, const std::string& password = SmtpTestServer::kPassword) const {
        runtime::mail::SmtpServer config;
        config.host = "127.0.0.1";
        config.port = server_->port();
        config.user = SmtpTestServer::kUser;
        config.password = password;
        config.caFile = ca;
        config.timeoutSeconds = 10;
        return config;
    }

    static SmtpTestServer* server_;
};
SmtpTestServer* SmtpSend::server_ = nullptr;

MailMessage Contact() {
    // The Persian text and the line break have to survive the encoding used in transit, which
    // plain ASCII in one line would not test.
    return {"game@velmont.example", "support@velmont.example", "سلام پشتیبانی",
            "Email from: player@example.org\nمتن ایمیل: ماشین من گیر کرده"};
}

TEST_F(SmtpSend, TheServerReceivesTheMailWithItsExactBodyAndSubject) {
    const auto before = server_->Received().size();
    ASSERT_EQ(runtime::mail::Send(Trusting(server_->trustedCa()), Contact()), std::nullopt);
    const auto received = server_->Received();
    // Stops the test if nothing arrived, because back() below needs at least one mail.
    ASSERT_EQ(received.size(), before + 1);
    const std::string& mail = received.back();
    EXPECT_NE(mail.find(R"("from": "game@velmont.example")"), std::string::npos) << mail;
    EXPECT_NE(mail.find(R"("to": ["support@velmont.example"])"), std::string::npos) << mail;
    // In a raw string a backslash stays a backslash, so the \n in the body check further down
    // matches the escaped form in the server's record.
    EXPECT_NE(mail.find(R"("subject": "سلام پشتیبانی")"), std::string::npos) << mail;
    // The body as the server decoded it: a line break, then the Persian label and text.
    EXPECT_NE(mail.find(R"("body": "Email from: player@example.org\nمتن ایمیل: ماشین من گیر کرده"})"), std::string::npos) << mail;
}

TEST_F(SmtpSend, ARefusedSendSaysWhyAndNeverShowsThePassword) {
    struct Case {
        const char* what;
        bool trusted;
        const char* password;
        // The number separates the two failures, so a send that fails for some other cause does
        // not pass as the expected one.
        const char* reason;
    } cases[] = {
        {"a certificate from an authority nobody trusts", false, SmtpTestServer::kPassword, "(60)"},
        {"a wrong password", true, "not-the-password", "(67)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = server_->Received().size();
        const auto error = runtime::mail::Send(Trusting(c.trusted ? server_->trustedCa() : server_->untrustedCa(), c.password),
                                               Contact());
        // Must hold before the error is read through the pointer below.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        // The first case uses the right password, so a real one is checked for as well as a wrong
        // one.
        EXPECT_EQ(error->find(c.password), std::string::npos) << *error;
        EXPECT_EQ(server_->Received().size(), before) << "nothing was delivered";
    }
}

TEST(SmtpMessage, PlayerTextCannotAddHeaders) {
    MailMessage message = Contact();
    // A line break ends a header, so left in place it would turn the rest of the subject into a
    // Bcc header of its own.
    message.subject = "hi\r\nBcc: everyone@example.org";
    const std::string wire = runtime::mail::FormatMessage(message);
    EXPECT_EQ(wire.find("\r\nBcc:"), std::string::npos) << wire;
    // The carriage return and the line feed each become one space, which is why two are expected
    // after "hi". The text stays, but as part of the subject.
    EXPECT_NE(wire.find("Subject: hi  Bcc: everyone@example.org\r\n"), std::string::npos) << wire;
}

}  // namespace
