#pragma once
// Applies a refuel reward that something else left pending in the saved record: the tank
// is filled on the next frame and the reward marked as used.
#include <string>
#include <vector>

#include "driving/fuel_system.h"
#include "platform/engine.h"

class ShowAd : public Behaviour {
public:
    Ref<FuelSystem> FuellSys;
    Ref<GameObject> ADpanell;  // the refuel panel

    // The fields above cannot work without that are unset (none in sound content).
    std::vector<std::string> MissingReferences() const;

    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<ShowAd>& t);
};
