#pragma once
// The rim colour of an earlier save layout ("pre"{car}, "Rimcolor"{car}), for cars 0 to 19.
// The tuning shop's own rim colour replaces it; the shop does not carry this one over.
#include <memory>
#include <vector>

#include "platform/engine.h"

class RimMaterial : public Behaviour {
public:
    static constexpr int kCarsWithRims = 20;

    // carmatN holds the rim objects of car N-1.
    std::vector<Ref<GameObject>> carmat1, carmat2, carmat3, carmat4, carmat5, carmat6, carmat7, carmat8, carmat9,
        carmat10, carmat11, carmat12, carmat13, carmat14, carmat15, carmat16, carmat17, carmat18, carmat19, carmat20;
    std::vector<std::shared_ptr<Material>> color;  // the rim colours
    int caridd = 0;                                // copied from "Carid" by every operation

    // Applies the saved earlier-layout colour when the component is created.
    void Awake() override;
    void idupdate();
    // Paints cars 0 to 19 and saves the colour for any car.
    void change_matreial(int colerId);

    static void Describe(TypeBuilder<RimMaterial>& t);

private:
    void Paint(int car, int colour);
};
