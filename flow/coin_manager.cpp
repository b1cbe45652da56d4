#include "flow/coin_manager.h"

#include <algorithm>
#include <cmath>

#include "flow/coin_credit.h"
#include "flow/saved_record.h"
#include "platform/coin_ledger.h"
#include "platform/secure_prefs.h"

void CoinManager::Start() { UpdateCoin(); }

void CoinManager::UpdateCoin() {
    // A credit still counting up would run on to the balance it was started with and leave
    // that on the label, whatever was spent since.
    StopAllCoroutines();
    const int balance = SecurePrefs::GetInt(saved_record::kCoins);
    CoinText->text = std::to_string(balance);
    if (balance < 0) {
        LedgerSource source("UpdateCoin", "negative balance set to 0");
        SecurePrefs::SetInt(saved_record::kCoins, 0);
    }
}

void CoinManager::AdCoin(int value) {
    RiwardCoinSound->Play();
    LedgerSource source("AdCoin", "reward advert");
    const saved_record::Credited credit = saved_record::CreditCoins(value);
    StartCoroutine(AnimateCountText(CoinText, credit.before, credit.after));
}

Routine CoinManager::AnimateCountText(Ref<Text> text, int preValue, int nextValue) {
    if (nextValue == preValue) {
        text->text = std::to_string(nextValue);
        co_return;
    }
    // 32-bit floats throughout, in this order: the shown figures depend on the rounding.
    const bool increase = nextValue >= preValue;
    const float difference = static_cast<float>(nextValue - preValue);
    float value = std::fabs(difference);
    const float duration = std::min(std::fabs(difference) / 5.0f * 0.4f, 2.0f);
    const float ticks = duration / 0.06f;
    const float step = difference / ticks;
    float pre = static_cast<float>(preValue);
    const float target = static_cast<float>(nextValue);
    for (;;) {
        if (value <= 0.0f) {
            text->text = std::to_string(nextValue);
            co_return;
        }
        value -= std::fabs(step);
        pre += step;
        pre = increase ? std::min(pre, target) : std::max(pre, target);
        // Saturating: near the int maximum the float figure rounds up past it.
        text->text = std::to_string(Mathf::TruncateToInt(pre));
        co_await WaitRealtime(0.02f);
    }
}

void CoinManager::Describe(TypeBuilder<CoinManager>& t) {
    t.Field("CoinText", &CoinManager::CoinText);
    t.Field("RiwardCoinSound", &CoinManager::RiwardCoinSound);
    t.Op("UpdateCoin", &CoinManager::UpdateCoin);
    t.Op("AdCoin", &CoinManager::AdCoin);
}
