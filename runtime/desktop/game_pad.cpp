/*
 * Polls one SDL game controller and turns its axes and buttons into driving input. Read drops an
 * unplugged controller, opens another if there is one, maps the raw values through DriveFromPad
 * and passes the result to SetPadInput.
 */
#include "runtime/desktop/game_pad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include <string>

namespace runtime::desktop {

namespace {

// Measures from the edge of the dead zone, so input starts at 0 without a jump: a stick at 20000
// gives 12000 / 24767, about 0.48. The cap matters at -32768, whose share is just over 1.
float PastDeadZone(int value, int deadZone, int full) {
    const int magnitude = std::abs(value);
    if (magnitude <= deadZone) return 0.0f;
    const float share = static_cast<float>(magnitude - deadZone) / static_cast<float>(full - deadZone);
    return std::min(share, 1.0f) * (value < 0 ? -1.0f : 1.0f);
}

}  // namespace

VehicleInput DriveFromPad(const PadReading& reading) {
    VehicleInput input;
    input.steer = PastDeadZone(reading.stickX, kStickDeadZone, 32767);
    input.throttle = PastDeadZone(reading.rightTrigger, kTriggerDeadZone, 32767);
    input.brake = PastDeadZone(reading.leftTrigger, kTriggerDeadZone, 32767);
    input.handbrake = reading.handbrake;
    return input;
}

GamePad::GamePad() {
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Without the subsystem the game is played with the keyboard, mouse and touch alone.
    if (!available_) error_ = std::string("no game controllers: ") + SDL_GetError();
}

GamePad::~GamePad() {
    // Lets go of the controls first, so the last throttle or steering does not outlive the
    // controller.
    SetPadInput({});
    if (pad_) SDL_GameControllerClose(pad_);
    if (available_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamePad::Read() {
    if (!available_) return false;
    if (pad_ && !SDL_GameControllerGetAttached(pad_)) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
    }
    if (!pad_) {
        // Stops at the first controller that opens; one that fails leaves pad_ null and the search
        // goes on.
        for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
            if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
        }
    }
    PadReading reading;
    if (pad_) {
        reading.stickX = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
        reading.leftTrigger = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        reading.rightTrigger = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        reading.handbrake = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A) != 0 ||
                            SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0;
    }
    // With no controller the reading is all zeros, so unplugging releases every control.
    last_ = DriveFromPad(reading);
    SetPadInput(last_);
    return pad_ != nullptr;
}

}  // namespace runtime::desktop
