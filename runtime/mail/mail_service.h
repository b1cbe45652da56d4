#pragma once
// The game's mail for one session: the configured addresses and server, and the sends
// in flight. Each send runs on its own worker thread so the frame never waits on the
// network; its result is handed to the game only at a frame boundary (after the frame's
// commit), and in a scripted session the boundary right after the frame that started it
// waits for it, so the game sees every result on the same frame in every run.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/mail.h"
#include "runtime/mail/smtp_client.h"
#include "runtime/storage/settings.h"

namespace runtime {
class Engine;
}

namespace runtime::mail {

struct MailConfig {
    SmtpServer server;
    std::string supportAddress = "support@velmont.example";
    std::string garageSupportAddress = "torvel2@velmont.example";
    std::string accountAddress;
    std::string downloadHost = "dl.velmont.example";

    // From the settings mail.host, mail.port, mail.user, mail.password, mail.account,
    // mail.ca_file, mail.support, mail.garage_support and share.download_host. Throws
    // std::runtime_error naming the setting when mail.port is not a port number.
    static MailConfig FromSettings(const Settings& settings);
};

class MailService {
public:
    // Becomes the current mail service until destroyed; hands results over at the end
    // of every frame of `engine`.
    MailService(MailConfig config, Engine& engine);
    // Waits for the sends still running.
    ~MailService();
    MailService(const MailService&) = delete;
    MailService& operator=(const MailService&) = delete;
    static MailService* TryCurrent();

    const MailConfig& config() const { return config_; }
    // Scripted sessions wait at the boundary; the desktop game hands over what is done.
    void SetWaitAtFrameBoundary(bool wait) { waitAtBoundary_ = wait; }
    std::shared_ptr<MailSend> Send(MailMessage message);
    // Hands finished sends to the game.
    void HandOver();

private:
    class Job;
    MailConfig config_;
    Engine& engine_;
    bool waitAtBoundary_ = true;
    std::vector<std::shared_ptr<Job>> inFlight_;
    MailService* previous_ = nullptr;
    int ticket_ = 0;
};

}  // namespace runtime::mail
