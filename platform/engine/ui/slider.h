#pragma once
// A value between two bounds set by dragging a handle.
#include "platform/engine/event.h"
#include "platform/engine/ui/button.h"

class Slider : public Selectable {
public:
    // The filled part of the bar and the handle, for the renderer.
    Ref<Graphic> fillRect;
    Ref<Graphic> handleRect;
    // Runs with the new value, only when the value really changes.
    Event<float> onValueChanged;

    static void Describe(TypeBuilder<Slider>& t);

    // Always within [minValue, maxValue], and whole when wholeNumbers.
    float value() const { return Clamped(value_); }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // 0..1 along the bar.
    float normalizedValue() const;

    // Code and the runner's `slide`: clamps (and rounds), then tells the listeners if
    // the value changed. A listener setting the slider to its current value is a no-op.
    void set_value(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    void set_normalizedValue(float fraction);
    // Changing the bounds brings the value back inside them, telling the listeners.
    void set_minValue(float value);
    void set_maxValue(float value);
    void set_wholeNumbers(bool value);

    // Scene set-up stores the fields as given, in whatever order the scene lists them;
    // waking brings the value inside the bounds, silently.
    void Awake() override;

private:
    void Set(float value, bool notify);
    void Rebound(float before);
    float Clamped(float value) const;
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    bool awake_ = false;
};
