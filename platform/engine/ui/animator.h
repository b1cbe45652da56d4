#pragma once
// Animation state switches. Headless there is no animation: the parameters are kept so
// the game and scripts can set and read them, and the desktop front end may play them.
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

struct AnimatorParameter {
    std::string name;
    bool value = false;

    static void Describe(TypeBuilder<AnimatorParameter>& t) {
        t.Field("name", &AnimatorParameter::name);
        t.Field("value", &AnimatorParameter::value);
    }
};

class Animator : public Behaviour {
public:
    // Declared in the scene; SetBool adds a name it does not find.
    std::vector<AnimatorParameter> parameters;
    // Name of the animation set, for the front end.
    std::string controller;
    float speed = 1.0f;
    // The one animation played headless too, for panels that open and close: `shows` is
    // active exactly while the parameter named `showWhile` is true. Empty: none.
    std::string showWhile;
    Ref<GameObject> shows;

    static void Describe(TypeBuilder<Animator>& t);

    // Puts `shows` in line with its parameter as the scene starts.
    void Awake() override;

    void SetBool(const std::string& name, bool value);
    // False for a name that was never declared or set.
    bool GetBool(const std::string& name) const;
};
