// Buttons, toggles, sliders and input fields: who hears a change and when.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "runtime/core/engine.h"
#include "runtime/ui/ui_components.h"

namespace {

// A scene component that controls call by name; it notes each call.
class UiCallRecorder : public Behaviour {
public:
    // In the order they arrived. Tests compare the whole list, so a missing, extra or misplaced
    // call fails.
    std::vector<std::string> calls;
    void Hit(int n) { calls.push_back("Hit " + std::to_string(n)); }
    void Flag(bool on) { calls.push_back(on ? "Flag on" : "Flag off"); }
    void Amount(float v) { calls.push_back("Amount " + std::to_string(v)); }
    // Makes the methods callable by name; the strings here are the ones tests hand to CallTo.
    static void Describe(TypeBuilder<UiCallRecorder>& t) {
        t.Op("Hit", &UiCallRecorder::Hit);
        t.Op("Flag", &UiCallRecorder::Flag);
        t.Op("Amount", &UiCallRecorder::Amount);
    }
};

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::RegisterUiComponents(ComponentRegistry::Instance());
        // The recorder is a type of this test, so it is registered apart from the UI components
        // for its described methods to be found.
        ComponentRegistry::Instance().Add<UiCallRecorder>("UiCallRecorder");
        root = std::make_shared<GameObject>("Canvas");
        widget = std::make_shared<GameObject>("Widget");
        runtime::EngineAccess::AddChild(*root, widget);
        auto rec = std::make_shared<UiCallRecorder>();
        root->AttachComponent(rec);
        recorder = rec;
    }
    // Attaches a control to the one widget, which may hold several at once. Tests add their
    // controls before Start, so that the scene is activated with them in place.
    template <class T>
    Ref<T> Add() {
        auto component = std::make_shared<T>();
        widget->AttachComponent(component);
        return Ref<T>(component);
    }
    // Called once the controls and their listeners are set up: activates the scene and runs one
    // frame, after which a test changes values.
    void Start() {
        engine.ActivateScene(Scene{"T", 0}, {root});
        engine.Frame(1.0 / 60);
    }
    // Builds a call as a scene would bind it to the recorder. When dynamic is false the method
    // gets the fixed argument, so Hit with 7 notes "Hit 7"; when it is true the method gets the
    // event's own value and the argument can stay empty.
    PersistentCall CallTo(const std::string& method, Value argument = {}, bool dynamic = false) {
        PersistentCall call;
        call.target = Ref<Component>(recorder.lock());
        call.method = method;
        call.argument = std::move(argument);
        call.dynamic = dynamic;
        return call;
    }

    runtime::Engine engine;
    std::shared_ptr<GameObject> root, widget;
    Ref<UiCallRecorder> recorder;
};

TEST_F(Controls, ButtonPressRunsSceneCallThenCodeListenerOnlyWhenInteractable) {
    // Each row after the first turns off just one of the four conditions, so a failure points at
    // that condition. The last flag is the expected outcome of Press.
    struct Case {
        const char* name;
        bool interactable, enabled, selfActive, parentActive, fires;
    };
    const Case cases[] = {
        {"all on", true, true, true, true, true},
        {"not interactable", false, true, true, true, false},
        {"component disabled", true, false, true, true, false},
        {"object inactive", true, true, false, true, false},
        {"parent inactive", true, true, true, false, false},
    };
    auto button = Add<Button>();
    int heard = 0;
    button->onClick.calls.push_back(CallTo("Hit", Value(7LL)));
    button->onClick.AddListener([&] {
        // Counted first, so that on a press it is 1 and must match the single call the recorder
        // should already hold.
        ++heard;
        // Scene-bound calls run before code listeners.
        EXPECT_EQ(recorder->calls.size(), static_cast<size_t>(heard));
    });
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records start empty for each row, so they show the effect of one press alone.
        recorder->calls.clear();
        heard = 0;
        button->interactable = c.interactable;
        button->enabled = c.enabled;
        widget->SetActive(c.selfActive);
        root->SetActive(c.parentActive);
        EXPECT_EQ(button->Press(), c.fires);
        EXPECT_EQ(heard, c.fires ? 1 : 0);
        EXPECT_EQ(recorder->calls, c.fires ? std::vector<std::string>{"Hit 7"} : std::vector<std::string>{});
        root->SetActive(true);
        widget->SetActive(true);
        button->enabled = true;
    }
}

