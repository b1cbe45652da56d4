#pragma once
// The traffic lights' timing for the scene: how long each phase of every light group
// stays green and then yellow. The traffic spawner reads it at every step.
#include "platform/traffic.h"

class TSTrafficLightGroupManager : public TrafficLightTiming {
public:
    float greenLightTime = kDefaultGreenSeconds;   // s
    float yellowLightTime = kDefaultYellowSeconds; // s

    // The times the lights use: a green that is not a positive number of seconds, or a
    // yellow that is negative, falls back to its default (logged once), since the lights
    // could never cycle with it.
    float GreenSeconds() const override;
    float YellowSeconds() const override;

    static void Describe(TypeBuilder<TSTrafficLightGroupManager>& t);

private:
    mutable bool greenReported_ = false;
    mutable bool yellowReported_ = false;
};
