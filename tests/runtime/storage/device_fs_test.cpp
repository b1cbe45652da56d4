// Phone paths mapped under the device root, and the paths that must never get out.
#include "runtime/storage/device_fs.h"

#include <fcntl.h>

#include "platform/engine/files.h"
#include "platform/engine/prefs.h"
#include "runtime/storage/settings.h"
#include "runtime/storage/storage.h"

#include "storage_test_support.h"

namespace {

namespace fs = std::filesystem;
using runtime::DeviceFs;

class DevicePaths : public storage_test::StorageTest {
protected:
    fs::path root() const { return dir.path() / "device"; }
    fs::path music() const { return dir.path() / "host-music"; }
};

constexpr const char* kRefused = nullptr;

struct PathCase {
    const char* phone;
    const char* expected;  // relative to the root ("@music/..." to the mapped folder), or kRefused
};

void ExpectCases(const DeviceFs& device, const fs::path& root, const fs::path& music, const PathCase* begin,
                 const PathCase* end) {
    for (const PathCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->phone);
        runtime::ResolvedPath resolved = device.Resolve(c->phone);
        if (c->expected == kRefused) {
            EXPECT_FALSE(resolved);
            EXPECT_FALSE(resolved.error.empty());
            continue;
        }
        ASSERT_TRUE(resolved) << resolved.error;
        std::string rest = c->expected;
        fs::path base = root;
        if (rest.rfind("@music", 0) == 0) {
            base = music;
            rest = rest.substr(rest.size() > 6 ? 7 : 6);
        }
        EXPECT_EQ(*resolved.path, rest.empty() ? base : base / rest);
    }
}

TEST_F(DevicePaths, PhonePathsLandUnderTheRoot) {
    DeviceFs device(root());
    const std::string data = "data/data/com.Velmont.Torvel2/files";
    const std::string hostInside = (root() / data / "shot.png").string();
    const PathCase cases[] = {
        {"", "data/data/com.Velmont.Torvel2/files"},
        {"shot.png", "data/data/com.Velmont.Torvel2/files/shot.png"},
        {"./a/../b.txt", "data/data/com.Velmont.Torvel2/files/b.txt"},
        {"../../../../storage/emulated/0/Music", "storage/emulated/0/Music"},
        {"/mnt/sdcard/x", "mnt/sdcard/x"},
        {"/storage/emulated/0/DCIM/a.png", "storage/emulated/0/DCIM/a.png"},
        {"//storage//emulated/0/", "storage/emulated/0"},
        {"file:///storage/emulated/0/Music/s.mp3", "storage/emulated/0/Music/s.mp3"},
        {"/", ""},
        {hostInside.c_str(), "data/data/com.Velmont.Torvel2/files/shot.png"},
        {"../../../../../etc/passwd", kRefused},
        {"/../etc/passwd", kRefused},
        {"/mnt/../../x", kRefused},
        {"../../../../..", kRefused},
    };
    ExpectCases(device, root(), music(), std::begin(cases), std::end(cases));
}

TEST_F(DevicePaths, MappedMusicFolderServesTheMusicPathsOnly) {
    DeviceFs device(root());
    device.MapMusicFolder(music());
    const PathCase cases[] = {
        {"/storage/emulated/0/Music", "@music"},
        {"/storage/emulated/0/Music/a.mp3", "@music/a.mp3"},
        {"../../../../storage/emulated/0/Music/sub/../b.mp3", "@music/b.mp3"},
        {"/storage/emulated/0/Music/../Movies/m.mp4", "storage/emulated/0/Movies/m.mp4"},
        {"/storage/emulated/0/Musicx/a.mp3", "storage/emulated/0/Musicx/a.mp3"},
        {"/storage/emulated/0/Music/../../../../../x", kRefused},
    };
    ExpectCases(device, root(), music(), std::begin(cases), std::end(cases));
}

TEST_F(DevicePaths, LinksLeadingOutOfTheRootAreRefused) {
    DeviceFs device(root());
    device.MapMusicFolder(music());
    std::string error;
    ASSERT_TRUE(device.CreateDirectories(error)) << error;
    EXPECT_TRUE(fs::is_directory(device.DataFolder()));
    EXPECT_TRUE(fs::is_directory(device.SharedPrefsFolder()));
    fs::create_directories(dir.path() / "outside");
    fs::create_directories(root() / "mnt");
    fs::create_directories(music());
    fs::create_symlink(dir.path() / "outside", root() / "mnt" / "escape");
    fs::create_symlink(root() / "mnt", root() / "inner");
    fs::create_symlink(dir.path() / "outside", music() / "escape");
    // Dangling links: opening or creating through one makes its target, so where the
    // target would be counts, not whether it exists yet.
    fs::create_symlink(dir.path() / "outside" / "gone.mp3", root() / "mnt" / "gone");
    fs::create_symlink("../outside/new.mp3", music() / "new.mp3");
    fs::create_symlink("escape/later", root() / "mnt" / "hop");  // a link to a link out
    fs::create_symlink(root() / "mnt" / "not-yet", root() / "mnt" / "later");
    fs::create_symlink("../data", root() / "mnt" / "up");
    fs::create_symlink("loop", root() / "mnt" / "loop");

    const PathCase cases[] = {
        {"/mnt/escape/secret", kRefused},
        {"/mnt/escape", kRefused},
        {"/storage/emulated/0/Music/escape/x.mp3", kRefused},
        {"/mnt/gone", kRefused},
        {"/inner/gone", kRefused},
        {"/storage/emulated/0/Music/new.mp3", kRefused},
        {"/mnt/hop", kRefused},
        {"/mnt/loop", kRefused},
        {"/inner/file", "inner/file"},  // a link that stays inside is fine
        {"/mnt/later", "mnt/later"},    // dangling, but its target is inside
        {"/inner/up/x", "inner/up/x"},
    };
    ExpectCases(device, root(), music(), std::begin(cases), std::end(cases));

    // The game's own file calls get the error, and nothing reaches the outside folder.
    DeviceFs::SetCurrent(&device);
    for (const char* phone : {"/mnt/gone", "/storage/emulated/0/Music/new.mp3", "/mnt/hop/x"}) {
        SCOPED_TRACE(phone);
        try {
            File::WriteAllBytes(phone, {1, 2, 3});
            ADD_FAILURE() << "written through a link out of the root";
        } catch (const IOException& e) {
            EXPECT_NE(std::string(e.what()).find("leads through a link out of"), std::string::npos) << e.what();
        }
    }
    DeviceFs::SetCurrent(nullptr);
    EXPECT_TRUE(fs::is_empty(dir.path() / "outside"));
}

