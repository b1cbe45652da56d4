// From the garage to a city and off driving, through the shipped scenes, the real car and
// the city's own buttons: set-up, driving, a wall, pause, restart and the way back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {

// How each city is reached from the garage, and the spawn point that faces the city wall
// with a long run-up.
struct City {
    const char* name;
    int buildIndex;
    const char* toggle;
    const char* button;
    const char* wallSpawn;
    const char* towardsWall;  // the axis of the car's position that grows towards it
    float wallAt;             // where along that axis the wall's inner face stands
};

const City kCities[] = {
    {"City1", 1, "/Canvas/CityPanel/City1DriftToggle", "/Canvas/CityPanel/City1Button", "/SpawnPoints/Spawn1", "z",
     239.5f},
    {"City2", 3, "/Canvas/CityPanel/City2DriftToggle", "/Canvas/CityPanel/City2Button", "/SpawnPoints/Spawn2", "z",
     299.5f},
};

std::string GarageToCityInDriftMode(const City& city) {
    return std::string("prefs set int New_CityUnlock 2\n"
                       "load Garage\n"
                       "frames 2\n"
                       "press /Canvas/DriveButton\n") +
           "toggle " + city.toggle + " on\n" + "press " + city.button + "\n" + "frames 15\n" +
           "expect Scene.buildIndex == " + std::to_string(city.buildIndex) + "\n";
}

// Every value a `print EXPRESSION` line wrote, in order.
std::vector<std::string> Printed(const std::string& out, const std::string& expression) {
    std::vector<std::string> values;
    std::istringstream lines(out);
    const std::string prefix = expression + " = ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) == 0) values.push_back(line.substr(prefix.size()));
    }
    return values;
}

struct Point {
    float x = 0, y = 0, z = 0;
};
Point ParsePoint(const std::string& text) {
    Point p;
    EXPECT_EQ(std::sscanf(text.c_str(), "(%f, %f, %f)", &p.x, &p.y, &p.z), 3) << text;
    return p;
}
bool Near(const Point& a, const Point& b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

// Prints the position of every spawn point of the scene, as "spawn = (x, y, z)" lines.
std::string PrintSpawnPoints(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += "print /SpawnPoints/Spawn" + std::to_string(i) + ".Transform.position\n";
    return script;
}
std::vector<Point> SpawnPositions(const std::string& out, int count) {
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        const auto values = Printed(out, "/SpawnPoints/Spawn" + std::to_string(i) + ".Transform.position");
        if (values.empty()) return {};
        points.push_back(ParsePoint(values.front()));
    }
    return points;
}
// The spawn point the car was standing on, or -1.
int SpawnOf(const Point& car, const std::vector<Point>& spawns) {
    for (size_t i = 0; i < spawns.size(); ++i) {
        if (Near(car, spawns[i], 1e-3f)) return static_cast<int>(i);
    }
    return -1;
}
int SpawnCount(const City& city) {
    const auto outcome = app_test::RunShippedSession("load " + std::string(city.name) + "\nprint InGameManager.CarPosition.length\n");
    const auto values = Printed(outcome.out, "InGameManager.CarPosition.length");
    return values.empty() ? 0 : std::stoi(values.front());
}

class CityDrive : public ::testing::TestWithParam<City> {};

// The car is carried over, placed on a spawn point, held, released with the drift assists,
// then driven with the session's driving input: a handbrake turn keeps it sliding.
TEST_P(CityDrive, GarageToTheCityInDriftModeThenDrivingAndAHandbrakeTurn) {
    const City& city = GetParam();
    const int spawns = SpawnCount(city);
    ASSERT_GE(spawns, 8);
    const std::string script = GarageToCityInDriftMode(city) + PrintSpawnPoints(spawns) + R"(expect prefs int GameMode == 1
expect count tag All_Cars == 1
expect VehicleController.gameObject == /Cars/Car0
print VehicleController.Transform.position
expect VehicleController.stability.threshold == 0.3
expect VehicleController.stability.strength == 0.7
expect VehicleController.steeringAssist.enabled == false
expect VehicleController.traction.enabled == true
expect VehicleController.body.isKinematic == true
seconds 0.5
expect VehicleController.body.isKinematic == false
expect VehicleController.Transform.position.y < 0.04
seconds 1
expect VehicleController.engineRunning == true
drive throttle=1
seconds 5
expect VehicleController.speedKmh > 40
drive throttle=0.6 steer=1 handbrake=1
seconds 0.4
drive handbrake=0 steer=0.5
seconds 0.3
expect VehicleController.isDrifting == true
seconds 0.5
expect VehicleController.isDrifting == true
)";
    const auto outcome = app_test::RunShippedSession(script);
    ASSERT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    const auto car = Printed(outcome.out, "VehicleController.Transform.position");
    ASSERT_EQ(car.size(), 1u);
    EXPECT_GE(SpawnOf(ParsePoint(car.front()), SpawnPositions(outcome.out, spawns)), 0)
        << "the car stands on none of the spawn points: " << car.front();
}

