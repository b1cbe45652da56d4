// Shipped sessions against values held here: a fixed script, seed and frame time must print
// the same bytes on every build and every commit, until a change of behaviour is made on
// purpose. The output carries the state hash every 25 frames, so a drift that no printed
// line shows (a car a millimetre off, one more draw of the random generator) changes it too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "support/source_tree.h"
#include "support/temp_folder.h"
#include "tests/app/torvel_process.h"

namespace {

// FNV-1a, 64 bits: the same value from every compiler and standard library.
std::string Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

struct GoldenSession {
    const char* script;  // under content/scripts/
    const char* hash;    // of everything the session prints
};

// A change that alters a session on purpose puts the new value here, with a comment line
// above it saying why it changed.
const GoldenSession kSessions[] = {
    // The garage on a fresh record: paging, a refused purchase, advert coins, the purchase,
    // the profile and the drive to the second city.
    // Changed: the garage gained the air-suspension panel and its upgrade-bar button, the city
    // the on-screen driving controls, speedometer and air-suspension panel (more state hashed);
    // the garage's native advert card logs its refresh count-down ("Time remaining: 50", ...).
    // Changed: the tuning shop holds the garage's advert manager (GarageAds_Script), hashed.
    // Changed: the native advert card moved right, off the previous-car arrow (its rects hashed).
    // Changed: a new car's drawn wheels hang at rest on its first step instead of where
    // the physics library's unset wheel ray put them (hashed on that frame).
    {"demo.txt", "0a60863197c6d755"},
    // Parking level 1 chosen from the garage and driven into its bay under physics.
    // Changed: the parking layout gained the on-screen driving controls and the speedometer, and
    // the garage's native advert card logs its count-down before the level is picked.
    // Changed: the repair menu is drawn over the level's other widgets, and the driving controls
    // hold each control's picture and its held colour (both hashed).
    // Changed: every Animator describes its slide settings (hashed), unused in this level.
    {"parking.txt", "e9f21e3f974f5428"},
};

TEST(GoldenSession, ShippedSessionsPrintTheBytesTheyPrintedWhenLastChangedOnPurpose) {
    for (const auto& session : kSessions) {
        SCOPED_TRACE(session.script);
        // Copied in and run by a relative name, so no path of this machine reaches the output.
        testing_support::TempFolder scratch{"golden"};
        scratch.Write("session.txt", testing_support::ReadFile(testing_support::kContentDir / "scripts" / session.script));
        const auto outcome = app_test::RunTorvel(
            "run session.txt --seed 11 --dt 0.02 --hash-every 25 --content '" + app_test::kShippedContent + "'", scratch.path());
        ASSERT_EQ(outcome.code, 0) << outcome.out << outcome.err;
        EXPECT_EQ(Fnv1a(outcome.out), session.hash) << "the session now prints:\n" << outcome.out;
    }
}

}  // namespace
