/*
 * Submits one mail through libcurl and blocks the calling thread until the transfer ends. Send
 * first builds the complete message in memory with FormatMessage; libcurl then pulls it piece by
 * piece through ReadUpload, from an Upload that lives on Send's stack. Problems with the
 * configuration, the library or the transfer come back as text for the caller to pass on.
 */
#include "runtime/mail/smtp_client.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "runtime/mail/curl_library.h"

namespace runtime::mail {

namespace {
// Reads three bytes as one 24-bit number and writes it as four 6-bit digits: "Man" is 0x4D616E,
// digits 19, 22, 5, 46, so "TWFu". The casts to unsigned char matter: a negative char would spread
// its sign bits and index outside the table.
std::string Base64(const std::string& bytes) {
    static constexpr char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size() because size() - 2 would wrap round for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += {table[v >> 18], table[(v >> 12) & 63], table[(v >> 6) & 63], table[v & 63]};
    }
    // One or two bytes left over are padded with zero bits, and '=' fills the group to four
    // characters: "M" gives "TQ==" and "Ma" gives "TWE=".
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += {table[v >> 18], table[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += {table[v >> 18], table[(v >> 12) & 63], table[(v >> 6) & 63], '='};
    }
    return out;
}

// Header values must not carry line breaks: a subject typed by the player could
// otherwise add headers of its own.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

struct Upload {
    std::string data;
    size_t at = 0;
};

// libcurl calls this until it returns 0, which marks the end of the mail. `at` never passes the
// data's size, so the subtraction cannot wrap. With 100,000 bytes and a 65,536-byte buffer the
// calls return 65,536, then 34,464, then 0.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
    auto& upload = *static_cast<Upload*>(user);
    const size_t n = std::min(size * count, upload.data.size() - upload.at);
    std::memcpy(buffer, upload.data.data() + upload.at, n);
    upload.at += n;
    return n;
}

}  // namespace

std::string EncodeHeaderWord(const std::string& text) {
    // Bytes of multi-byte UTF-8 fail this test whether char is signed (below 0x20) or unsigned
    // (above 0x7e). Empty text counts as plain.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    return plain ? text : "=?UTF-8?B?" + Base64(text) + "?=";
}

// Built by appending: GCC 12 at -O3 warns (-Wrestrict, a false positive) on "<" + s + ">".
static std::string AngleAddress(const std::string& address) {
    std::string out = "<";
    out += OneLine(address);
    out += '>';
    return out;
}

std::string FormatMessage(const MailMessage& message) {
    std::string body64 = Base64(message.body);
    std::string wrapped;
    // MIME allows at most 76 characters on a base64 line. A 100-byte body encodes to 136
    // characters, so lines of 76 and 60; an empty body adds none.
    for (size_t i = 0; i < body64.size(); i += 76) wrapped += body64.substr(i, 76) + "\r\n";
    // OneLine runs before the encoding, so "a\nb" becomes "a b" and can still go out as plain
    // text. The lone "\r\n" before the body is the blank line that ends the headers.
    return "From: " + AngleAddress(message.from) + "\r\n" + "To: " + AngleAddress(message.to) + "\r\n" +
           "Subject: " + EncodeHeaderWord(OneLine(message.subject)) + "\r\n" + "MIME-Version: 1.0\r\n" +
           "Content-Type: text/plain; charset=UTF-8\r\n" + "Content-Transfer-Encoding: base64\r\n" + "\r\n" + wrapped;
}

std::optional<std::string> Send(const SmtpServer& server, const MailMessage& message) {
    if (server.host.empty()) return "no mail server is configured (setting mail.host)";
    std::string missing;
    const CurlLibrary* curl = Curl(missing);
    if (!curl) return "cannot start the mail client: " + missing;
    std::unique_ptr<CURL, decltype(curl->easy_cleanup)> handle(curl->easy_init(), curl->easy_cleanup);
    if (!handle) return "cannot start the mail client";
    const std::string url = "smtp://" + server.host + ":" + std::to_string(server.port);
    const std::string from = AngleAddress(message.from);
    const std::string to = AngleAddress(message.to);
    // libcurl keeps only the pointer to this list, unlike the string options, which it copies. The
    // list and `upload` must therefore outlive easy_perform.
    std::unique_ptr<curl_slist, decltype(curl->slist_free_all)> recipients(curl->slist_append(nullptr, to.c_str()),
                                                                          curl->slist_free_all);
    Upload upload{FormatMessage(message)};
    CURL* h = handle.get();
    curl->easy_setopt(h, CURLOPT_URL, url.c_str());
    // STARTTLS or nothing: the login must never travel in clear.
    curl->easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!server.caFile.empty()) curl->easy_setopt(h, CURLOPT_CAINFO, server.caFile.c_str());
    curl->easy_setopt(h, CURLOPT_USERNAME, server.user.c_str());
    curl->easy_setopt(h, CURLOPT_PASSWORD, server.password.c_str());
    curl->easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
    curl->easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());
    curl->easy_setopt(h, CURLOPT_READFUNCTION, &ReadUpload);
    curl->easy_setopt(h, CURLOPT_READDATA, &upload);
    // easy_setopt is variadic and converts nothing, so numeric options must be passed as long: 1L,
    // not 1.
    curl->easy_setopt(h, CURLOPT_UPLOAD, 1L);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe here because sends
    // run on worker threads.
    curl->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Connecting gets at most 10 seconds of the total: a limit of 30 gives 10 and 30, a limit of 5
    // gives 5 and 5.
    curl->easy_setopt(h, CURLOPT_CONNECTTIMEOUT, std::min(server.timeoutSeconds, 10L));
    curl->easy_setopt(h, CURLOPT_TIMEOUT, server.timeoutSeconds);
    const CURLcode result = curl->easy_perform(h);
    if (result == CURLE_OK) return std::nullopt;
    return "mail to " + server.host + ":" + std::to_string(server.port) + " failed: " + curl->easy_strerror(result) +
           " (" + std::to_string(static_cast<int>(result)) + ")";
}

}  // namespace runtime::mail
