#include "platform/engine/ui/slider.h"

float Slider::Clamped(float value) const {
    if (whole_) value = Mathf::Round(value);
    return Mathf::Clamp(value, min_, max_);
}

void Slider::Set(float value, bool notify) {
    const float before = this->value();
    value_ = Clamped(value);
    // Comparing with the value as it was makes a listener that sets the same value a no-op.
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

// After a change of bounds: `before` is the value under the old ones.
void Slider::Rebound(float before) {
    value_ = Clamped(before);
    if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    return (value() - min_) / (max_ - min_);
}

void Slider::set_normalizedValue(float fraction) { set_value(Mathf::Lerp(min_, max_, fraction)); }

void Slider::set_minValue(float value) {
    const float before = this->value();
    min_ = value;
    Rebound(before);
}

void Slider::set_maxValue(float value) {
    const float before = this->value();
    max_ = value;
    Rebound(before);
}

void Slider::set_wholeNumbers(bool value) {
    const float before = this->value();
    whole_ = value;
    Rebound(before);
}

void Slider::Awake() {
    awake_ = true;
    value_ = value();
}
