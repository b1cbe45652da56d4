// What lies under a screen point: 2D colliders and UI widgets.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/ui.h"
#include "runtime/core/engine.h"
#include "runtime/input/input_state.h"
#include "runtime/ui/ui_raycast.h"

namespace {

// Checks which colliders and widgets answer for a screen point, and in what order when several
// overlap. Each test builds its objects in memory with the two helpers, hands the root to an
// engine through ActivateScene, then asks static or free query functions that take no engine
// argument. The engine therefore has to be alive before any query is made. Later steps change the
// scene between queries to show that the answers follow.
std::shared_ptr<GameObject> Child(GameObject& parent, const std::string& name) {
    auto child = std::make_shared<GameObject>(name);
    runtime::EngineAccess::AddChild(parent, child);
    return child;
}

template <class T>
Ref<T> Attach(GameObject& object) {
    auto component = std::make_shared<T>();
    object.AttachComponent(component);
    return Ref<T>(component);
}

TEST(Physics2DQuery, PointQueryFindsTheHighestOrderAndSkipsSwitchedOffColliders) {
    runtime::Engine engine;
    auto root = std::make_shared<GameObject>("Root");
    auto area = Child(*root, "LookArea");
    area->tag = "Rotate";
    // Centred on (960, 540) with size 1920 by 1080, the box spans 0..1920 and 0..1080, so (2000,
    // 100) further down misses it by 80.
    area->transform().set_position({960, 540, 0});
    auto box = Attach<BoxCollider2D>(*area);
    box->size = {1920, 1080};
    auto knob = Child(*root, "Knob");
    knob->transform().set_position({200, 200, 0});
    auto circle = Attach<CircleCollider2D>(*knob);
    circle->radius = 50;
    circle->order = 1;
    engine.ActivateScene(Scene{"T", 0}, {root});

    // The point is 30 off the circle's centre on both axes, about 42.4 away and inside the radius
    // of 50. The box contains it too, so the circle's order of 1 decides.
    EXPECT_EQ(Physics2D::OverlapPoint({230, 230}), Ref<Collider2D>(circle));
    EXPECT_EQ(Physics2D::OverlapPointAll({230, 230}).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPoint({250, 250}), Ref<Collider2D>(box));  // outside the circle's radius
    // A ray with no direction acts as a point query; only the box covers this point.
    EXPECT_TRUE(Physics2D::Raycast({1000, 900}, Vector2::zero()).collider->CompareTag("Rotate"));
    EXPECT_FALSE(Physics2D::OverlapPoint({2000, 100}));
    // A ray from outside reaches the circle's edge.
    auto hit = Physics2D::Raycast({0, 200}, {1, 0}, 500);
    EXPECT_EQ(hit.collider, Ref<Collider2D>(box));  // the box starts at x = 0
    box->enabled = false;
    hit = Physics2D::Raycast({0, 200}, {1, 0}, 500);
    ASSERT_TRUE(hit);
    // With the box disabled the ray passes on to the circle, whose near edge is at 200 - 50 = 150.
    EXPECT_FLOAT_EQ(hit.distance, 150.0f);
    knob->SetActive(false);
    EXPECT_FALSE(Physics2D::OverlapPoint({200, 200}));
}

// The colliders are listed once per change of the scene's structure; the answers must
// still follow every change, and an engine made where the last one stood has its own.
TEST(Physics2DQuery, PointQueriesFollowNewCollidersAndNewEngines) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        runtime::Engine engine;
        auto root = std::make_shared<GameObject>("Root");
        auto area = Child(*root, "Area");
        // The rounds use different places, so a collider list left over from the first engine
        // could not answer at x = 900.
        area->transform().set_position({round == 0 ? 100.0f : 900.0f, 100, 0});
        auto box = Attach<BoxCollider2D>(*area);
        engine.ActivateScene(Scene{"T", 0}, {root});
        EXPECT_EQ(Physics2D::OverlapPoint({area->transform().position().x, 100}), Ref<Collider2D>(box));

