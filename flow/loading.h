#pragma once
// The loading screen: loads a scene in the background with its activation held back, shows
// the load's progress on a bar, and lets the new scene in once it is read.
#include <memory>

#include "flow/garage_menu_companions.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"

class Loading : public Behaviour, public LoadingScreen {
public:
    Ref<GameObject> LoadingScreenObj;
    Ref<Slider> slider;  // 0..1
    // The running load; empty until LoadScreen is called.
    std::shared_ptr<AsyncOperation> async;

    // Loads build index `lvl` behind the loading screen; the game runs at normal speed again.
    void LoadScreen(int lvl) override;

    static void Describe(TypeBuilder<Loading>& t);

private:
    Routine LoadAsync(int lvl);
};
