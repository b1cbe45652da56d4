// The garage's contact form, support mail, store and invitation buttons, played by the
// torvel command on the shipped garage. The contact form mails a real local server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "support/smtp_server.h"
#include "support/source_tree.h"
#include "tests/app/torvel_process.h"

namespace {

using app_test::Outcome;
using testing_support::TempFolder;
using testing_support::SmtpTestServer;

// Asks for all fields to be filled in. The letters are stored already shaped and in reversed
// order, which is why the exclamation mark stands first; the form's label must match this exact
// form. kSent is written the same way and says that the mail was sent.
constexpr const char* kFillAll = "!ﺪﻧﻮﺷ ﺮﭘ ﺪﯾﺎﺑ ﺎﻫ ﺪﻠﯿﻓ ﯽﻣﺎﻤﺗ";
constexpr const char* kSent = "ﺪﺷ ﻝﺎﺳﺭﺍ ﺎﻤﺷ ﻞﯿﻤﯾﺍ";

// Open the contact form and send it with only the message filled, then with every field.
const std::string kContactScript = std::string(R"(load Garage
frames 2
press /Canvas/SettingsButton
frames 1
press /Canvas/SettingsPanel/ContactButton
frames 1
type /Canvas/ContactPanel/TextField "ماشین من گیر کرده"
press /Canvas/ContactPanel/SendButton
frames 2
expect text /Canvas/ContactPanel/State ")") + kFillAll + R"("
type /Canvas/ContactPanel/TitleField "گزارش"
type /Canvas/ContactPanel/EmailField player@example.org
press /Canvas/ContactPanel/SendButton
frames 2
)";

class ContactForm : public ::testing::Test {
protected:
    // One server is shared by the tests of this suite, so mail from an earlier test may still be
    // in its list. The tests therefore compare with a count taken beforehand.
    static void SetUpTestSuite() { server_ = new SmtpTestServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    // Writes a settings file and a session file to the scratch folder and runs torvel on them. The
    // password is a parameter so that one test can log in and another be refused with the rest
    // unchanged.
    Outcome Play(const std::string& script, const std::string& password) {
        // The port is asked from the running server, as it isn't fixed here, and ca_file names the
        // authority file that the server supplies.
        const std::string settings = scratch_.Write(
            "settings.toml", "[mail]\nhost = \"127.0.0.1\"\nport = " + std::to_string(server_->port()) + "\nuser = \"" +
                                 SmtpTestServer::kUser + "\"\npassword = \"" + password + "\"\naccount = \"game@velmont.example\"\n" +
                                 "support = \"support@velmont.example\"\nca_file = \"" + server_->trustedCa() + "\"\n");
        const std::string file = scratch_.Write("session.txt", script);
        return app_test::RunTorvel("run '" + file + "' --content '" + app_test::kShippedContent + "' --settings '" + settings + "'",
                                   scratch_.path());
    }

    // Null outside the suite's run: SetUpTestSuite creates the server and TearDownTestSuite
    // deletes it, so nothing may use it from a static initialiser.
    static SmtpTestServer* server_;
    TempFolder scratch_;
};
SmtpTestServer* ContactForm::server_ = nullptr;

TEST_F(ContactForm, OnlyAFullFormIsMailedAndTheFormSaysSo) {
    const auto before = server_->Received().size();
    // The shared script presses Send twice, first with two fields empty. The added lines check the
    // label and the log after the second press.
    const Outcome run = Play(kContactScript + "expect text /Canvas/ContactPanel/State \"" + kSent + "\"\nexpect log success\n",
                             SmtpTestServer::kPassword);
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    const auto received = server_->Received();
    // Exactly one mail for two presses. This has to be an ASSERT, because back() on an empty list
    // is undefined.
    ASSERT_EQ(received.size(), before + 1) << "the first, incomplete form sent nothing";
    EXPECT_NE(received.back().find(R"("subject": "گزارش")"), std::string::npos) << received.back();
    // In a raw string \n is a backslash and an n, which is how the line break appears in the JSON
    // text. The sender's address is put in the body, in front of the message.
    EXPECT_NE(received.back().find(R"("body": "Email from: player@example.org\nمتن ایمیل: ماشین من گیر کرده"})"),
              std::string::npos)
        << received.back();
}

TEST_F(ContactForm, ARefusedLoginKeepsTheFormsMessageAndLogsNoPassword) {
    // An unusual text, so that finding it in the output could not be chance.
    const std::string wrong = "WrongPassw0rd-xyz";
    const auto before = server_->Received().size();
    // The label still shows the request to fill in the fields from the first press: a failed login
    // does not change it and is reported in the log alone. The extra frames leave time for the
    // refusal to arrive.
    const Outcome run = Play(kContactScript + "frames 5\nexpect text /Canvas/ContactPanel/State \"" + kFillAll +
                                 "\"\nexpect log \"Contact mail not sent\"\n",
                             wrong);
    // A refused mail is no error of the session itself, so the script still ends with 0.
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(server_->Received().size(), before);
    // Both streams are searched, as a log line could end up in either.
    EXPECT_EQ(run.out.find(wrong), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find(wrong), std::string::npos) << run.err;
}

// Reads a file whole. One that can't be opened gives an empty string and no error, so a missing
// text file shows up below as a failed comparison.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GarageOutwardButtons, SupportMailStoresAndInvitationStartTheirIntents) {
    TempFolder scratch;
    // Intents are numbered in the order in which they are started: 0 is the support mail, 1 and 2
    // the stores, 3 the call to SendAMail and 4 the invitation, so a new press in the middle
    // shifts the later indices. The third intent is still recorded although the log says that no
    // activity handles it. The doubled brace in that line stands for a literal one, since a single
    // brace opens a value.
    const std::string file = scratch.Write("session.txt", R"(load Garage
frames 2
press /Canvas/SettingsButton
frames 1
press /Canvas/SettingsPanel/SupportButton
expect Android.intents[0].action == ACTION_VIEW
expect Android.intents[0].data == "mailto:torvel2@velmont.example?subject=Torvel%202&body="
press /Canvas/SettingsPanel/MyketButton
expect Android.intents[1].action == ACTION_VIEW
expect Android.intents[1].data == "myket://comment?id=com.Velmont.Torvel2"
expect Android.intents[1].package == ir.mservices.market
press /Canvas/SettingsPanel/BazaarButton
expect Android.intents[2].action == ACTION_EDIT
expect Android.intents[2].data == "bazaar://details?id=com.Velmont.Torvel2"
expect Android.intents[2].package == com.farsitel.bazaar
expect log "No Activity found to handle Intent {{ act=ACTION_EDIT"
call ContactuS.SendAMail
expect Android.intents[3].data == "mailto:support@velmont.example?subject=%EF%AF%BD%EF%BB%A7%EF%BA%8E%EF%BA%92%EF%AF%BF%EF%BA%98%EF%BA%B8%EF%AD%98&body=My%20Body%0D%0AFull%20of%20non-escaped%20chars"
press /Canvas/SettingsPanel/InviteButton
frames 10
expect Android.intents.length == 5
expect Android.intents[4].action == ACTION_SEND
expect Android.intents[4].stream == file:///data/data/com.Velmont.Torvel2/files/poster.jpg
)");
    // A folder for what the game hands to the device; the shared text and picture are read back
    // from its outbox.
    const auto device = scratch.path() / "device";
    const Outcome run = app_test::RunTorvel(
        "run '" + file + "' --content '" + app_test::kShippedContent + "' --device '" + device.string() + "'", scratch.path());
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    // The file number counts from 1 while the list counts from 0, so share-5 belongs to
    // intents[4].
    EXPECT_EQ(ReadText(device / "outbox/share-5.txt"),
              "سلام\nاین بازی حرف نداره. حتما دانلودش کن؛ کد معرفی زیر رو هم وارد کن تا هر دوتامون جایزه بگیریم.\n"
              "کد معرفی: \n\nلینک دانلود بازی:\nhttp://dl.velmont.example/traffic/getPelmora.php?ad=R-");
    EXPECT_EQ(ReadText(device / "outbox/share-5.jpg"), ReadText(testing_support::kContentDir / "poster.jpg"))
        << "the packaged poster is what is shared";
}

