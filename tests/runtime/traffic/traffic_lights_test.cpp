// Light groups cycle by the scene's times, show their state on the lamps, and the cars
// obey them.
#include "tests/runtime/traffic/traffic_test_support.h"

namespace traffic_test {
namespace {

class TrafficLights : public TrafficFixture {
protected:
    // One road and its crossing road at a junction 150 m along the first; the first road
    // waits for phase 1, which is red while phase 0 has its 10 s green and 2 s yellow.
    Ref<TrafficSystem> Junction() {
        GameObject::Create("Timing")->AddComponent<Timing>();
        auto system = Spawner({Straight({0, 0, 0}, {0, 0, 300}), Straight({-150, 0, 160}, {150, 0, 160})});
        TrafficLightGroup group;
        group.name = "Junction";
        group.stopLines.push_back({0, 150.0f, 1, {}});
        group.stopLines.push_back({1, 140.0f, 0, {}});
        system->lightGroups = {group};
        return system;
    }
};

TEST_F(TrafficLights, PhasesTakeTheirGreenAndYellowInTurnWithTheScenesTimes) {
    auto system = Junction();
    struct Case {
        float at;  // s since the start
        TrafficSignal phase0, phase1;
    };
    const Case cases[] = {
        {1.0f, TrafficSignal::Green, TrafficSignal::Red},   {9.9f, TrafficSignal::Green, TrafficSignal::Red},
        {10.5f, TrafficSignal::Yellow, TrafficSignal::Red}, {12.5f, TrafficSignal::Red, TrafficSignal::Green},
        {22.5f, TrafficSignal::Red, TrafficSignal::Yellow}, {24.5f, TrafficSignal::Green, TrafficSignal::Red},
    };
    float now = 0.0f;
    for (const auto& c : cases) {
        Run(c.at - now);
        now = c.at;
        const auto& group = system->lightGroups[0];
        EXPECT_EQ(group.SignalOf(0), c.phase0) << "at " << c.at;
        EXPECT_EQ(group.SignalOf(1), c.phase1) << "at " << c.at;
    }
}

TEST_F(TrafficLights, LampsLightTheirLinesSignalEachWithItsOwnMaterial) {
    auto system = Junction();
    std::vector<Ref<TrafficLight>> lights;
    std::vector<Ref<MeshRenderer>> lamps;
    for (int i = 0; i < 2; ++i) {
        auto pole = GameObject::Create("Light");
        auto light = pole->AddComponent<TrafficLight>();
        Ref<MeshRenderer>* slots[3] = {&light->redLamp, &light->yellowLamp, &light->greenLamp};
        for (auto* slot : slots) {
            auto lamp = GameObject::Create("Lamp");
            lamp->transform().SetParent(&pole->transform(), false);
            *slot = lamp->AddComponent<MeshRenderer>();
            lamps.push_back(*slot);
        }
        system->lightGroups[0].stopLines[static_cast<size_t>(i)].light = light;
        lights.push_back(light);
    }
    Run(1.0f);
    EXPECT_EQ(lights[0]->signal, TrafficSignal::Red);
    EXPECT_EQ(lights[1]->signal, TrafficSignal::Green);
    // Line 0's red lamp and line 1's green lamp are lit; every other lamp is dark.
    auto brightness = [](const Ref<MeshRenderer>& lamp) {
        const Color c = lamp->material()->color;
        return std::max({c.r, c.g, c.b});
    };
    for (size_t i = 0; i < lamps.size(); ++i) {
        const bool lit = i == 0 || i == 5;
        EXPECT_EQ(brightness(lamps[i]) > 0.5f, lit) << "lamp " << i;
    }
    Run(12.0f);
    EXPECT_EQ(lights[0]->signal, TrafficSignal::Green);
    EXPECT_GT(brightness(lamps[2]), 0.5f);
    EXPECT_LT(brightness(lamps[0]), 0.5f);
}

TEST_F(TrafficLights, CarsStopAtRedAndGoOnGreen) {
    auto system = Junction();
    auto car = system->SpawnAt(0, 100.0f, 0, 12.0f);
    ASSERT_TRUE(car);
    Run(10.0f);
    // Standing with its front bumper just short of the line.
    EXPECT_LT(car->speed, 0.05f);
    const float front = car->distance + car->halfLength;
    EXPECT_GT(front, 147.0f);
    EXPECT_LE(front, 150.0f);
    Run(1.5f);  // the crossing road's yellow: still red here
    EXPECT_LT(car->distance + car->halfLength, 150.0f);
    Run(8.5f);  // green since 12 s
    EXPECT_GT(car->distance, 170.0f);
    EXPECT_GT(car->speed, 5.0f);
}

TEST_F(TrafficLights, YellowStopsACarThatCanStopAndLetsOneTooCloseDriveOn) {
    auto system = Junction();
    // This road's green from the start, its yellow at 7 s and its red at 9 s.
    system->lightGroups[0].offset = 15.0f;
    // Both cruise at 14 m/s: when yellow comes one is 10 m from the line, one 35 m.
    auto close = system->SpawnAt(0, 40.0f, 0, 14.0f);
    auto far = system->SpawnAt(0, 15.0f, 0, 14.0f);
    Run(16.0f);  // red again from 9 s to 21 s
    EXPECT_GT(close->distance, 150.0f) << "passed on yellow";
    EXPECT_LT(far->distance + far->halfLength, 150.0f) << "stopped for yellow";
    EXPECT_LT(far->speed, 0.5f);
}

// Between comfortable (3 m/s²) and hardest (8 m/s²) braking the light decides: on yellow
// a car that would need more than comfortable braking drives on, on red it brakes as hard
// as it must. Both cars cruise at 14 m/s and need about 5 m/s² to stop at the line.
TEST_F(TrafficLights, BetweenComfortableAndHardestBrakingYellowGoesOnAndRedStops) {
    struct Case {
        const char* name;
        float offset;  // of the light cycle
        float spawnAt;   // m along the road
        bool passes;
    };
    const Case cases[] = {
        // Green until 7 s, when the car's front is about 20 m short of the line.
        {"yellow", 15.0f, 30.0f, true},
        // Red from the start, with the front about 20 m short of the line.
        {"red", 0.0f, 128.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto system = Junction();
        EXPECT_FLOAT_EQ(system->comfortBraking, 3.0f);
        EXPECT_FLOAT_EQ(system->maxBraking, 8.0f);
        system->lightGroups[0].offset = c.offset;
        auto car = system->SpawnAt(0, c.spawnAt, 0, 14.0f);
        Run(c.passes ? 10.0f : 6.0f);
        if (c.passes) {
            EXPECT_GT(car->distance, 150.0f) << "drove on";
        } else {
            EXPECT_LT(car->distance + car->halfLength, 150.0f) << "stopped at the line";
            EXPECT_LT(car->speed, 0.5f);
        }
        Object::Destroy(system->gameObjectRef());
        Object::Destroy(GameObject::Find("Timing"));
        Run(0.02f);
    }
}

}  // namespace
}  // namespace traffic_test
