/*
 * Resolves a `Time` or `Scene` field name into functions that read it and, for `timeScale` alone,
 * write it. Resolving reads no value: each `get` call fetches the current one, so an accessor may
 * be kept across frames. The scene readers hold a pointer to the engine, which must outlive them.
 * Any head other than `Scene` is treated as `Time`, so the caller has to sort out other names
 * beforehand.
 */
#include "app/script/pseudo_objects.h"

#include "app/script/script_error.h"
#include "runtime/core/engine.h"

namespace app::script {

PseudoAccessor PseudoField(runtime::Engine& engine, const std::string& head, const std::string& field) {
    PseudoAccessor out;
    runtime::Engine* current = &engine;
    auto real = [](float value) { return Reading{ValueKind::Float, static_cast<double>(value)}; };
    if (head == "Scene") {
        if (field == "name") out.get = [current] { return Reading{ValueKind::String, current->activeScene().name}; };
        else if (field == "buildIndex")
            out.get = [current] { return Reading{ValueKind::Int, static_cast<long long>(current->activeScene().buildIndex)}; };
        else throw ScriptError("Scene has name and buildIndex, not " + field);
    } else if (field == "timeScale") {
        out.get = [real] { return real(Time::timeScale()); };
        // Quoted text is refused even if it looks like a number. 0 is allowed and -0.5 is not; the
        // test comes first, so a refused value leaves the time scale unchanged.
        out.set = [](const std::string& text, bool quoted) {
            auto value = quoted ? std::nullopt : ParseReal(text);
            if (!value || *value < 0) throw ScriptError("Time.timeScale takes a number 0 or more, not \"" + text + "\"");
            Time::set_timeScale(static_cast<float>(*value));
        };
    } else if (field == "time") out.get = [real] { return real(Time::time()); };
    else if (field == "unscaledTime") out.get = [real] { return real(Time::unscaledTime()); };
    else if (field == "deltaTime") out.get = [real] { return real(Time::deltaTime()); };
    else if (field == "realtimeSinceStartup") out.get = [real] { return real(Time::realtimeSinceStartup()); };
    else if (field == "fixedDeltaTime") out.get = [real] { return real(Time::fixedDeltaTime()); };
    else if (field == "frameCount") out.get = [] { return Reading{ValueKind::Int, static_cast<long long>(Time::frameCount())}; };
    else {
        throw ScriptError("Time has timeScale, time, unscaledTime, deltaTime, realtimeSinceStartup, fixedDeltaTime and frameCount, not " +
                          field);
    }
    return out;
}

}  // namespace app::script
