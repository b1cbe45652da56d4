#include "cameras/rig_home.h"

void RigHome::OnDestroy() {
    if (!rig) return;
    // Off at once, so the rig neither runs nor draws in the next scene's first frame.
    rig->SetActive(false);
    Object::Destroy(rig);
}
