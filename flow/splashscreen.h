#pragma once
// The first scene's logo: fades in, holds, fades out, then gives way to the start menu.
// Every step runs in scaled game time.
#include "platform/engine.h"
#include "platform/engine/ui.h"

class Splashscreen : public Behaviour {
public:
    Ref<Image> Splashimage;  // the logo; only its colour's alpha changes
    Ref<GameObject> Splash;
    Ref<GameObject> startmenu;

    void Awake() override;

    static void Describe(TypeBuilder<Splashscreen>& t);

private:
    Routine PlaySplash();
    // Moves the logo's alpha from where it is to `target` evenly over `seconds`.
    Routine FadeLogo(float target, float seconds);
    void SetLogoAlpha(float alpha);
};