// Counts the components of `type` in the scene, and how many of them sit on objects that
// are active (with every parent) when the scene opens.
void Count(const nlohmann::json& objects, const std::string& type, bool parentsActive, int& all, int& active) {
    // Walks the tree depth first and adds to the two counters without resetting them, so the
    // caller must pass them in as 0.
    for (const auto& object : objects) {
        // An object with no "active" field counts as active. Being active also needs the whole
        // chain above: an active child of an inactive parent raises `all` but not `active`.
        const bool on = parentsActive && object.value("active", true);
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") != type) continue;
            ++all;
            if (on) ++active;
        }
        // Hands down `on`, not the object's own flag, and an object without children yields an
        // empty array, which ends the recursion.
        Count(object.value("children", nlohmann::json::array()), type, on, all, active);
    }
}

TEST(GarageOutwardButtons, TheGarageHoldsOneOfEachSharingComponentOnAnActiveObject) {
    std::ifstream in(testing_support::kContentDir / "scenes/garage.json");
    const auto scene = nlohmann::json::parse(in);
    for (const char* type : {"ScreenShot", "SendMAil", "AppRateManager"}) {
        // Fresh counters for each type. Finding 1 and 1 rules out a missing component, a second
        // copy and one that sits on an object switched off.
        int all = 0, active = 0;
        Count(scene["objects"], type, true, all, active);
        EXPECT_EQ(all, 1) << type;
        EXPECT_EQ(active, 1) << type;
    }
}

TEST(SessionClock, ABadDateOrAndroidTargetStopsTheScriptWithItsLine) {
    // The first date is well formed but not in the calendar, and the second has an hour past 23.
    // The last line asks for an intent before one was started, so the list has length 0.
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"clock 2026-02-30 10:00:00", "clock takes a local date and time YYYY-MM-DD HH:MM:SS"},
        {"clock 2026-02-03 24:00:00", "clock takes a local date and time"},
        {"print Android.intents[0].colour", "Android.intents[i] has .action, .data"},
        {"print Android.intents[0].action", "Android.intents[0] is past the end (length 0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TempFolder scratch;
        const std::string file = scratch.Write("session.txt", std::string("frames 1\n") + c.line + "\n");
        const Outcome run = app_test::RunTorvel("run '" + file + "'", scratch.path());
        EXPECT_NE(run.code, 0);
        EXPECT_NE(run.err.find(":2: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