TEST_F(Controls, TogglePassesItsStateToDynamicCallsOnlyOnRealChange) {
    auto toggle = Add<Toggle>();
    toggle->onValueChanged.calls.push_back(CallTo("Flag", {}, true));
    Start();
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);  // already off: silent
    EXPECT_TRUE(toggle->Press());
    // The first "Flag on" comes from the first SetIsOn(true), the second from Press, which flips
    // the toggle back on. There is no "Flag off" because the one change to off was made without
    // notifying.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Flag on", "Flag on"}));
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(Controls, ToggleGroupKeepsOneOnAndRefusesSwitchingTheLastOff) {
    auto groupObject = std::make_shared<GameObject>("Group");
    runtime::EngineAccess::AddChild(*root, groupObject);
    auto group = std::make_shared<ToggleGroup>();
    groupObject->AttachComponent(group);
    std::vector<Ref<Toggle>> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        auto object = std::make_shared<GameObject>(std::string("T").append(std::to_string(i)));
        runtime::EngineAccess::AddChild(*root, object);
        auto toggle = std::make_shared<Toggle>();
        toggle->group = Ref<ToggleGroup>(group);
        toggle->onValueChanged.AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        object->AttachComponent(toggle);
        toggles.emplace_back(toggle);
    }
    Start();
    toggles[0]->SetIsOn(true);
    // Switching this one on makes the group switch toggle 0 off, and toggle 0 reports that before
    // toggle 2 reports its own change.
    toggles[2]->SetIsOn(true);
    // Refused, as it is the last one on: the toggle stays on and no "2-" is heard.
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // With this set the same request goes through and the group may be left with none on.
    group->allowSwitchOff = true;
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Controls, SliderClampsRoundsAndNotifiesOnlyOnRealChange) {
    auto slider = Add<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Start();
    // The value of 0 stays within the wider range, so nothing is heard.
    slider->set_maxValue(10.0f);
    slider->set_value(12.0f);   // clamps to 10
    slider->set_value(10.0f);   // same: silent
    slider->set_value(-3.0f);   // clamps to 0
    slider->set_wholeNumbers(true);
    slider->set_value(2.6f);    // rounds to 3
    slider->set_value(3.4f);    // rounds to 3: silent
    // Moving a bound past the value changes the value, and that is notified like any other change:
    // 3 becomes 5.
    slider->set_minValue(5.0f); // value re-clamps to 5
    // The 9 is stored but not heard, so the list goes from 5 straight to 8 when the maximum drops.
    slider->SetValueWithoutNotify(9.0f);
    slider->set_maxValue(8.0f); // 9 re-clamps to 8
    EXPECT_EQ(heard, (std::vector<float>{10.0f, 0.0f, 3.0f, 5.0f, 8.0f}));
    EXPECT_EQ(slider->value(), 8.0f);
}

TEST_F(Controls, SliderHandlerSettingItsOwnValueDoesNotRecurse) {
    auto slider = Add<Slider>();
    int calls = 0;
    Slider* self = slider.get();
    slider->onValueChanged.AddListener([&](float v) {
        ++calls;
        // The new value is already stored when listeners run, so setting it again is no change.
        // The next call asks for 6, which must be clamped to 1 before it is compared; comparing
        // first would see a change and call this listener again without end.
        self->set_value(v);
        self->set_value(v + 5.0f);  // clamps to the current maximum of 1: the same value
    });
    Start();
    slider->set_value(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Controls, ScenePropertiesSetValuesSilentlyInAnyOrder) {
    auto slider = Add<Slider>();
    auto toggle = Add<Toggle>();
    auto field = Add<InputField>();
    int heard = 0;
    slider->onValueChanged.AddListener([&](float) { ++heard; });
    toggle->onValueChanged.AddListener([&](bool) { ++heard; });
    field->onValueChanged.AddListener([&](const std::string&) { ++heard; });
    const auto& registry = ComponentRegistry::Instance();
    // Writes a property through its registered setter, found by name. The setter is handed only
    // the address of the value, so the argument must have the property's exact type: 7.0f and not
    // 7, and a std::string and not a bare literal.
    auto set = [&](Component& component, const char* name, auto value) {
        // This is the property's description; inside the lambda it hides the InputField of the
        // same name.
        const FieldDesc* field = registry.TypeOfInstance(component)->fields.FindField(name);
        ASSERT_NE(field, nullptr) << name;
        ASSERT_TRUE(field->IsProperty()) << name;
        field->set(&component, &value);
    };
    // The value comes before the bound that admits it, as a scene file may list them.
    set(*slider, "value", 7.0f);
    set(*slider, "maxValue", 10.0f);
    set(*toggle, "isOn", true);
    set(*field, "text", std::string("Dunecrest"));
    set(*field, "characterLimit", 4);
    Start();
    // The slider's maximum starts at 1, so clamping the 7 for good as soon as it was set would
    // have left 1 here.
    EXPECT_EQ(slider->value(), 7.0f);
    EXPECT_TRUE(toggle->isOn());
    // The limit arrived after the text and still cuts it, to the first four characters.
    EXPECT_EQ(field->text(), "Dune");
    EXPECT_EQ(heard, 0);
}

TEST_F(Controls, InputFieldCutsToLimitInCharactersAndShowsTheText) {
    auto field = Add<InputField>();
    auto shown = Add<Text>();
    field->textComponent = shown;
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    Start();
    // Counted in letters, not bytes: the eight-byte word below keeps three letters, which are six
    // bytes. A cut at three bytes would split the second letter.
    field->set_characterLimit(3);
    field->SetText("سلام");  // four two-byte letters
    field->SetText("سلا");   // the same after the cut: silent
    field->SetTextWithoutNotify("ab");
    // Reports the text as it stands, including a change that was made without notifying.
    field->EndEdit();
    EXPECT_EQ(changed, (std::vector<std::string>{"سلا"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
    // The shown text follows silent changes too; only the listeners are skipped.
    EXPECT_EQ(shown->text, "ab");
}

}  // namespace
