// The scene's traffic-light timing: green and yellow seconds from the scene, 25 and 5
// unless it says otherwise, and unusable values replaced by those with a warning.
#include <gtest/gtest.h>

#include "flow/components.h"
#include "flow/ts_traffic_light_group_manager.h"
#include "platform/traffic.h"
#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"
#include "tests/app/torvel_process.h"

namespace flow_test {
namespace {

class TrafficLightTimes : public ::testing::Test {
protected:
    void SetUp() override {
        engine.ActivateScene(Scene{"City", 0}, {});
        auto object = GameObject::Create("TrafficLights");
        manager = object->AddComponent<TSTrafficLightGroupManager>();
        // One junction of two phases, nothing to drive on it.
        auto spawner = GameObject::Create("TrafficManager")->AddComponent<TrafficSystem>();
        spawner->carCount = 0;
        TrafficLightGroup group;
        group.stopLines = {TrafficStopLine{0, 0.0f, 0, {}}, TrafficStopLine{0, 0.0f, 1, {}}};
        spawner->lightGroups = {group};
        system = spawner;
    }
    // The signal phase 0 shows `seconds` into the scene.
    TrafficSignal PhaseZeroAt(float seconds) {
        const int steps = static_cast<int>(seconds / Time::fixedDeltaTime() + 0.5f);
        for (; done < steps; ++done) engine.Frame(Time::fixedDeltaTime());
        return system->lightGroups[0].SignalOf(0);
    }

    runtime::Engine engine;
    Ref<TSTrafficLightGroupManager> manager;
    Ref<TrafficSystem> system;
    int done = 0;
};

struct Timing {
    const char* name;
    float green, yellow;  // as the scene sets them; negative: left unset
    float yellowFrom, redFrom, greenAgainFrom;  // when phase 0 turns, s
};

class TrafficLightCycle : public TrafficLightTimes, public ::testing::WithParamInterface<Timing> {};

TEST_P(TrafficLightCycle, PhaseZeroTurnsYellowThenRedThenGreenAgain) {
    const Timing& t = GetParam();
    if (t.green >= 0.0f) manager->greenLightTime = t.green;
    if (t.yellow >= 0.0f) manager->yellowLightTime = t.yellow;
    const float margin = 0.3f;
    EXPECT_EQ(PhaseZeroAt(t.yellowFrom - margin), TrafficSignal::Green);
    EXPECT_EQ(PhaseZeroAt(t.yellowFrom + margin), TrafficSignal::Yellow);
    EXPECT_EQ(PhaseZeroAt(t.redFrom + margin), TrafficSignal::Red);
    // Red while phase 1 has its green and yellow.
    EXPECT_EQ(PhaseZeroAt(t.greenAgainFrom - margin), TrafficSignal::Red);
    EXPECT_EQ(PhaseZeroAt(t.greenAgainFrom + margin), TrafficSignal::Green);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TrafficLightCycle,
                         ::testing::Values(Timing{"Defaults", -1.0f, -1.0f, 25.0f, 30.0f, 60.0f},
                                           Timing{"SceneTimes", 8.0f, 3.0f, 8.0f, 11.0f, 22.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficLightTimes, UnusableTimesFallBackToTheDefaultsWithOneWarningEach) {
    manager->greenLightTime = 0.0f;
    manager->yellowLightTime = -2.0f;
    EXPECT_EQ(PhaseZeroAt(24.5f), TrafficSignal::Green);
    EXPECT_EQ(PhaseZeroAt(25.5f), TrafficSignal::Yellow);
    const auto& log = runtime::LogSink::Instance();
    EXPECT_TRUE(log.Contains("TSTrafficLightGroupManager: greenLightTime 0 cannot time a light; using 25"));
    EXPECT_TRUE(log.Contains("TSTrafficLightGroupManager: yellowLightTime -2 cannot time a light; using 5"));
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.text.find("TSTrafficLightGroupManager") != std::string::npos;
    EXPECT_EQ(warnings, 2);
}

TEST_F(TrafficLightTimes, ScenesSetTheTimesByName) {
    RegisterFlowComponents(ComponentRegistry::Instance());
    const ComponentType* type = ComponentRegistry::Instance().Find("TSTrafficLightGroupManager");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->fields.FindField("greenLightTime"), nullptr);
    EXPECT_NE(type->fields.FindField("yellowLightTime"), nullptr);
}

// The shipped first city: its traffic is on the road at once and stays so, and its lights
// switch by the times set on the scene's light settings, the lamps following.
TEST(TrafficLightTimesShipped, TheFirstCitysTrafficRunsAndItsLightsFollowTheSceneTimes) {
    const auto outcome = app_test::RunShippedSession(std::string(app_test::kGarageToFirstCityInDriftMode) + R"(
set TSTrafficLightGroupManager.greenLightTime 4
set TSTrafficLightGroupManager.yellowLightTime 1
seconds 1
expect TrafficSystem.activeCars == 30
expect TrafficSystem.lightGroups[0].activePhase == 0
expect TrafficSystem.lightGroups[0].activeSignal == 0
expect /TrafficLights/Junction0_WestStreetFwd/Lights#TrafficLight.signal == 0
expect /TrafficLights/Junction0_SouthStreetFwd/Lights#TrafficLight.signal == 2
seconds 5
expect TrafficSystem.lightGroups[0].activePhase == 1
expect /TrafficLights/Junction0_WestStreetFwd/Lights#TrafficLight.signal == 2
expect /TrafficLights/Junction0_SouthStreetFwd/Lights#TrafficLight.signal == 0
seconds 20
expect TrafficSystem.activeCars == 30
)");
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

}  // namespace
}  // namespace flow_test
