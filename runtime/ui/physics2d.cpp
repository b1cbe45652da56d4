// Screen-space 2D colliders and the point and ray queries over them.
#include "platform/engine/physics2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/graphic.h"
#include "runtime/core/engine.h"
#include "runtime/ui/describe.h"

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    runtime::DescribeEnabled(t);
    t.Field("offset", &Collider2D::offset);
    t.Field("isTrigger", &Collider2D::isTrigger);
    t.Field("order", &Collider2D::order);
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Inherit<Collider2D>();
    t.Field("size", &BoxCollider2D::size);
    t.Field("fitToGraphic", &BoxCollider2D::fitToGraphic);
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    t.Inherit<Collider2D>();
    t.Field("radius", &CircleCollider2D::radius);
}

Vector2 Collider2D::center() const {
    const Vector3 at = transform().position();
    return Vector2(at.x, at.y) + offset;
}

Rect BoxCollider2D::bounds() const {
    if (fitToGraphic) {
        if (auto graphic = GetComponent<Graphic>()) return graphic->screenRect();
    }
    const Vector2 c = center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

float BoxCollider2D::Cast(Vector2 origin, Vector2 direction) const {
    const Rect box = bounds();
    if (box.Contains(origin)) return 0.0f;
    // Slabs: the ray is inside the box between its latest entry and earliest exit.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    const float lows[2] = {box.x, box.y}, highs[2] = {box.xMax(), box.yMax()};
    for (int axis = 0; axis < 2; ++axis) {
        const float o = origin[axis], d = direction[axis];
        if (d == 0.0f) {
            if (o < lows[axis] || o > highs[axis]) return -1.0f;
            continue;
        }
        float a = (lows[axis] - o) / d, b = (highs[axis] - o) / d;
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        exit = std::min(exit, b);
    }
    return enter <= exit && enter >= 0.0f ? enter : -1.0f;
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    return (point - center()).sqrMagnitude() <= radius * radius;
}

float CircleCollider2D::Cast(Vector2 origin, Vector2 direction) const {
    const Vector2 toOrigin = origin - center();
    const float c = toOrigin.sqrMagnitude() - radius * radius;
    if (c <= 0.0f) return 0.0f;
    // |toOrigin + t·direction| = radius with a unit direction.
    const float b = Vector2::Dot(toOrigin, direction);
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f) return -1.0f;
    return -b - std::sqrt(discriminant);
}

Rect CircleCollider2D::bounds() const {
    const Vector2 c = center();
    return {c.x - radius, c.y - radius, radius * 2.0f, radius * 2.0f};
}

namespace {
// The colliders of active objects as of the engine's last structure change: the look-around
// area is asked about every frame, and the scene's walk need not be.
const std::vector<Ref<Collider2D>>& ActiveColliders() {
    static std::vector<Ref<Collider2D>> colliders;
    static unsigned long long identity = 0, version = 0;  // the engine's, when they were listed
    const runtime::Engine* engine = runtime::Engine::TryCurrent();
    if (engine == nullptr) {
        colliders.clear();
        identity = 0;
    } else if (engine->identity() != identity || engine->structureVersion() != version) {
        colliders = FindObjectsOfType<Collider2D>();
        identity = engine->identity();
        version = engine->structureVersion();
    }
    return colliders;
}

std::vector<Ref<Collider2D>> LiveColliders() {
    std::vector<Ref<Collider2D>> colliders;
    for (const auto& collider : ActiveColliders()) {
        if (collider && collider->isActiveAndEnabled()) colliders.push_back(collider);
    }
    std::stable_sort(colliders.begin(), colliders.end(),
                     [](const Ref<Collider2D>& a, const Ref<Collider2D>& b) { return a->order > b->order; });
    return colliders;
}
}  // namespace

std::vector<Ref<Collider2D>> Physics2D::OverlapPointAll(Vector2 point) {
    auto colliders = LiveColliders();
    std::erase_if(colliders, [&](const Ref<Collider2D>& c) { return !c->OverlapPoint(point); });
    return colliders;
}

Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point) {
    // The first of the highest order that holds the point, without sorting: one of a lower
    // or equal order later in scene order cannot win.
    const Ref<Collider2D>* best = nullptr;
    for (const auto& collider : ActiveColliders()) {
        const Collider2D* candidate = collider.get();
        if (candidate == nullptr || !candidate->isActiveAndEnabled()) continue;
        if (best != nullptr && candidate->order <= (*best)->order) continue;
        if (candidate->OverlapPoint(point)) best = &collider;
    }
    return best != nullptr ? *best : Ref<Collider2D>();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    const Vector2 unit = direction.normalized();
    if (unit == Vector2::zero()) {
        RaycastHit2D hit;
        hit.collider = OverlapPoint(origin);
        hit.point = origin;
        return hit;
    }
    RaycastHit2D best;
    float nearest = distance;
    for (auto& collider : LiveColliders()) {
        const float at = collider->Cast(origin, unit);
        // Strictly nearer only: of equal distances the higher order (earlier here) wins.
        if (at >= 0.0f && (at < nearest || (!best && at <= nearest))) {
            nearest = at;
            best.collider = collider;
            best.distance = at;
            best.point = origin + unit * at;
        }
    }
    return best;
}
