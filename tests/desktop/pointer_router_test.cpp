// The player's pointer on UI controls: clicks, drags, toggles, typing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/input/input_state.h"
#include "runtime/ui/pointer_router.h"
#include "tests/desktop/scene_fixture.h"

namespace {

using namespace desktop_test;

class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = std::make_shared<GameObject>("Canvas");
        Attach<Canvas>(*canvas);
    }
    // A widget centred at `centre` (screen pixels: the screen is 1920×1080, as the
    // canvas's reference), with a control of type T.
    template <class T>
    Ref<T> Control(const std::string& name, Vector2 centre, Vector2 size) {
        auto object = Child(*canvas, name);
        auto image = Attach<Image>(*object);
        image->rect.position = centre - Vector2(960, 540);
        image->rect.size = size;
        return Attach<T>(*object);
    }
    void Start() {
        engine.ActivateScene(Scene{"T", 0}, {canvas});
        engine.Frame(1.0 / 60);
    }
    void Click(Vector2 at, int id = -1) {
        router.Down(id, at);
        router.Up(id, at);
    }

    runtime::Engine engine;
    runtime::InputState input;
    runtime::PointerRouter router;
    std::shared_ptr<GameObject> canvas;
};

TEST_F(Pointer, ButtonClicksOnReleaseOverItselfOnly) {
    auto button = Control<Button>("Buy", {300, 300}, {200, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Its label catches the pointer too: the press goes to the button above it.
    auto label = Child(button->gameObject(), "Label");
    Attach<Text>(*label)->rect.size = {100, 40};
    Start();

    Click({300, 300});
    EXPECT_EQ(clicks, 1);
    router.Down(3, {300, 300});
    router.Move(3, {305, 302});
    router.Up(3, {305, 302});  // a finger that wobbled still clicks
    EXPECT_EQ(clicks, 2);
    router.Down(-1, {300, 300});
    router.Up(-1, {900, 900});  // slid off before letting go
    EXPECT_EQ(clicks, 2);
    button->interactable = false;
    Click({300, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Pointer, OnlyTheTopmostWidgetTakesThePress) {
    auto button = Control<Button>("Under", {500, 500}, {200, 200});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto cover = Child(*canvas, "Cover");  // later in the hierarchy: drawn over the button
    auto image = Attach<Image>(*cover);
    image->rect.position = {500 - 960, 500 - 540};
    Start();

    Click({500, 500});
    EXPECT_EQ(clicks, 0);
    image->raycastTarget = false;
    Click({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, DraggingMovesTheSliderAlongItsBar) {
    auto slider = Control<Slider>("Volume", {960, 200}, {1000, 40});  // x 460..1460
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Start();

    router.Down(0, {460, 200});
    router.Move(0, {960, 210});
    router.Move(0, {1210, 210});
    router.Move(0, {2000, 210});  // past the end: held at the maximum
    router.Up(0, {2000, 210});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.75f, 1.0f}));  // the press at 0 changed nothing
    slider->interactable = false;
    router.Down(0, {460, 200});
    router.Up(0, {460, 200});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(Pointer, ToggleFlipsOnEachClick) {
    auto toggle = Control<Toggle>("Drift", {200, 800}, {80, 80});
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Start();

    Click({200, 800});
    Click({210, 790});
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(Pointer, TypingGoesToTheClickedFieldUntilReturnOrAPressElsewhere) {
    auto field = Control<InputField>("Name", {960, 700}, {600, 80});
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string text) { ended.push_back(text); });
    Start();

    router.TypeText("x");  // nothing focused yet
    EXPECT_EQ(field->text(), "");
    Click({960, 700});
    router.TypeText("\xD8\xB9\xD9\x84\xDB\x8C");  // "علی", six bytes
    router.Backspace();                           // takes one letter, both of its bytes
    EXPECT_EQ(field->text(), "\xD8\xB9\xD9\x84");
    router.Submit();
    EXPECT_EQ(ended, (std::vector<std::string>{"\xD8\xB9\xD9\x84"}));
    router.TypeText("!");
    EXPECT_EQ(field->text(), "\xD8\xB9\xD9\x84");

    Click({960, 700});
    Click({100, 100});  // a press elsewhere ends the edit too
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(Pointer, EventTriggerHearsPressReleaseAndDrag) {
    auto object = Child(*canvas, "Gas");
    Attach<Image>(*object)->rect.position = {-700, -400};  // centred at (260, 140)
    auto trigger = Attach<EventTrigger>(*object);
    std::vector<int> heard;
    for (auto type : {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::BeginDrag,
                      EventTriggerType::Drag, EventTriggerType::EndDrag, EventTriggerType::PointerClick}) {
        EventTriggerEntry entry;
        entry.eventID = type;
        entry.callback.AddListener([&heard, type](const PointerEventData&) { heard.push_back(static_cast<int>(type)); });
        trigger->triggers.push_back(entry);
    }
    Start();

    Click({260, 140}, 1);
    EXPECT_EQ(heard, (std::vector<int>{2, 3, 4}));  // down, up, click
    heard.clear();
    router.Down(1, {260, 140});
    router.Move(1, {290, 140});
    router.Up(1, {290, 140});
    EXPECT_EQ(heard, (std::vector<int>{2, 13, 5, 3, 14}));  // no click after a drag
    heard.clear();
    router.Down(2, {260, 140});
    router.Cancel(2);
    EXPECT_EQ(heard, (std::vector<int>{2, 3}));
}

// Two buttons on one panel, all three listening: moving between the buttons never
// leaves the panel; a finger is over them only while it touches, the mouse until it goes.
TEST_F(Pointer, EnterAndExitFollowThePointerUpAndDownTheHierarchy) {
    std::vector<std::string> heard;
    auto listen = [&](GameObject& object) {
        auto trigger = Attach<EventTrigger>(object);
        for (auto [type, mark] : {std::pair{EventTriggerType::PointerEnter, "+"}, std::pair{EventTriggerType::PointerExit, "-"}}) {
            EventTriggerEntry entry;
            entry.eventID = type;
            entry.callback.AddListener([&heard, &object, mark = std::string(mark)](const PointerEventData&) {
                heard.push_back(object.name + mark);
            });
            trigger->triggers.push_back(entry);
        }
    };
    auto panel = Child(*canvas, "Panel");
    auto backdrop = Attach<Image>(*panel);
    backdrop->rect.position = Vector2(500, 500) - Vector2(960, 540);
    backdrop->rect.size = {600, 200};
    listen(*panel);
    for (auto [name, x] : {std::pair{"Left", 300.0f}, std::pair{"Right", 700.0f}}) {
        auto button = Child(*panel, name);
        auto image = Attach<Image>(*button);
        // Placed from the panel's centre.
        image->rect.position = {x - 500.0f, 0.0f};
        image->rect.size = {100, 100};
        listen(*button);
    }
    Start();

    using Heard = std::vector<std::string>;
    router.Move(-1, {100, 100});  // over nothing
    EXPECT_EQ(heard, Heard{});
    router.Move(-1, {300, 500});
    EXPECT_EQ(heard, (Heard{"Left+", "Panel+"}));
    heard.clear();
    router.Move(-1, {700, 500});
    EXPECT_EQ(heard, (Heard{"Left-", "Right+"}));
    heard.clear();
    Click({700, 500});  // the mouse stays over what it clicked
    router.Move(-1, {500, 500});
    EXPECT_EQ(heard, (Heard{"Right-"}));
    heard.clear();
    router.Leave(-1);
    EXPECT_EQ(heard, (Heard{"Panel-"}));
    heard.clear();

    router.Down(4, {300, 500});
    router.Move(4, {700, 500});  // dragging across still enters and leaves
    EXPECT_EQ(heard, (Heard{"Left+", "Panel+", "Left-", "Right+"}));
    heard.clear();
    router.Up(4, {700, 500});
    EXPECT_EQ(heard, (Heard{"Right-", "Panel-"}));
    heard.clear();
    router.Down(5, {300, 500});
    router.Cancel(5);
    EXPECT_EQ(heard, (Heard{"Left+", "Panel+", "Left-", "Panel-"}));
}

}  // namespace
