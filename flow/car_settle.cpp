/*
 * Pulls each listed car down to the floor's height in physics steps, keeping a separate falling
 * speed per car from one step to the next.
 */
#include "flow/car_settle.h"

void CarSettle::FixedUpdate() {
    if (!Floor) return;
    const float floor = Floor->position().y;
    const float dt = Time::fixedDeltaTime();
    // Speeds go by index, so reordering Cars mid-fall would hand one car another's speed.
    fallSpeed_.resize(Cars.size(), 0.0f);
    for (size_t i = 0; i < Cars.size(); ++i) {
        float& speed = fallSpeed_[i];
        // Hidden cars too: one paged past mid-fall is down when it is shown again.
        if (!Cars[i]) continue;
        Transform& car = Cars[i]->transform();
        Vector3 at = car.position();
        if (at.y <= floor) {
            speed = 0.0f;
            continue;
        }
        speed += gravity * dt;
        // Speed changes before height: from rest, a 0.02 s step gives 0.1962 m/s and a drop of
        // about 0.004 m. The max lands exactly on floor, so the equality test below is reliable.
        at.y = std::max(floor, at.y - speed * dt);
        car.set_position(at);
        if (at.y == floor) speed = 0.0f;
    }
}

void CarSettle::Describe(TypeBuilder<CarSettle>& t) {
    t.Field("Cars", &CarSettle::Cars);
    t.Field("Floor", &CarSettle::Floor);
    t.Field("gravity", &CarSettle::gravity);
}
