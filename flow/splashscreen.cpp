#include "flow/splashscreen.h"

namespace {
constexpr float kFadeInSeconds = 1.5f;
constexpr float kShownSeconds = 2.5f;
constexpr float kFadeOutSeconds = 2.5f;
constexpr float kBlankSeconds = 2.5f;
}  // namespace

void Splashscreen::Awake() {
    // Without a logo the timings still run, so the start menu still comes.
    if (!Splashimage) Debug::LogError("Splashscreen has no Splashimage; the splash runs without a logo");
    StartCoroutine(PlaySplash());
}

Routine Splashscreen::PlaySplash() {
    SetLogoAlpha(0.0f);
    co_await FadeLogo(1.0f, kFadeInSeconds);
    co_await Wait(kShownSeconds);
    co_await FadeLogo(0.0f, kFadeOutSeconds);
    co_await Wait(kBlankSeconds);
    Splash->SetActive(false);
    startmenu->SetActive(true);
}

Routine Splashscreen::FadeLogo(float target, float seconds) {
    const float from = Splashimage ? Splashimage->color.a : target;
    // Measured on the scaled clock, so a paused game holds the fade where it is.
    const double start = Time::timeAsDouble();
    for (;;) {
        const float done = Mathf::Clamp01(static_cast<float>((Time::timeAsDouble() - start) / seconds));
        SetLogoAlpha(Mathf::Lerp(from, target, done));
        if (done >= 1.0f) co_return;
        co_await NextFrame();
    }
}

void Splashscreen::SetLogoAlpha(float alpha) {
    if (!Splashimage) return;
    Color color = Splashimage->color;
    color.a = alpha;
    Splashimage->color = color;
}

void Splashscreen::Describe(TypeBuilder<Splashscreen>& t) {
    t.Field("Splashimage", &Splashscreen::Splashimage);
    t.Field("Splash", &Splashscreen::Splash);
    t.Field("startmenu", &Splashscreen::startmenu);
}
