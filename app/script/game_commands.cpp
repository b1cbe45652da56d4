// Acting on the game between frames: operations, fields, placement and UI controls.
#include "app/script/commands.h"
#include "app/script/field_path.h"
#include "app/script/script_error.h"
#include "app/script/ui_actions.h"
#include "app/session.h"
#include "runtime/core/operations.h"

namespace app::script {

namespace {

runtime::Engine& EngineOf(Context& context) { return context.session.engine(); }

// "Target.Method" splits at the last dot that is outside brackets.
void Call(Context& context, const std::vector<Token>& args) {
    // `Car.Wheel.Spin` gives the target `Car.Wheel` and the method `Spin`. A dot at either end
    // leaves one half empty and is refused. A `]` after the last dot means that dot sits inside
    // brackets, as in `Car[a.b]`, which throws as well.
    const std::string& text = args[0].text;
    size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size() || text.find(']', dot) != std::string::npos) {
        throw ScriptError("call needs TARGET.Method, not \"" + text + "\"");
    }
    std::string targetText = text.substr(0, dot), method = text.substr(dot + 1);
    auto target = ResolvePath(EngineOf(context), targetText);
    std::shared_ptr<Component> component = target.component();
    // Has to come before the next test: a null reference is not a component either and would
    // otherwise be looked up as an object.
    if (target.kind() == FieldRef::Kind::Null) throw ScriptError(targetText + ": " + target.missing() + " is null (a missing reference)");
    if (target.kind() != FieldRef::Kind::Component) {
        // An object (or a reference to one): the first of its components with that operation.
        auto object = ResolveObject(EngineOf(context), targetText);
        // Cleared so that the test after the loop sees only what the loop found.
        component = nullptr;
        // Component order decides: when two components offer the operation, the first one gets the
        // call. Components without a registered type are passed over.
        for (const auto& candidate : object->components()) {
            const auto* type = ComponentRegistry::Instance().TypeOfInstance(*candidate);
            if (type != nullptr && type->FindOp(method) != nullptr) {
                component = candidate;
                break;
            }
        }
        if (!component) throw ScriptError(targetText + " has no component with an operation " + method);
    }
    const auto* type = ComponentRegistry::Instance().TypeOfInstance(*component);
    // Refuses an argument for an operation that takes none. An unregistered type or unknown method
    // skips this test and is left to `InvokeOperation` to report.
    if (const OpDesc* op = type ? type->FindOp(method) : nullptr; op && op->param == OpDesc::Param::None && args.size() > 1) {
        throw ScriptError(type->name + "." + method + " takes no argument");
    }
    // Without a second word the operation receives a default `Value`; a missing argument is not an
    // error at this point.
    Value argument = args.size() > 1 ? LooseValue(args[1].text, args[1].quoted) : Value{};
    if (auto error = runtime::InvokeOperation(*component, method, argument)) throw ScriptError(*error);
}

void Set(Context& context, const std::vector<Token>& args) {
    ResolvePath(EngineOf(context), args[0].text).Write(args[1].text, args[1].quoted);
}

void Place(Context& context, const std::vector<Token>& args) {
    auto object = ResolveObject(EngineOf(context), args[0].text);
    auto mark = ResolveObject(EngineOf(context), args[2].text);
    // Both values are copied out before anything moves, so the result holds even when the mark
    // hangs below the object and moves along with it. The scale of the object is left as it was.
    Vector3 position = mark->transform().position();
    Quaternion rotation = mark->transform().rotation();
    // A rigid body follows: physics takes a transform moved by code as a teleport.
    object->transform().SetPositionAndRotation(position, rotation);
}

void CheckPlace(const std::vector<Token>& args) { RequireWord(args[1], {"at"}, "place OBJ at OBJ2: the second word"); }

void PressCommand(Context& context, const std::vector<Token>& args) {
    Press(*ResolveObject(EngineOf(context), args[0].text), args[0].text);
}

void SlideCommand(Context& context, const std::vector<Token>& args) {
    // The lookup and the number parse are arguments of one call, so their order is not fixed: if
    // both are wrong, either error may be the one reported.
    Slide(*ResolveObject(EngineOf(context), args[0].text), static_cast<float>(RealArgument(args[1], "the slider value")), args[0].text);
}

void ToggleCommand(Context& context, const std::vector<Token>& args) {
    // Read before the object is looked up, so a wrong state word is reported first.
    bool on = FlagArgument(args[1], "the toggle state", "on", "off");
    SetToggle(*ResolveObject(EngineOf(context), args[0].text), on, args[0].text);
}

// Repeats the two words `ToggleCommand` gives to `FlagArgument`; a change to one needs the same
// change in the other.
void CheckToggle(const std::vector<Token>& args) { RequireWord(args[1], {"on", "off"}, "the toggle state"); }

void TypeCommand(Context& context, const std::vector<Token>& args) {
    // The typed text goes second and the object's name from the script last, the reverse of their
    // order in the command.
    TypeText(*ResolveObject(EngineOf(context), args[0].text), args[1].text, args[0].text);
}

// The numbers are the fewest and most arguments. Rows without a check function report bad values
// only when the command runs.
const CommandSpec kCommands[] = {
    {"call", 1, 2, "call TARGET.Method [ARG]", Call},
    {"set", 2, 2, "set TARGET.field VALUE", Set},
    {"place", 3, 3, "place OBJ at OBJ2", Place, CheckPlace},
    {"press", 1, 1, "press OBJ", PressCommand},
    {"slide", 2, 2, "slide OBJ VALUE", SlideCommand},
    {"toggle", 2, 2, "toggle OBJ on|off", ToggleCommand, CheckToggle},
    {"type", 2, 2, "type OBJ TEXT", TypeCommand},
};

}  // namespace

std::span<const CommandSpec> GameCommands() { return kCommands; }

}  // namespace app::script
