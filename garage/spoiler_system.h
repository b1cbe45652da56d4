#pragma once
// Shows one of a car's eleven spoiler positions and paints them all with the body's paint.
// The tuning shop calls it; car 25 has no spoilers and is left as the scene has it.
#include <array>
#include <optional>
#include <vector>

#include "platform/engine.h"

class SpoilerSystem : public Behaviour {
public:
    static constexpr int kPositions = 11;  // 0 the stock part, 1 to 10 the shop's
    static constexpr int kCarWithoutSpoilers = 25;

    // Per car, one list per position: entry c of the p-th list is position p of car c.
    std::vector<Ref<GameObject>> defult;
    std::vector<Ref<GameObject>> sp1, sp2, sp3, sp4, sp5, sp6, sp7, sp8, sp9, sp10;
    int CarID = 0;  // copied from "Carid" by every operation
    // The tuning shop, whose per-car `Carbody` list (CarBodies) gives each body object.
    Ref<Behaviour> SportiManagerScript;

    void idupdate();
    // Shows position `index` (0 to 10) of the selected car and hides the other ten.
    void SetSpoiler(int index);
    // Hidden positions are painted too, so a spoiler shown later already has the paint.
    void UpdateSpoilerMaterial();

    static void Describe(TypeBuilder<SpoilerSystem>& t);

private:
    using Positions = std::array<Ref<GameObject>, kPositions>;
    // The car's objects in position order; nothing (logged) when a list lacks the car.
    std::optional<Positions> PositionsOf(int car) const;
    Ref<GameObject> BodyOf(int car) const;
};
