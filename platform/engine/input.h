#pragma once
// Touch, mouse, keyboard and named axes as the game reads them. The state is that of the
// current frame: it changes only at the frame's input phase, so every Update of a frame
// sees the same touches and keys. Positions are screen pixels, origin bottom-left.
#include <string>
#include <vector>

#include "platform/engine/math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels
    Vector2 deltaPosition;  // pixels moved since the last frame
    float deltaTime = 0.0f; // seconds since the touch last moved
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// Keys by code; each has the name that the string forms take (KeyCode::LeftAlt is "left alt").
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Mouse0, Mouse1, Mouse2,
};

class Input {
public:
    static int touchCount();
    // Throws std::out_of_range for an index outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool touchSupported() { return true; }

    // Buttons: 0 primary, 1 secondary, 2 middle. A touch also acts as the primary button
    // (touch 0 drives the mouse position) while no real mouse button is held.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels; z is always 0.
    static Vector3 mousePosition();
    // Wheel notches this frame; y is the usual wheel.
    static Vector2 mouseScrollDelta();

    // Names: "a".."z", "0".."9", "space", "return", "escape", "backspace", "tab", "left",
    // "right", "up", "down", "left shift", "right shift", "left ctrl", "right ctrl",
    // "left alt", "right alt", "mouse 0".."mouse 2".
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static std::string KeyName(KeyCode key);

    // "Horizontal" and "Vertical" (arrows or WASD, -1..1, eased toward the keys' target),
    // "Mouse X", "Mouse Y" (pointer delta in pixels × 0.1), "Mouse ScrollWheel" (wheel × 0.1).
    // An unknown name reads 0 and is logged once.
    static float GetAxis(const std::string& name);
    // Without easing: -1, 0 or 1 for the keyboard axes.
    static float GetAxisRaw(const std::string& name);
};

class Screen {
public:
    // Pixels; 1920×1080 unless the runtime sets the window's size.
    static int width();
    static int height();
    static float dpi();
};
