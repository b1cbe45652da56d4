/*
 * Runs each mail on its own thread and publishes the outcome at the end of a frame. Send starts a
 * worker that writes only `result` and then `finished`; HandOver joins it and moves the text into
 * the fields that done() and error() read. The static Mail functions at the end find the service
 * through one process-wide pointer, which the constructor sets and the destructor puts back.
 */
#include "runtime/mail/mail_service.h"

#include <charconv>
#include <stdexcept>

#include "runtime/core/engine.h"

namespace runtime::mail {

namespace {
MailService*& CurrentService() {
    static MailService* current = nullptr;
    return current;
}
}  // namespace

MailConfig MailConfig::FromSettings(const Settings& settings) {
    MailConfig config;
    // A setting that is absent leaves the default of MailConfig in place.
    auto take = [&](const char* name, std::string& into) {
        if (auto value = settings.Get(name)) into = *value;
    };
    take("mail.host", config.server.host);
    take("mail.user", config.server.user);
    take("mail.password", config.server.password);
    take("mail.ca_file", config.server.caFile);
    take("mail.account", config.accountAddress);
    take("mail.support", config.supportAddress);
    take("mail.garage_support", config.garageSupportAddress);
    take("share.download_host", config.downloadHost);
    if (auto port = settings.Get("mail.port")) {
        int value = 0;
        auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), value);
        // from_chars stops at the first character it cannot use, so the end must be checked too:
        // "587x" parses as 587 but is refused. "70000" fits an int and fails the range check.
        if (error != std::errc{} || end != port->data() + port->size() || value < 1 || value > 65535) {
            throw std::runtime_error("setting mail.port: \"" + *port + "\" is not a port number");
        }
        config.server.port = value;
    }
    return config;
}

// Two strings on purpose: the worker owns `result` until it is joined, and `error_` changes only
// in HandOver, so a sender can poll between frames without racing the worker.
class MailService::Job : public MailSend {
public:
    bool done() const override { return handedOver_; }
    const std::string& error() const override { return error_; }

    std::thread worker;
    std::atomic<bool> finished{false};
    std::string result;  // written by the worker before `finished`
    bool handedOver_ = false;
    std::string error_;
};

MailService::MailService(MailConfig config, Engine& engine) : config_(std::move(config)), engine_(engine) {
    previous_ = CurrentService();
    CurrentService() = this;
    ticket_ = engine_.services().endOfFrame.Join("mail hand-over", [this] { HandOver(); });
}

MailService::~MailService() {
    // Leave the frame hook first, so no hand-over runs on a service being torn down. The joins are
    // required, since destroying a joinable std::thread ends the process. These jobs are not
    // handed over: a sender still holding one sees done() stay false.
    engine_.services().endOfFrame.Leave(ticket_);
    for (auto& job : inFlight_) {
        if (job->worker.joinable()) job->worker.join();
    }
    if (CurrentService() == this) CurrentService() = previous_;
}

MailService* MailService::TryCurrent() { return CurrentService(); }

std::shared_ptr<MailSend> MailService::Send(MailMessage message) {
    auto job = std::make_shared<Job>();
    // The worker gets a raw pointer, because `inFlight_` keeps the job alive until it has been
    // joined. Server and message are its own copies, so it never reads `config_`.
    job->worker = std::thread([job = job.get(), server = config_.server, message = std::move(message)] {
        // Success becomes an empty string, so an empty error() on a done job means the mail was
        // accepted.
        job->result = mail::Send(server, message).value_or(std::string());
        job->finished.store(true, std::memory_order_release);
    });
    inFlight_.push_back(job);
    return job;
}

void MailService::HandOver() {
    std::vector<std::shared_ptr<Job>> still;
    for (auto& job : inFlight_) {
        // In the order they were sent: a later send never overtakes one still running.
        if (still.empty() && (waitAtBoundary_ || job->finished.load(std::memory_order_acquire))) {
            // With `waitAtBoundary_` set this blocks until the worker ends; otherwise the worker
            // has already stored `finished` and the join is short. Without waiting, if A still
            // runs and B is done, both stay for a later frame.
            job->worker.join();
            job->error_ = std::move(job->result);
            job->handedOver_ = true;
        } else {
            still.push_back(job);
        }
    }
    inFlight_ = std::move(still);
}

}  // namespace runtime::mail

// ---- the platform's Mail, answered by the current service

namespace {
const runtime::mail::MailConfig& Config() {
    // With no service the addresses are the defaults of MailConfig, while Mail::Send throws.
    static const runtime::mail::MailConfig none;
    auto* service = runtime::mail::MailService::TryCurrent();
    return service ? service->config() : none;
}
}  // namespace

std::string Mail::SupportAddress() { return Config().supportAddress; }
std::string Mail::AccountAddress() { return Config().accountAddress; }
std::string Mail::GarageSupportAddress() { return Config().garageSupportAddress; }
std::string Mail::DownloadHost() { return Config().downloadHost; }

std::shared_ptr<MailSend> Mail::Send(MailMessage message) {
    auto* service = runtime::mail::MailService::TryCurrent();
    if (service == nullptr) throw SmtpException("no mail service in this session");
    return service->Send(std::move(message));
}