        // Added after the first query on purpose: a list gathered by that query has to be renewed
        // before the circle can be found.
        auto knob = Child(*area, "Knob");
        auto circle = Attach<CircleCollider2D>(*knob);
        circle->order = 1;
        knob->transform().set_position(area->transform().position());
        EXPECT_EQ(Physics2D::OverlapPoint({area->transform().position().x, 100}), Ref<Collider2D>(circle));
    }
}

TEST(UiRaycast, TopmostFirstOnlyActiveRaycastTargetsAndPlacedRelativeToParent) {
    runtime::Engine engine;
    runtime::InputState input;
    auto canvasObject = std::make_shared<GameObject>("Canvas");
    Attach<Canvas>(*canvasObject);
    auto panelObject = Child(*canvasObject, "Panel");
    auto panel = Attach<Image>(*panelObject);
    panel->rect.anchor = {0, 0};
    panel->rect.pivot = {0, 0};
    panel->rect.position = {100, 100};
    panel->rect.size = {400, 300};
    auto buttonObject = Child(*panelObject, "Button");
    auto button = Attach<Image>(*buttonObject);
    button->rect.size = {100, 50};  // centred in the panel: (250..350, 225..275)
    auto labelObject = Child(*buttonObject, "Label");
    auto label = Attach<Text>(*labelObject);
    // The label fills the button, so it also lies under (300, 250); with raycastTarget off it must
    // not appear among the hits there.
    label->rect.stretch = true;
    label->raycastTarget = false;
    engine.ActivateScene(Scene{"T", 0}, {canvasObject});

    const Rect placed = button->screenRect();
    EXPECT_EQ(placed.x, 250.0f);
    EXPECT_EQ(placed.y, 225.0f);
    auto hits = runtime::UiRaycast({300, 250});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], Ref<Graphic>(button));
    EXPECT_EQ(hits[1], Ref<Graphic>(panel));
    // Inside the panel, which spans 100..500 by 100..400, but left of and above or below the
    // button's area, so one hit remains.
    EXPECT_EQ(runtime::UiRaycast({120, 120}).size(), 1u);
    buttonObject->SetActive(false);
    // Switching off the button's object leaves the panel behind it as the single hit.
    EXPECT_EQ(runtime::UiRaycast({300, 250}).size(), 1u);
    EXPECT_TRUE(runtime::UiRaycast({50, 50}).empty());

    // On a screen of half the size everything scales down with it.
    runtime::SetScreenSize(960, 540);
    EXPECT_EQ(panel->screenRect().x, 50.0f);
    EXPECT_EQ(panel->screenRect().width, 200.0f);
    // The size is set through a free function rather than on this engine, so it is put back for
    // whatever runs next.
    runtime::SetScreenSize(1920, 1080);
}

TEST(UiRaycast, PointerOverWidgetFollowsTheTouchWithThatFingerId) {
    runtime::Engine engine;
    runtime::InputState input;
    auto canvasObject = std::make_shared<GameObject>("Canvas");
    Attach<Canvas>(*canvasObject);
    auto image = Attach<Image>(*Child(*canvasObject, "Pedal"));
    // The anchor moves to the parent's corner while the pivot keeps its default, so the image lies
    // around (100, 100), where finger 7 touches.
    image->rect.anchor = {0, 0};
    image->rect.position = {100, 100};
    engine.ActivateScene(Scene{"T", 0}, {canvasObject});
    input.BeginTouch(4, 1500, 500);
    input.BeginTouch(7, 100, 100);
    // The touches are begun first and the frame after them, so the queries below see both. Finger
    // 7 is second in the list, which tells a lookup by finger id from one by index.
    input.BeginFrame(0.1f);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(4));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(7));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(9));
    // Touch 0 in the list (finger 4) is the simulated mouse.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

}  // namespace
