#pragma once
// Seeded random numbers: the same seed plays the same session.
class Random {
public:
    // An integer in [min, max): the maximum is excluded. Returns min when max <= min.
    static int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float value();
    static void InitState(unsigned int seed);
};
