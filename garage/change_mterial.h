#pragma once
// The body paint of an earlier save layout ("prefs"{car}, "material"{car}). The tuning
// shop carries this choice over into its own keys the next time it writes its defaults.
#include <memory>
#include <vector>

#include "platform/engine.h"

class ChangeMterial : public Behaviour {
public:
    std::vector<Ref<GameObject>> body;                    // per car: the body object
    std::vector<std::shared_ptr<Material>> bodyMaterial;  // the body paints
    int caridd = 0;                                       // copied from "Carid" by every operation
    int colorId = 0;                                      // the paint applied last

    // Applies the saved earlier-layout paint when the component is created.
    void Awake() override;
    void idupdate();
    void chandematerial(int colorid);

    static void Describe(TypeBuilder<ChangeMterial>& t);

private:
    void Paint(int car, const std::shared_ptr<Material>& paint);
};
