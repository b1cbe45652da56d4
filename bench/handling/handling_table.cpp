// The handling bench: the same manoeuvres on each handling preset, printed as one table, so
// that tuning moves figures rather than impressions. `torvel_handling [--no-square]`.
//
//   0-100     s from rest to 100 km/h at full throttle
//   top       km/h after a minute at full throttle
//   100-0     m from 100 km/h to a stop on the brakes
//   lat g     sideways acceleration, g, on a steady circle: half lock held at 60 km/h
//   flick     s the drifting flag holds (longest unbroken run) after a handbrake flick at
//             55 km/h, then full throttle with full lock held; km/h when it ends
//   counter   the same flick, then full throttle while counter-steering against the slip
//   square    points Drift_Manager banks on the first city's DriftSquare in 20 s of a fixed
//             routine (a flick, then throttle and lock held), and the top multiplier
//   rest      km/h read by a car parked for 3 s
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/content_source.h"
#include "app/script/runner.h"
#include "app/session.h"
#include "handling_car.h"

namespace handling {
namespace {

using H = VehicleSettings::Handling;
// Sessions run at the game's frame rate: drift points accrue per frame.
constexpr double kFrame = 1.0 / 60.0;

float ZeroToHundred(H preset) {
    ProvingGround ground(preset);
    int steps = 0;
    while (ground.car().speedKmh < 100.0f && steps < 3000) {
        ground.Step(1.0f, 0.0f, 0.0f, false);
        ++steps;
    }
    return steps >= 3000 ? NAN : static_cast<float>(steps) * kStep;
}

float TopSpeed(H preset) {
    ProvingGround ground(preset);
    ground.Run(60.0f, 1.0f, 0.0f, 0.0f, false);
    return ground.car().speedKmh;
}

float HundredToZero(H preset) {
    ProvingGround ground(preset);
    if (!ground.SpeedUpTo(100.0f)) return NAN;
    const Vector3 from = ground.car().transform().position();
    for (int i = 0; i < 1000 && ground.forwardSpeed() > 0.3f; ++i) ground.Step(0.0f, 1.0f, 0.0f, false);
    return Vector3::Distance(from, ground.car().transform().position());
}

float LateralG(H preset) {
    ProvingGround ground(preset);
    if (!ground.SpeedUpTo(60.0f)) return NAN;
    float sum = 0.0f;
    int samples = 0;
    for (int i = 0; i < 500; ++i) {
        // Throttle held on a simple proportional controller to keep 60 km/h.
        const float throttle = std::clamp((60.0f - ground.car().speedKmh) * 0.2f, 0.0f, 1.0f);
        ground.Step(throttle, 0.0f, 0.5f, false);
        if (i >= 300) {
            sum += std::fabs(ground.yawRate() * ground.car().body->velocity.magnitude());
            ++samples;
        }
    }
    return sum / static_cast<float>(samples) / 9.81f;
}

struct Slide {
    float seconds = 0.0f;  // longest unbroken run of the drifting flag
    float endKmh = 0.0f;   // speed when that run ended
};

Slide Flick(H preset, bool counterSteer) {
    ProvingGround ground(preset);
    Slide best;
    if (!ground.SpeedUpTo(55.0f)) return best;
    ground.Run(0.3f, 0.0f, 0.0f, 1.0f, true);
    int run = 0;
    for (int i = 0; i < 750; ++i) {
        float steer = 1.0f;
        if (counterSteer) {
            // Steering out of the turn as the tail swings: full lock at no slip, straight
            // ahead at 15°, full counter-lock from 30°.
            const float slipDegrees = ground.bodySlip() * 57.2958f;
            steer = std::clamp(1.0f + slipDegrees / 15.0f, -1.0f, 1.0f);
        }
        ground.Step(1.0f, 0.0f, steer, false);
        if (ground.car().isDrifting) {
            ++run;
            if (static_cast<float>(run) * kStep > best.seconds) {
                best.seconds = static_cast<float>(run) * kStep;
                best.endKmh = ground.car().speedKmh;
            }
        } else {
            run = 0;
        }
    }
    return best;
}

float AtRest(H preset) {
    ProvingGround ground(preset);
    ground.Run(3.0f, 0.0f, 0.0f, 0.0f, false);
    return ground.car().speedKmh;
}

struct Square {
    float points = NAN;
    int topMultiplier = 0;
};

// The first city from the garage, in drift mode (the square's scoring only runs there),
// with the preset under test installed after the garage chose its own.
Square OnTheDriftSquare(H preset) {
    namespace fs = std::filesystem;
    const fs::path device = fs::temp_directory_path() / "torvel-handling-bench";
    fs::remove_all(device);
    app::SessionOptions options;
    options.deviceRoot = device;
    options.contentDir = app::FindContent(std::nullopt);
    Square square;
    {
        app::Session session(options);
        std::ostringstream out, err;
        std::string script = std::string("load Garage\nframes 2\npress /Canvas/DriveButton\n") +
                             "toggle /Canvas/CityPanel/City1DriftToggle on\n" +
                             "press /Canvas/CityPanel/City1Button\nframes 15\nexpect Scene.buildIndex == 1\n";
        if (app::script::RunScript(session, script, {"Square", kFrame}, out, err) != app::script::kRunOk) {
            std::fprintf(stderr, "%s%s", out.str().c_str(), err.str().c_str());
            return square;
        }
        VehicleSettings::Global()->handling = preset;
        std::string drive =
            "seconds 0.6\nplace VehicleController at /DriftSquare\nframes 30\n"
            "drive throttle=1\nseconds 3\n"
            "drive throttle=0 steer=1 handbrake=1\nseconds 0.3\n";
        for (int second = 0; second < 20; ++second) {
            drive += std::string(second == 0 ? "drive throttle=1 steer=1 handbrake=0\n" : "") +
                     "seconds 1\nprint Drift_Manager.DriftZarib_Value\n";
        }
        drive += "drive throttle=0 steer=0 brake=1\nseconds 2\nprint Drift_Manager.TotalDriftScore\n";
        std::ostringstream out2, err2;
        if (app::script::RunScript(session, drive, {"Square", kFrame}, out2, err2) != app::script::kRunOk) {
            std::fprintf(stderr, "%s%s", out2.str().c_str(), err2.str().c_str());
            return square;
        }
        std::istringstream lines(out2.str());
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find(" = ");
            if (at == std::string::npos) continue;
            const std::string value = line.substr(at + 3);
            if (line.find("DriftZarib_Value") != std::string::npos) {
                square.topMultiplier = std::max(square.topMultiplier, std::atoi(value.c_str()));
            } else if (line.find("TotalDriftScore") != std::string::npos) {
                square.points = std::strtof(value.c_str(), nullptr);
            }
        }
        session.Quit();
    }
    fs::remove_all(device);
    return square;
}

}  // namespace
}  // namespace handling

int main(int argc, char** argv) {
    using namespace handling;
    const bool square = !(argc > 1 && std::strcmp(argv[1], "--no-square") == 0);
    std::printf("| preset | 0-100 s | top km/h | 100-0 m | lat g | flick s (end km/h) | counter s (end km/h) | square points (top x) | rest km/h |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    const struct {
        H preset;
        const char* name;
    } presets[] = {{H::Drift, "Drift"}, {H::Racing, "Racing"}, {H::Simulator, "Simulator"}};
    for (const auto& p : presets) {
        const Slide flick = Flick(p.preset, false), counter = Flick(p.preset, true);
        const Square onSquare = square ? OnTheDriftSquare(p.preset) : Square{};
        std::printf("| %s | %.2f | %.1f | %.1f | %.2f | %.2f (%.0f) | %.2f (%.0f) | %.0f (x%d) | %.3f |\n", p.name,
                    ZeroToHundred(p.preset), TopSpeed(p.preset), HundredToZero(p.preset), LateralG(p.preset),
                    flick.seconds, flick.endKmh, counter.seconds, counter.endKmh, onSquare.points,
                    onSquare.topMultiplier, AtRest(p.preset));
        std::fflush(stdout);
    }
    return 0;
}
