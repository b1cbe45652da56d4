// The desktop's phone system: intents recorded in order, addresses handed to the opener
// as one argument, store intents failing, and the session's local clock.
#include "runtime/android/phone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class PhoneTest : public ::testing::Test {
protected:
    PhoneTest() : device(root), phone(device, engine) {}

    testing_support::TempFolder folder{"phone"};
    const fs::path& root = folder.path();
    runtime::Engine engine;
    runtime::DeviceFs device;
    runtime::android::Phone phone;
};

TEST_F(PhoneTest, AnAddressReachesTheOpenerAsOneArgumentNeverThroughAShell) {
    const fs::path out = root / "opened.txt", planted = root / "planted";
    // The opener here is a script that writes its first argument: nothing in the address
    // may run, however it is quoted.
    phone.SetOpener({"/bin/sh", "-c", "printf %s \"$1\" > '" + out.string() + "'", "opener"});
    const std::string address = "https://example.org/a b;touch '" + planted.string() + "'&x=$(touch " + planted.string() + ")";
    Application::OpenURL(address);
    for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), address);
    EXPECT_FALSE(fs::exists(planted));
    ASSERT_EQ(phone.intents().size(), 1u);
    EXPECT_EQ(phone.intents()[0].action, "ACTION_VIEW");
    EXPECT_EQ(phone.intents()[0].data, address);
}

TEST_F(PhoneTest, AnIntentNoDesktopAppTakesIsRecordedThenFails) {
    AndroidIntent store;
    store.action = "ACTION_VIEW";
    store.data = "myket://comment?id=com.Velmont.Torvel2";
    store.package = "ir.mservices.market";
    EXPECT_THROW(Android::StartActivity(store), ActivityNotFoundException);
    AndroidIntent web = store;
    web.data = "https://example.org";  // a target package no desktop has, even for the web
    EXPECT_THROW(Android::StartActivity(web), ActivityNotFoundException);
    ASSERT_EQ(phone.intents().size(), 2u);
    EXPECT_EQ(phone.intents()[0].package, "ir.mservices.market");
}

TEST(LocalClock, RunsOnFromTheSetTimeAcrossDayAndYearEnds) {
    struct Case {
        LocalDateTime set;
        double elapsed;
        const char* shown;
    } cases[] = {
        {{2026, 2, 3, 14, 5, 9}, 0.99, "2026-0203-1405-09"},
        {{2026, 2, 28, 23, 59, 59}, 1.5, "2026-0301-0000-00"},
        {{2024, 2, 28, 23, 59, 59}, 1.0, "2024-0229-0000-00"},
        {{2026, 12, 31, 23, 59, 30}, 45.0, "2027-0101-0000-15"},
    };
    for (const auto& c : cases) {
        runtime::android::LocalClock clock;
        clock.Set(c.set, 10.0);
        EXPECT_EQ(clock.Now(10.0 + c.elapsed).ToString("yyyy-MMdd-HHmm-ss"), c.shown);
    }
}

}  // namespace
