#pragma once
// Routes the player's pointers (mouse, fingers) to the UI widgets under them, as a
// phone's event system does: a press goes to the topmost widget's control (Button,
// Toggle, Slider, InputField or EventTrigger, on the widget or its nearest ancestor
// that has one), a release over the same control clicks it, and dragging moves a
// slider. Widgets the pointer comes onto hear PointerEnter and those it leaves hear
// PointerExit (the widget under it and its parents, up to the one both share). A finger
// is over the screen only while it touches it; the mouse is over it until it leaves the
// window. Where no widget lies under the pointer, the press goes to the nearest collider
// under it seen through the main camera, when that object or a parent has an EventTrigger.
// The desktop window feeds it; a headless runner can too.
#include <map>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace runtime {

class PointerRouter {
public:
    // Pixels, origin bottom-left; `pointerId` is the finger, or -1 for the mouse.
    void Down(int pointerId, Vector2 position, int button = 0);
    // Also for a mouse moving with no button held: hovering enters and exits widgets.
    void Move(int pointerId, Vector2 position);
    void Up(int pointerId, Vector2 position);
    // The press ends without a click (a cancelled touch, the window losing the mouse).
    void Cancel(int pointerId);
    // The pointer is no longer over the screen (the mouse left the window): exits.
    void Leave(int pointerId);

    // Typing goes to the field clicked last, until return, or a press elsewhere.
    void TypeText(const std::string& utf8);
    void Backspace();
    void Submit();
    Ref<InputField> focused() const { return focused_; }

    // Pixels a pointer moves before a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

private:
    struct Press {
        Ref<GameObject> target;
        Vector2 pressPosition;
        Vector2 last;
        int button = 0;
        bool dragging = false;
    };
    static Ref<GameObject> TargetAt(Vector2 position);
    // Moves the pointer's hover onto `under` (nothing: off every widget), telling the
    // widgets it leaves and those it comes onto.
    void HoverOnto(int pointerId, Ref<GameObject> under, Vector2 position);
    void Release(int pointerId, Vector2 position);
    static PointerEventData Data(int pointerId, const Press& press, Vector2 position);
    void EndEditing();

    std::map<int, Press> presses_;
    std::map<int, Ref<GameObject>> hovered_;  // the topmost widget under each pointer
    Ref<InputField> focused_;
};

}  // namespace runtime
