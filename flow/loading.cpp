#include "flow/loading.h"

#include <string>

namespace {
// A background load reports exactly this while it waits for its activation.
constexpr float kLoadReadProgress = 0.9f;
}  // namespace

void Loading::LoadScreen(int lvl) {
    StartCoroutine(LoadAsync(lvl));
    Time::set_timeScale(1.0f);
}

Routine Loading::LoadAsync(int lvl) {
    if (LoadingScreenObj) LoadingScreenObj->SetActive(true);
    else Debug::LogError("Loading has no LoadingScreenObj; scene " + std::to_string(lvl) + " loads without a screen");
    // A missing bar must not stop the load, or the player would wait forever.
    if (!slider) Debug::LogError("Loading has no slider; scene " + std::to_string(lvl) + " loads without a progress bar");
    async = SceneManager::LoadSceneAsync(lvl);
    async->allowSceneActivation = false;
    while (!async->isDone) {
        if (slider) slider->set_value(async->progress);
        if (async->progress == kLoadReadProgress) {
            if (slider) slider->set_value(1.0f);
            async->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
    // Still here: the load failed (the engine has logged why) and this scene stays, so the
    // screen must not stay over it.
    if (LoadingScreenObj) LoadingScreenObj->SetActive(false);
}

void Loading::Describe(TypeBuilder<Loading>& t) {
    t.Field("LoadingScreenObj", &Loading::LoadingScreenObj);
    t.Field("slider", &Loading::slider);
    t.Op("LoadScreen", &Loading::LoadScreen);
}
