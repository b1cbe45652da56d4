#pragma once
// Animation state switches, and the two animations panels use to open and close: shown
// or hidden at once, or slid in and out over game time (headless too, so every session
// moves them the same way).
#include <string>
#include <vector>

#include "platform/engine/math.h"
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
    // A panel that slides: while the parameter named `slideWhile` is true this object's
    // widget sits where its layout puts it, while false `slideOffset` reference pixels
    // away (off the screen). Each switch moves it there over `slideSeconds` of scaled
    // game time, eased at both ends. Empty: no slide.
    std::string slideWhile;
    Vector2 slideOffset;
    float slideSeconds = 0.3f;

    static void Describe(TypeBuilder<Animator>& t);

    // Puts `shows` and the slide in line with their parameters as the scene starts.
    void Awake() override;
    void Update() override;

    void SetBool(const std::string& name, bool value);
    // False for a name that was never declared or set.
    bool GetBool(const std::string& name) const;

private:
    void PlaceSlide();

    Vector2 laidOut_;      // the widget's own position, where the open panel sits
    float opened_ = 1.0f;  // 0 slid away .. 1 in place
};
