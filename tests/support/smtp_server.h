/*
 * Runs a Python mail server as a child process for as long as one object lives. The constructor
 * makes the keys and certificates in a private folder, then spawns the script with their paths and
 * waits for it to report its port through a pipe. Accepted mails come back through a file in the
 * same folder.
 */
#pragma once
// A local SMTP submission server for the mail tests (tests/support/smtp_server.py on
// aiosmtpd): STARTTLS required, then AUTH. Its certificate is signed by a test authority
// made here with openssl; a second, unrelated authority stands for a server nobody trusts.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/source_tree.h"
#include "support/temp_folder.h"

extern char** environ;

namespace testing_support {

class SmtpTestServer {
public:
    // The login goes to the script on its command line, so tests can use the same pair.
    static constexpr const char* kUser = "torvel-mailer";
    static constexpr const char* kPassword = "s3cret-Pa55word";

    SmtpTestServer() {
        MakeCertificates();
        Start();
    }
    ~SmtpTestServer() {
        // Closing must come before waitpid, which would otherwise wait for a server that is still
        // waiting for its stdin to end. Both happen before the members are destroyed, so the
        // folder outlives the process.
        if (toServer_ >= 0) close(toServer_);  // the server stops when its stdin closes
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    int port() const { return port_; }
    std::string trustedCa() const { return (dir_ / "ca.pem").string(); }
    std::string untrustedCa() const { return (dir_ / "other-ca.pem").string(); }
    // One JSON line per accepted mail.
    std::vector<std::string> Received() const {
        // Before any mail the file may not exist; getline then fails at once and the list is
        // empty.
        std::ifstream in(dir_ / "received.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    // Each command runs in the folder, which is why the openssl calls use bare file names.
    void Run(const std::string& command) {
        const std::string full = "cd '" + dir_.string() + "' && " + command + " >/dev/null 2>&1";
        if (std::system(full.c_str()) != 0) throw std::runtime_error("failed: " + command);
    }

    void MakeCertificates() {
        const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        Run("openssl req -x509 " + ec + " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Torvel Test CA'");
        Run("openssl req -x509 " + ec + " -keyout other-ca.key -out other-ca.pem -days 2 -subj '/CN=Unrelated CA'");
        Run("openssl req " + ec + " -keyout server.key -out server.csr -subj '/CN=127.0.0.1'");
        // Clients match the address they dialled against these names. The temporary stream closes
        // at the end of the statement, so openssl finds the file complete.
        std::ofstream(dir_ / "san.ext") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
        Run("openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 -extfile san.ext");
    }

    void Start() {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // Its tracebacks for refused handshakes are expected; keep them out of the test output.
        const std::string log = (dir_ / "server.log").string();
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // If the child kept this write end, it would hold its own stdin open and not see the end
        // of input.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string script = (kSourceDir / "tests/support/smtp_server.py").string();
        std::vector<std::string> words = {"/usr/bin/python3", script, (dir_ / "server.pem").string(),
                                          (dir_ / "server.key").string(), kUser, kPassword,
                                          (dir_ / "received.jsonl").string()};
        // These pointers lead into words, which must stay unchanged until the spawn.
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        // With a copy of the write end still open here, the read loop below would hang if the
        // server died early.
        close(out[1]);
        toServer_ = in[1];
        // Programs started later must not inherit this end, or the server's stdin would stay open
        // after the destructor closes it.
        fcntl(toServer_, F_SETFD, FD_CLOEXEC);
        if (failed != 0) throw std::runtime_error("cannot start the SMTP test server");
        // The first line is the port. A server that exits without printing leaves the line empty,
        // which atoi turns into 0 and the check below rejects.
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        port_ = std::atoi(line.c_str());
        if (port_ <= 0) throw std::runtime_error("the SMTP test server did not start (is python3-aiosmtpd installed?)");
    }

    // Declared before dir_, which refers to the path inside it; members are initialised in this
    // order.
    TempFolder folder_{"smtp"};
    const std::filesystem::path& dir_ = folder_.path();
    pid_t pid_ = -1;
    int toServer_ = -1;
    int port_ = 0;
};

}  // namespace testing_support
