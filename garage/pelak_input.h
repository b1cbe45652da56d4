#pragma once
// One car's licence plates: the stock plate(s), the custom plate(s), and the objects whose
// 3D text meshes show the custom plate's parts at the front and at the rear.
#include "platform/engine.h"

class PelakInput : public Behaviour {
public:
    Ref<GameObject> DefultPelak;
    Ref<GameObject> CustomPelak;
    Ref<GameObject> FCustomCity;
    Ref<GameObject> FCustomNum1;
    Ref<GameObject> FCustomChar;
    Ref<GameObject> FCustomNum2;
    Ref<GameObject> RCustomCity;
    Ref<GameObject> RCustomNum1;
    Ref<GameObject> RCustomChar;
    Ref<GameObject> RCustomNum2;

    static void Describe(TypeBuilder<PelakInput>& t);
};
