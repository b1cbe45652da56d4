/*
 * Opens libcurl with dlopen the first time it is asked for and fills one table of function
 * pointers that later callers share. The single attempt runs under call_once, so threads arriving
 * together wait for it. Its outcome is kept for the life of the process: after a failure, each
 * later call gets the same text and no new attempt.
 */
#include "runtime/mail/curl_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace runtime::mail {

namespace {

// The ABI the headers describe (libcurl has kept soname 4 since 2006).
constexpr const char* kSoname = "libcurl.so.4";

template <typename Function>
bool Find(void* handle, const char* name, Function& into, std::string& error) {
    into = reinterpret_cast<Function>(dlsym(handle, name));
    if (!into) error = std::string(kSoname) + " has no " + name;
    return into != nullptr;
}

}  // namespace

const CurlLibrary* Curl(std::string& error) {
    static std::once_flag once;
    static CurlLibrary curl{};
    static bool loaded = false;
    static std::string failure;
    std::call_once(once, [] {
        // Never closed: libcurl's global state lives until the process ends.
        void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            failure = std::string("cannot load ") + kSoname + ": " + (why ? why : "unknown error");
            return;
        }
        decltype(&curl_global_init) globalInit = nullptr;
        // The && chain stops at the first symbol that is missing, so `failure` names that one and
        // the pointers after it stay null. That is why the table is handed out only when `loaded`
        // is true.
        loaded = Find(handle, "curl_global_init", globalInit, failure) && Find(handle, "curl_easy_init", curl.easy_init, failure) &&
                 Find(handle, "curl_easy_cleanup", curl.easy_cleanup, failure) &&
                 Find(handle, "curl_easy_setopt", curl.easy_setopt, failure) &&
                 Find(handle, "curl_easy_perform", curl.easy_perform, failure) &&
                 Find(handle, "curl_easy_strerror", curl.easy_strerror, failure) &&
                 Find(handle, "curl_easy_escape", curl.easy_escape, failure) && Find(handle, "curl_free", curl.free, failure) &&
                 Find(handle, "curl_slist_append", curl.slist_append, failure) &&
                 Find(handle, "curl_slist_free_all", curl.slist_free_all, failure);
        if (loaded && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = std::string(kSoname) + ": global initialisation failed";
            loaded = false;
        }
    });
    // Read without a lock: returning from call_once guarantees that the writes made inside it are
    // visible here.
    if (!loaded) error = failure;
    return loaded ? &curl : nullptr;
}

}  // namespace runtime::mail
