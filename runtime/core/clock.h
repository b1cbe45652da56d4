#pragma once
// The engine's clocks. Everything accumulates in double precision; the game reads floats.
namespace runtime {

struct Clock {
    // Longest frame the game ever sees: a stall (a breakpoint, a slow load) shows up as
    // at most this much game time.
    static constexpr double kMaxFrameTime = 1.0 / 3.0;
    // Fixed steps run per frame at most; beyond it the backlog is dropped so a slow
    // machine does not spiral.
    static constexpr int kMaxFixedSteps = 20;
    // Deadlines compare with this slack so that a wait of 0.4 s at 60 frames per second ends
    // on the 24th frame despite rounding in the sums.
    static constexpr double kEpsilon = 1e-9;

    double time = 0.0;          // scaled
    double deltaTime = 0.0;     // scaled, this frame
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double realtime = 0.0;      // real seconds since start-up, never clamped or scaled
    double fixedTime = 0.0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;

    void BeginFrame(double realSeconds) {
        realtime += realSeconds;
        unscaledDeltaTime = realSeconds < kMaxFrameTime ? realSeconds : kMaxFrameTime;
        unscaledTime += unscaledDeltaTime;
        deltaTime = unscaledDeltaTime * static_cast<double>(timeScale);
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace runtime
