#pragma once
// A marker the chase rig leaves at the root of its own scene while it rides a car's mount.
// The car's carrier outlives the scene, and a rig on a hood or wheel mount is part of the
// car's tree, so it would ride on into the next scene beside that scene's own rig. The
// marker is an ordinary root object of the rig's scene: when the scene goes, so does the rig.
#include "platform/engine.h"

class RigHome : public Behaviour {
public:
    Ref<GameObject> rig;
    void OnDestroy() override;
};
