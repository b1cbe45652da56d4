/*
 * Serves the buttons of a level scene: loading, restarting, pausing, quitting and clearing away
 * tagged cars. Loading and pausing share the global time scale, which has to be 1 for the game to
 * run.
 */
#include "flow/load_level.h"

namespace {
constexpr const char* kLeftoverCarTag = "Varnel";
}  // namespace

// Collected once, so a car that gets the tag later is not removed by Destroycars.
void Load_level::Awake() { destroyCars = GameObject::FindGameObjectsWithTag(kLeftoverCarTag); }

void Load_level::LoadLevel(std::string level) {
    SceneManager::LoadScene(level);
    // The time scale outlives a scene change; without this, leaving from the pause menu would
    // start the new scene frozen.
    Time::set_timeScale(1.0f);
}

void Load_level::Restart() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    Time::set_timeScale(1.0f);
}

void Load_level::Pause_menu(int state) {
    const bool paused = state != 0;
    Time::set_timeScale(paused ? 0.0f : 1.0f);
    menu->SetActive(paused);
}

void Load_level::Destroycars() {
    // Some may already be gone (driven off and removed by the level itself).
    for (const auto& car : destroyCars) {
        if (car) Object::Destroy(car);
    }
}

void Load_level::URL_load(std::string url) { Application::OpenURL(url); }

void Load_level::Quit() { Application::Quit(); }

void Load_level::Describe(TypeBuilder<Load_level>& t) {
    t.Field("menu", &Load_level::menu);
    t.Field("destroyCars", &Load_level::destroyCars);
    t.Op("LoadLevel", &Load_level::LoadLevel);
    t.Op("Restart", &Load_level::Restart);
    t.Op("Pause_menu", &Load_level::Pause_menu);
    t.Op("Destroycars", &Load_level::Destroycars);
    t.Op("URL_load", &Load_level::URL_load);
    t.Op("Quit", &Load_level::Quit);
}
