#pragma once
// Frame time. The engine keeps time in double precision; the game reads 32-bit floats.
// Inside FixedUpdate, time and deltaTime read the fixed-step clock.
class Time {
public:
    // Scaled seconds since start-up (the fixed-step clock inside FixedUpdate).
    static float time();
    // Scaled seconds of this frame (fixedDeltaTime inside FixedUpdate).
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    // 0 stops scaled time and fixed steps; sequences waiting in scaled time freeze.
    static void set_timeScale(float scale);
    // Frames begun since start-up; the first frame is 1.
    static int frameCount();
    static double timeAsDouble();
    static double realtimeAsDouble();
};