// Round and round the drift square: a string of handbrake slides at full lock keeps the car
// on the square's asphalt, clear of everything, and the slides score.
TEST_P(CityDrive, HandbrakeSlidesInCirclesStayOnTheDriftSquare) {
    const City& city = GetParam();
    std::string script = GarageToCityInDriftMode(city) + R"(seconds 0.6
place VehicleController at /DriftSquare
print /DriftSquare.Transform.position
print /DriftSquare/Surface.Transform.localScale
frames 30
drive throttle=1
seconds 2.5
)";
    for (int slide = 0; slide < 6; ++slide) {
        script += R"(drive throttle=0.8 steer=1 handbrake=1
seconds 0.4
drive handbrake=0 steer=0.6 throttle=1
seconds 1.6
print VehicleController.Transform.position
)";
    }
    script += "expect VehicleController.repaired == true\nexpect Drift_Manager.TotalDriftScore > 0\n";
    const auto outcome = app_test::RunShippedSession(script);
    ASSERT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    const auto centre = Printed(outcome.out, "/DriftSquare.Transform.position");
    const auto size = Printed(outcome.out, "/DriftSquare/Surface.Transform.localScale");
    ASSERT_EQ(centre.size(), 1u);
    ASSERT_EQ(size.size(), 1u);
    const Point middle = ParsePoint(centre.front()), extent = ParsePoint(size.front());
    const auto cars = Printed(outcome.out, "VehicleController.Transform.position");
    ASSERT_EQ(cars.size(), 6u);
    for (const auto& text : cars) {
        const Point car = ParsePoint(text);
        EXPECT_LT(std::abs(car.x - middle.x), extent.x / 2 - 3.0f) << "off the square: " << text;
        EXPECT_LT(std::abs(car.z - middle.z), extent.z / 2 - 3.0f) << "off the square: " << text;
    }
}

// A run at the city wall ends in an impact the car counts as damaging and hands to the
// scene's damage component.
TEST_P(CityDrive, DrivingIntoTheCityWallIsADamagingHit) {
    const City& city = GetParam();
    const std::string axis = std::string("VehicleController.Transform.position.") + city.towardsWall;
    const std::string script = GarageToCityInDriftMode(city) + "seconds 0.5\nplace VehicleController at " +
                               city.wallSpawn + R"(
frames 30
expect VehicleController.repaired == true
expect Damage_Manager.CurHealth == 100
drive throttle=1
seconds 12
expect VehicleController.repaired == false
expect Damage_Manager.CurHealth < 100
)" + "expect " + axis + " > " + std::to_string(city.wallAt - 8.0f) + "\n" +
                               "expect " + axis + " < " + std::to_string(city.wallAt) + "\n";
    const auto outcome = app_test::RunShippedSession(script);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

// Pause stops the game clock: the hold before the car's release waits, a moving car stays
// where its last frame left it, and the second press carries on from there.
TEST_P(CityDrive, PauseFreezesTheHoldAndTheCarAndASecondPressResumes) {
    const City& city = GetParam();
    const std::string script = GarageToCityInDriftMode(city) + R"(expect VehicleController.body.isKinematic == true
press /Canvas/PauseButton
expect visible /Canvas/PauseMenu true
expect Time.timeScale == 0
seconds 2
expect VehicleController.body.isKinematic == true
press /Canvas/PauseButton
expect visible /Canvas/PauseMenu false
expect Time.timeScale == 1
seconds 0.5
expect VehicleController.body.isKinematic == false
drive throttle=1
seconds 3
press /Canvas/PauseButton
print VehicleController.Transform.position
print Time.time
seconds 2
print VehicleController.Transform.position
print Time.time
press /Canvas/PauseMenu/ResumeButton
expect Time.timeScale == 1
seconds 0.5
print VehicleController.Transform.position
)";
    const auto outcome = app_test::RunShippedSession(script);
    ASSERT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    const auto positions = Printed(outcome.out, "VehicleController.Transform.position");
    const auto times = Printed(outcome.out, "Time.time");
    ASSERT_EQ(positions.size(), 3u);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[0], times[1]) << "the game clock ran while paused";
    EXPECT_EQ(positions[0], positions[1]) << "the car moved while paused";
    EXPECT_FALSE(Near(ParsePoint(positions[1]), ParsePoint(positions[2]), 1.0f)) << "the car did not drive on";
}

