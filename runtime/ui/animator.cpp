/*
 * Keeps named boolean switches and lets them drive two effects: turning one object on or off, and
 * sliding this object's graphic between its laid-out place and an offset. SetBool applies the
 * first at once, while Update eases the second toward its switch over several frames. Awake has to
 * store the laid-out position first, since each slide is placed relative to it.
 */
#include "platform/engine/ui/animator.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/engine/ui/graphic.h"

void Animator::SetBool(const std::string& name, bool value) {
    auto found = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == name; });
    if (found != parameters.end()) found->value = value;
    else parameters.push_back({name, value});
    if (!showWhile.empty() && name == showWhile && shows) shows->SetActive(value);
}

void Animator::Awake() {
    if (!showWhile.empty() && shows) shows->SetActive(GetBool(showWhile));
    if (slideWhile.empty()) return;
    if (auto graphic = gameObject().GetComponent<Graphic>()) laidOut_ = graphic->rect.position;
    // A scene starts with its panels where their switch says, not sliding there.
    opened_ = GetBool(slideWhile) ? 1.0f : 0.0f;
    PlaceSlide();
}

void Animator::Update() {
    if (slideWhile.empty()) return;
    const float target = GetBool(slideWhile) ? 1.0f : 0.0f;
    if (opened_ == target) return;
    // With slideSeconds 0.5 and speed 1, a 0.1 s frame moves opened_ by 0.2; a zero or negative
    // duration finishes in one step.
    const float step = slideSeconds > 0.0f ? Time::deltaTime() * speed / slideSeconds : 1.0f;
    opened_ = target > opened_ ? std::min(target, opened_ + step) : std::max(target, opened_ - step);
    PlaceSlide();
}

void Animator::PlaceSlide() {
    auto graphic = gameObject().GetComponent<Graphic>();
    if (!graphic) return;
    // Smoothstep: 0.25 open gives 0.0625 * 2.5, about 0.16, while 0 and 1 stay exact.
    const float eased = opened_ * opened_ * (3.0f - 2.0f * opened_);
    graphic->rect.position = laidOut_ + slideOffset * (1.0f - eased);
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& parameter : parameters) {
        if (parameter.name == name) return parameter.value;
    }
    return false;
}
