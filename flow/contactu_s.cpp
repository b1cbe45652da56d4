#include "flow/contactu_s.h"

#include "platform/android.h"
#include "platform/mail.h"

namespace {
// The subject is pre-shaped ("support"), as the game stores its Persian texts.
constexpr const char* kSubject = "ﯽﻧﺎﺒﯿﺘﺸﭘ";
constexpr const char* kBody = "My Body\r\nFull of non-escaped chars";
}  // namespace

void ContactuS::SendAMail() {
    Application::OpenURL("mailto:" + Mail::SupportAddress() + "?subject=" + MyEscapeURL(kSubject) +
                         "&body=" + MyEscapeURL(kBody));
}

// A space must come out as "%20": mail apps show a form's "+" as it is. A "+" typed in
// the text stays itself, as "%2B".
std::string ContactuS::MyEscapeURL(std::string url) { return Uri::EscapeDataString(url); }

void ContactuS::Describe(TypeBuilder<ContactuS>& t) {
    t.Op("SendAMail", &ContactuS::SendAMail);
    t.Op("MyEscapeURL", &ContactuS::MyEscapeURL);
}
