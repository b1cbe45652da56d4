// What scenes set and scripts read of the UI widgets. Control values (`isOn`, `value`,
// `text`) are properties whose setters do not notify: a scene's set-up and a script's
// `set` are not the player's doing. Listeners hear the notifying setters only.
#include "platform/engine/ui.h"
#include "runtime/ui/describe.h"

using runtime::DescribeEnabled;

// Text, Image and RawImage take these entries, `enabled` included, through Inherit, so a field
// added here reaches them too.
void Graphic::Describe(TypeBuilder<Graphic>& t) {
    DescribeEnabled(t);
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    t.Field("rect", &Graphic::rect);
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Inherit<Graphic>();
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("horizontalOverflow", &Text::horizontalOverflow);
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Inherit<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Property<float>("fillAmount", [](Image& x) { return x.fillAmount(); },
                      [](Image& x, const float& v) { x.set_fillAmount(v); });
    t.Field("type", &Image::type);
    t.Field("fillCenter", &Image::fillCenter);
}

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Inherit<Graphic>();
    t.Field("texture", &RawImage::texture);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    DescribeEnabled(t);
    // These two set scaleFactor: a 3840x1080 screen against a 1920x1080 reference at match 0.5
    // gives 2^0.5, about 1.41. A reference side of zero or less gives scale 1.
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

void GraphicRaycaster::Describe(TypeBuilder<GraphicRaycaster>& t) { DescribeEnabled(t); }

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    DescribeEnabled(t);
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Inherit<Selectable>();
    t.Field("onClick", &Button::onClick);
    // PointerRouter calls Press when a pointer is released over the pressed button, so a script
    // using this op takes the same path as the player.
    t.Op("Press", &Button::Press);
    t.Op("Click", &Button::Click);
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    DescribeEnabled(t);
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    t.Op("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Inherit<Selectable>();
    t.Field("group", &Toggle::group);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    // Unlike the op SetIsOn below, assigning `isOn` goes through the setter that leaves listeners
    // alone.
    t.Property<bool>("isOn", [](Toggle& x) { return x.isOn(); },
                     [](Toggle& x, const bool& v) { x.SetIsOnWithoutNotify(v); });
    t.Op("SetIsOn", &Toggle::SetIsOn);
    t.Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
    t.Op("Press", &Toggle::Press);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Inherit<Selectable>();
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
    // Before the slider wakes the fields are stored as given, so the scene may list the
    // value before the bounds; afterwards each set keeps the value inside them.
    t.Property<float>("minValue", [](Slider& x) { return x.min_; }, [](Slider& x, const float& v) {
        // Written straight to the field because set_minValue goes through Rebound, which clamps at
        // once and may invoke onValueChanged.
        x.min_ = v;
        // Once awake, the value is read again under the new bound and stored without telling
        // listeners; before that, Awake does this step.
        if (x.awake_) x.value_ = x.value();
    });
    t.Property<float>("maxValue", [](Slider& x) { return x.max_; }, [](Slider& x, const float& v) {
        x.max_ = v;
        if (x.awake_) x.value_ = x.value();
    });
    t.Property<bool>("wholeNumbers", [](Slider& x) { return x.whole_; }, [](Slider& x, const bool& v) {
        x.whole_ = v;
        if (x.awake_) x.value_ = x.value();
    });
    t.Property<float>("value", [](Slider& x) { return x.value(); }, [](Slider& x, const float& v) {
        // Clamping before Awake could lose the scene's value: with bounds still 0 to 1, a 50 would
        // become 1 and stay 1 when a maxValue of 100 follows. Clamped rounds first and clamps
        // second, so with whole numbers and a maximum of 2.5, 2.7 becomes 3 and then 2.5.
        x.value_ = x.awake_ ? x.Clamped(v) : v;
    });
    // Read-only here, as the setter is null. A value of 3 between 2 and 6 reads as 0.25, and equal
    // bounds read as 0.
    t.Property<float>("normalizedValue", [](Slider& x) { return x.normalizedValue(); }, nullptr);
    // A player's drag also ends in set_value, by way of set_normalizedValue.
    t.Op("set_value", &Slider::set_value);
    t.Op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.Inherit<Selectable>();
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    // Cutting to the limit gives the same text whichever of the two the scene sets first.
    t.Property<int>("characterLimit", [](InputField& x) { return x.characterLimit_; },
                    [](InputField& x, const int& v) {
                        // A negative limit becomes 0, which Cut treats as no limit. The field is
                        // written directly because set_characterLimit would notify.
                        x.characterLimit_ = v < 0 ? 0 : v;
                        // Cuts the stored text again and refreshes the label. With "hello", a
                        // limit of 3 leaves "hel", and raising it to 5 later does not bring the
                        // lost letters back.
                        x.Set(x.text_, false);
                    });
    t.Property<std::string>("text", [](InputField& x) { return x.text(); },
                            [](InputField& x, const std::string& v) { x.SetTextWithoutNotify(v); });
    // Typing and Backspace in PointerRouter go through SetText as well, so a script's call is
    // handled like the player's.
    t.Op("SetText", &InputField::SetText);
    t.Op("SetTextWithoutNotify", &InputField::SetTextWithoutNotify);
    // This only invokes onEndEdit with the current text; the router's focus stays on the field, so
    // typing can go on afterwards.
    t.Op("EndEdit", &InputField::EndEdit);
}

void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) {
    DescribeEnabled(t);
    // Execute runs over a copy of this list, so an entry added by a callback is first heard at the
    // next event.
    t.Field("triggers", &EventTrigger::triggers);
    t.Op("PointerDown", &EventTrigger::PointerDown);
    t.Op("PointerUp", &EventTrigger::PointerUp);
    t.Op("PointerClick", &EventTrigger::PointerClick);
}

// Apart from `enabled`, these are plain fields, with no setter here to check or react to what a
// scene assigns.
void Animator::Describe(TypeBuilder<Animator>& t) {
    DescribeEnabled(t);
    t.Field("parameters", &Animator::parameters);
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Field("showWhile", &Animator::showWhile);
    t.Field("shows", &Animator::shows);
    t.Field("slideWhile", &Animator::slideWhile);
    t.Field("slideOffset", &Animator::slideOffset);
    t.Field("slideSeconds", &Animator::slideSeconds);
}
