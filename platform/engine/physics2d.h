#pragma once
// Screen-space 2D colliders for point queries (touch areas such as the look-around area).
// A collider's centre is its transform's world position (x, y) plus offset, read as
// screen pixels, origin bottom-left.
#include <limits>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ui/rect.h"

class Collider2D : public Behaviour {
public:
    Vector2 offset;  // pixels
    bool isTrigger = false;
    // Queries return higher orders first; equal orders in scene order.
    int order = 0;

    static void Describe(TypeBuilder<Collider2D>& t);

    Vector2 center() const;
    virtual bool OverlapPoint(Vector2 point) const = 0;
    // Distance along the unit direction at which the ray enters, or negative for a miss;
    // 0 when the origin is inside.
    virtual float Cast(Vector2 origin, Vector2 direction) const = 0;
    virtual Rect bounds() const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{100.0f, 100.0f};  // pixels
    // Take the box from the Graphic on the same object instead, so it follows the UI's
    // scaling to the screen.
    bool fitToGraphic = false;

    static void Describe(TypeBuilder<BoxCollider2D>& t);

    bool OverlapPoint(Vector2 point) const override { return bounds().Contains(point); }
    float Cast(Vector2 origin, Vector2 direction) const override;
    Rect bounds() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 50.0f;  // pixels

    static void Describe(TypeBuilder<CircleCollider2D>& t);

    bool OverlapPoint(Vector2 point) const override;
    float Cast(Vector2 origin, Vector2 direction) const override;
    Rect bounds() const override;
};

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    float distance = 0.0f;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
public:
    // Colliders on active objects, enabled; the first by order.
    static Ref<Collider2D> OverlapPoint(Vector2 point);
    static std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point);
    // A zero direction is a point query at origin. Otherwise the nearest hit within
    // distance pixels (ties by order).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());
};
