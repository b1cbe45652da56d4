#pragma once
// The advert waiting overlay's close control. Without fill no callback ever comes to hide
// the overlay, and it covers the scene's controls: the player may stop waiting.
#include "platform/engine.h"

class WaitingMenu : public Behaviour {
public:
    void Close() { gameObject().SetActive(false); }

    static void Describe(TypeBuilder<WaitingMenu>& t) { t.Op("Close", &WaitingMenu::Close); }
};
