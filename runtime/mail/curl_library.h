#pragma once
// libcurl, opened on first use. With its TLS, Kerberos and LDAP dependencies it is some 30
// shared libraries that every process would otherwise map at start-up (milliseconds each
// run), while only sending mail and escaping addresses need it.
#include <curl/curl.h>

#include <string>

namespace runtime::mail {

// The functions we call, with libcurl's own signatures.
struct CurlLibrary {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_escape) easy_escape;
    decltype(&curl_free) free;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// Loaded and globally initialised once for the process; nullptr with `error` set when the
// library or one of its functions cannot be found.
const CurlLibrary* Curl(std::string& error);

}  // namespace runtime::mail
