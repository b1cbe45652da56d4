// Settings: defaults, the file, the environment over both, and files that are wrong.
#include "runtime/storage/settings.h"

#include <cstdlib>
#include <map>

#include "storage_test_support.h"
#include "support/source_tree.h"

namespace {

namespace fs = std::filesystem;
using runtime::Settings;

// 64 hex digits, the length secure_key must have; the bad-file cases below try a shorter one.
constexpr char kKey[] = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

// Keeps the tests apart from the real environment: SetUp saves and clears the variables it lists
// and TearDown puts them back. A test may set a listed variable freely; one that is not listed
// would leak into later tests, so add new ones to the list.
class SettingsTest : public storage_test::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        for (const char* name : {"HOME", "XDG_DATA_HOME", "TORVEL_DEVICE_ROOT", "TORVEL_SECURE_KEY",
                                 "TORVEL_MUSIC_FOLDER", "TORVEL_MAIL_PASSWORD", "TORVEL_RENDER_SCALE"}) {
            const char* value = std::getenv(name);
            // Copied before unsetenv, since getenv's pointer may not outlive a change to the
            // environment. nullopt marks a variable that was not set, which differs from one set
            // to an empty string.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        // Must follow the loop, which saves the real HOME and then clears it.
        setenv("HOME", (dir.path() / "home").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                // Also removes what a test set itself when the variable did not exist before.
                unsetenv(name.c_str());
            }
        }
    }
    // The file goes into a conf subfolder, so a path resolved against it can be told from one
    // resolved against HOME. Each call overwrites the same file.
    fs::path Write(const std::string& text) {
        fs::path file = dir.path() / "conf" / "settings.toml";
        fs::create_directories(file.parent_path());
        storage_test::WriteFile(file, text);
        return file;
    }
    // For tests that expect success. A failed load is reported with its error and yields default
    // Settings, so the caller never touches an empty optional; ASSERT_TRUE cannot be used in a
    // function that returns a value.
    Settings MustLoad(const std::optional<fs::path>& file) {
        std::string error;
        auto settings = Settings::Load(file, error);
        EXPECT_TRUE(settings) << error;
        return settings.value_or(Settings{});
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(SettingsTest, DefaultsFollowTheUsersDataFolder) {
    // nullopt means no file at all, which is not an error, unlike a named file that does not
    // exist.
    Settings plain = MustLoad(std::nullopt);
    EXPECT_EQ(plain.device_root, dir.path() / "home/.local/share/torvel/device");
    EXPECT_TRUE(plain.secure_key.empty());
    EXPECT_FALSE(plain.music_folder);
    EXPECT_FALSE(plain.Get("mail.password"));
    EXPECT_FLOAT_EQ(plain.render_scale, 0.75f);

    // Stands in for the whole of HOME/.local/share; only torvel/device is added to it.
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(MustLoad(std::nullopt).device_root, fs::path("/srv/data/torvel/device"));
}

TEST_F(SettingsTest, FileValuesAndEnvironmentOverrides) {
    fs::path file = Write(std::string("device_root = \"phone\"\n"
                                      "music_folder = \"~/Music\"\n"
                                      "secure_key = \"") + kKey + "\"\n"
                                      "[mail]\nuser = \"support\"\nport = 587\n"
                                      "[render]\nscale = 0.5\n");
    Settings settings = MustLoad(file);
    // Relative paths are taken from the file's folder.
    EXPECT_EQ(settings.device_root, dir.path() / "conf/phone");
    // "~" stands for HOME, which SetUp pointed into the test's folder.
    EXPECT_EQ(settings.music_folder, dir.path() / "home/Music");
    EXPECT_EQ(settings.secure_key, kKey);
    EXPECT_EQ(settings.Get("mail.user"), "support");
    // Written as a number in the file, but Get hands it back as text.
    EXPECT_EQ(settings.Get("mail.port"), "587");
    EXPECT_FLOAT_EQ(settings.render_scale, 0.5f);

    // The same file is loaded again, so any difference comes from the environment.
    setenv("TORVEL_DEVICE_ROOT", "/tmp/elsewhere", 1);
    setenv("TORVEL_MAIL_PASSWORD", "from-env", 1);
    setenv("TORVEL_SECURE_KEY", std::string(64, 'a').c_str(), 1);
    Settings overridden = MustLoad(file);
    EXPECT_EQ(overridden.device_root, fs::path("/tmp/elsewhere"));
    // The file has no mail.password: a variable can add a setting as well as replace one.
    EXPECT_EQ(overridden.Get("mail.password"), "from-env");
    EXPECT_EQ(overridden.secure_key, std::string(64, 'a'));
    setenv("TORVEL_RENDER_SCALE", "1", 1);
    // 1 is the top of the allowed range and still accepted.
    EXPECT_FLOAT_EQ(MustLoad(file).render_scale, 1.0f);
    // Dots and hyphens both turn into underscores, and letters into capitals.
    EXPECT_EQ(Settings::EnvironmentName("mail.smtp-host"), "TORVEL_MAIL_SMTP_HOST");
}

TEST_F(SettingsTest, BadFilesGiveAnErrorNamingFileAndPlace) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> fragments;
    } cases[] = {
        {"toml syntax", "device_root = \"a\"\nmusic_folder = \n", {"settings.toml:2:", "settings file"}},
        {"unclosed string", "device_root = \"a\n", {"settings.toml:1:"}},
        {"wrong type", "device_root = 5\n", {"device_root must be a string"}},
        {"short key", "secure_key = \"abcd\"\n", {"secure_key must be 64 hex digits"}},
        {"non-hex key", "secure_key = \"" + std::string(64, 'z') + "\"\n", {"secure_key must be 64 hex digits"}},
        {"empty root", "device_root = \"\"\n", {"device_root is empty"}},
        {"scale below the least", "[render]\nscale = 0.1\n", {"render.scale must be a number from 0.25 to 1"}},
        {"scale above full size", "[render]\nscale = 2\n", {"render.scale must be a number"}},
        {"scale as words", "[render]\nscale = \"half\"\n", {"render.scale must be a number"}},
        {"scale with a tail", "[render]\nscale = \"0.5x\"\n", {"render.scale must be a number"}},
        // Characters the TOML reader's tables have no answer for, outside quotes: a
        // message, never undefined behaviour.
        {"presentation form after a key", "''\xEF\xBB\xBD#", {"settings.toml:1:"}},
        {"accented letter before the equals", "music_folder \xC3\xA9= \"a\"\n", {"settings.toml:1:"}},
        {"ideographic mark", "\xE2\xBF\xBF", {"settings.toml:1:"}},
        {"after a multi-line string", "device_root = '''a\n'' '''\xD0\x96\n", {"settings.toml:2:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Settings::Load(Write(c.text), error));
        for (const std::string& fragment : c.fragments) EXPECT_NE(error.find(fragment), std::string::npos) << error;
        // Bites in the non-hex case, whose key is 64 times 'z': quoting even four of its
        // characters in the message would be caught.
        EXPECT_EQ(error.find("zzzz"), std::string::npos) << "the key must not be echoed";
    }
    std::string error;
    // A file asked for by name must exist; defaults are not used silently in its place.
    EXPECT_FALSE(Settings::Load(dir.path() / "missing.toml", error));
    EXPECT_NE(error.find("missing.toml"), std::string::npos) << error;
}

TEST_F(SettingsTest, LettersInQuotesAndCommentsAreKept) {
    // é, a Cyrillic letter and an Arabic presentation form: all fine inside quotes.
    const std::string name = "caf\xC3\xA9 \xD0\x96 \xEF\xBB\xBD";
    std::string error;
    // The same letters go into a comment, a basic string and a multi-line string. TOML drops the
    // newline right after the opening quotes, so the note equals name exactly.
    auto settings = Settings::Load(Write("# " + name + "\nmusic_folder = \"" + name + "\"\n[extra]\nnote = '''\n" + name + "'''\n"), error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->Get("extra.note"), name);
}

TEST_F(SettingsTest, ShippedDefaultFileLoadsAndDocumentsEverySetting) {
    const fs::path shipped = testing_support::kContentDir / "settings.toml";
    Settings settings = MustLoad(shipped);
    // Both sides are worked out under the test's HOME, so the shipped file must leave the default
    // root in force.
    EXPECT_EQ(settings.device_root, Settings::DefaultDeviceRoot());
    // Searched as raw text, so a setting that is only mentioned in a comment counts as documented.
    const std::string text = storage_test::ReadFile(shipped);
    for (const char* name : {"device_root", "secure_key", "music_folder", "TORVEL_"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
}

}  // namespace
