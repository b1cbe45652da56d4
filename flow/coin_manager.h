#pragma once
// The garage's coin display: shows the balance, keeps it from staying negative, and counts
// credited coins up on the label.
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"

class CoinManager : public Behaviour {
public:
    Ref<Text> CoinText;
    Ref<AudioSource> RiwardCoinSound;

    void Start() override;
    // Shows the balance, ending any count-up; a negative balance is stored as 0 but shown
    // once as it was.
    void UpdateCoin();
    // Credits `value` coins with the reward sound and the counting animation.
    void AdCoin(int value);
    // Counts the label from preValue to nextValue in real time, so it runs while paused.
    Routine AnimateCountText(Ref<Text> text, int preValue, int nextValue);

    static void Describe(TypeBuilder<CoinManager>& t);
};
