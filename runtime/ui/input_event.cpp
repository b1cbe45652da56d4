/*
 * Turns one InputEvent into at most one call on the input state or the pointer router. A shown
 * advert is offered the event first, and one it takes reaches neither. Otherwise the kind picks
 * the target and which of `id`, `at`, `text` and `amount` are read.
 */
#include "runtime/ui/input_event.h"

#include "runtime/ads/advert_network.h"

namespace runtime {

void ApplyInputEvent(const InputEvent& event, InputState& input, PointerRouter& router) {
    // A shown advert covers the game, as the phone's advert screen does.
    if (auto* adverts = ads::AdvertNetwork::TryCurrent(); adverts && adverts->TakeInput(event)) return;
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::TouchBegin: input.BeginTouch(event.id, event.at.x, event.at.y); break;
        case Kind::TouchMove: input.MoveTouch(event.id, event.at.x, event.at.y); break;
        case Kind::TouchEnd: input.EndTouch(event.id); break;
        case Kind::TouchCancel: input.CancelTouch(event.id); break;
        case Kind::KeyDown: input.KeyDown(event.text); break;
        case Kind::KeyUp: input.KeyUp(event.text); break;
        case Kind::MouseDown: input.MouseButton(event.id, true); break;
        case Kind::MouseUp: input.MouseButton(event.id, false); break;
        case Kind::MouseMove: input.MouseMove(event.at.x, event.at.y); break;
        case Kind::MouseScroll: input.MouseScroll(event.amount); break;
        // `id` already names the pointer, so no field is left for a button and the press goes in
        // as button 0.
        case Kind::PointerDown: router.Down(event.id, event.at, 0); break;
        case Kind::PointerMove: router.Move(event.id, event.at); break;
        case Kind::PointerUp: router.Up(event.id, event.at); break;
        case Kind::PointerCancel: router.Cancel(event.id); break;
        // Leave ends only the hover and keeps a held press, while Cancel ends the press without a
        // click.
        case Kind::PointerLeave: router.Leave(event.id); break;
        case Kind::TypeText: router.TypeText(event.text); break;
        case Kind::Backspace: router.Backspace(); break;
        case Kind::Submit: router.Submit(); break;
    }
}

}  // namespace runtime
