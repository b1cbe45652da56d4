// Address escaping. The data form is libcurl's (RFC 3986 unreserved characters kept);
// the URI form keeps the reserved characters too, since the address is already whole.
#include <memory>
#include <stdexcept>
#include <string_view>

#include "platform/android.h"
#include "runtime/mail/curl_library.h"

std::string Uri::EscapeDataString(const std::string& text) {
    std::string missing;
    const auto* curl = runtime::mail::Curl(missing);
    if (!curl) throw std::runtime_error("cannot escape an address: " + missing);
    // libcurl allocates the escaped copy, so it must be released with libcurl's own free; the
    // unique_ptr does that once the return has copied it into a string.
    std::unique_ptr<char, decltype(curl->free)> escaped(curl->easy_escape(nullptr, text.data(), static_cast<int>(text.size())),
                                                         curl->free);
    if (!escaped) throw std::runtime_error("cannot escape an address (out of memory)");
    return escaped.get();
}

std::string Uri::EscapeUriString(const std::string& text) {
    constexpr std::string_view kept = "-._~!*'();:@&=+$,/?#[]";
    constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Works on unsigned bytes, so one above 127 still gives two valid hex digits: é in UTF-8 (C3
    // A9) becomes %C3%A9. The percent sign is not among the kept characters, so %20 in the input
    // comes out as %2520.
    for (const unsigned char c : text) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum || kept.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