// The check and the open are two steps: a link put on the way between them must not take
// the open out of the root, on either way of opening.
TEST_F(DevicePaths, ALinkPutOnTheWayAfterTheCheckDoesNotLeadTheOpenOut) {
    struct Case {
        const char* phone;
        const char* swapped;  // under the root: made a link to the outside folder after the check
    };
    const Case cases[] = {
        {"/mnt/box/new.txt", "mnt/box"},            // a folder on the way
        {"/mnt/box/file.txt", "mnt/box/file.txt"},  // the file itself, now a dangling link
    };
    for (const bool oneByOne : {false, true}) {
        DeviceFs::WalkNamesOneByOne(oneByOne);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.phone) + (oneByOne ? ", one name at a time" : ", openat2"));
            testing_support::TempFolder scratch;
            const fs::path deviceRoot = scratch.path() / "device";
            const fs::path outside = scratch.path() / "outside";
            fs::create_directories(outside);
            fs::create_directories(deviceRoot / "mnt" / "box");
            scratch.Write("device/mnt/box/file.txt", "kept");
            fs::create_symlink(deviceRoot / "mnt", deviceRoot / "inner");
            DeviceFs device(deviceRoot);

            const runtime::ResolvedPath checked = device.Resolve(c.phone);
            ASSERT_TRUE(checked) << checked.error;
            fs::rename(deviceRoot / c.swapped, scratch.path() / "moved-away");
            fs::create_directories(outside / "box");
            fs::create_symlink(outside / fs::path(c.swapped).filename(), deviceRoot / c.swapped);

            const runtime::OpenedPath opened = DeviceFs::Open(checked, O_WRONLY | O_CREAT | O_TRUNC, 0666);
            EXPECT_FALSE(opened);
            EXPECT_TRUE(opened.refused);
            // Appended, not "'" + std::string: GCC 12's Release build warns falsely (-Wrestrict).
            const std::string refusal =
                std::string("'").append(c.phone).append("' leads through a link out of ").append(deviceRoot.string());
            EXPECT_EQ(opened.error, refusal);
            for (const auto& entry : fs::recursive_directory_iterator(outside)) {
                EXPECT_TRUE(entry.is_directory()) << entry.path() << " made outside the root";
            }

            // A link that stays inside still opens, wherever it points.
            const runtime::OpenedPath through = device.Open("/inner/through.txt", O_WRONLY | O_CREAT, 0666);
            EXPECT_TRUE(through) << through.error;
            EXPECT_TRUE(fs::exists(deviceRoot / "mnt" / "through.txt"));
        }
    }
    DeviceFs::WalkNamesOneByOne(false);
}

// The record was written, and a key file chmod'ed, wherever these links pointed.
TEST_F(DevicePaths, TheRecordIsNeverWrittenThroughALink) {
    struct Case {
        const char* link;      // under the root
        bool folder;           // the link stands for a folder (else for one of the record's files)
        bool creatingRefused;  // the app's folders cannot even be created
    };
    const Case cases[] = {
        {"data/data/com.Velmont.Torvel2", true, true},
        {"data/data/com.Velmont.Torvel2/shared_prefs", true, true},
        {"data/data/com.Velmont.Torvel2/shared_prefs/prefs.db", false, false},
        {"data/data/com.Velmont.Torvel2/shared_prefs/prefs.db-wal", false, false},
        {"data/data/com.Velmont.Torvel2/shared_prefs/secure_prefs.key", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        testing_support::TempFolder scratch;
        const fs::path deviceRoot = scratch.path() / "device";
        const fs::path outside = scratch.path() / "outside";
        fs::create_directories(outside);
        fs::create_directories((deviceRoot / c.link).parent_path());
        // A dangling link to a file is the dangerous case: SQLite would create the target.
        fs::create_symlink(c.folder ? outside : outside / "target", deviceRoot / c.link);
        DeviceFs device(deviceRoot);
        std::string error;
        const bool created = device.CreateDirectories(error);
        EXPECT_EQ(created, !c.creatingRefused) << error;
        if (!created) {
            EXPECT_NE(error.find("leads through a link out of"), std::string::npos) << error;
        } else {
            runtime::LogSink::Instance().Clear();
            runtime::Settings settings;
            auto storage = runtime::Storage::ForDevice(device, settings);
            storage->Install();
            Prefs::SetInt("Carid", 3);
            Prefs::Save();
            EXPECT_FALSE(storage->database().persistent());
            EXPECT_EQ(testing_support::LogLinesContaining("is a symbolic link; the record is never written through a link"), 1);
            EXPECT_EQ(Prefs::GetInt("Carid"), 3) << "the session goes on in memory";
            storage.reset();
        }
        EXPECT_TRUE(fs::is_empty(outside)) << "nothing lands outside the root";
    }
}

}  // namespace