// Each restart reloads the city with the same car, sets it on a spawn point drawn anew and
// holds it again; the pause does not carry over.
TEST_P(CityDrive, RestartDrawsTheSpawnPointAnewAndHoldsTheCarAgain) {
    const City& city = GetParam();
    const int spawns = SpawnCount(city);
    ASSERT_GE(spawns, 8);
    std::string script = GarageToCityInDriftMode(city) + PrintSpawnPoints(spawns) +
                         "print VehicleController.Transform.position\n";
    for (int restart = 0; restart < 4; ++restart) {
        script += R"(seconds 1
drive throttle=1
seconds 1
drive throttle=0
press /Canvas/PauseButton
press /Canvas/PauseMenu/RestartButton
frames 1
)";
        script += "expect Scene.buildIndex == " + std::to_string(city.buildIndex) + R"(
expect Time.timeScale == 1
expect count tag All_Cars == 1
expect visible /Canvas/PauseMenu false
expect VehicleController.body.isKinematic == true
expect VehicleController.body.velocity == 0,0,0
print VehicleController.Transform.position
)";
    }
    const auto outcome = app_test::RunShippedSession(script);
    ASSERT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    const auto points = SpawnPositions(outcome.out, spawns);
    const auto cars = Printed(outcome.out, "VehicleController.Transform.position");
    ASSERT_EQ(cars.size(), 5u);
    std::vector<int> drawn;
    for (const auto& car : cars) {
        drawn.push_back(SpawnOf(ParsePoint(car), points));
        EXPECT_GE(drawn.back(), 0) << "the car stands on none of the spawn points: " << car;
    }
    bool changed = false;
    for (int spawn : drawn) changed = changed || spawn != drawn.front();
    EXPECT_TRUE(changed) << "five starts of the city all drew spawn point " << drawn.front();
}

// GARAGE leaves the city through the loading screen; the carried cars go with the city, so
// the garage comes back with only its own carrier.
TEST_P(CityDrive, BackToTheGarageDestroysTheCarrier) {
    const City& city = GetParam();
    const std::string script = GarageToCityInDriftMode(city) + R"(seconds 1
press /Canvas/PauseButton
press /Canvas/PauseMenu/GarageButton
frames 1
expect visible /Canvas/LoadingScreen true
frames 15
expect Scene.buildIndex == 2
expect Time.timeScale == 1
expect count tag All_Cars == 1
expect /Cars.activeSelf == true
)";
    const auto outcome = app_test::RunShippedSession(script);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

// A QA session can open a city straight away, with no car carried in from the garage: the
// set-up says what is missing, and the pause menu and the way back still work.
TEST_P(CityDrive, ACityOpenedWithoutACarSaysSoAndStillPausesAndLeaves) {
    const City& city = GetParam();
    const std::string script = "load " + std::to_string(city.buildIndex) + R"script(
seconds 1
expect log "InGameManager.FindAndSetupCar: no active VehicleController in the scene (no car carried in from the garage)"
expect log "InGameManager.LoadGameMode: no active VehicleController in the scene"
expect count tag All_Cars == 0
press /Canvas/PauseButton
expect Time.timeScale == 0
press /Canvas/PauseMenu/ResumeButton
expect Time.timeScale == 1
seconds 1
press /Canvas/PauseButton
press /Canvas/PauseMenu/GarageButton
frames 15
expect Scene.buildIndex == 2
)script";
    const auto outcome = app_test::RunShippedSession(script);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(ShippedCities, CityDrive, ::testing::ValuesIn(kCities),
                         [](const ::testing::TestParamInfo<City>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flow_test
