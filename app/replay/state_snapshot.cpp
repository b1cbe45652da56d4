#include "app/replay/state_snapshot.h"

#include <cstdio>
#include <map>

#include "app/script/field_path.h"
#include "app/script/script_error.h"
#include "app/script/value_text.h"
#include "app/session.h"
#include "platform/engine/registry.h"

namespace app {

namespace {

class Walker {
public:
    explicit Walker(StateSnapshot& out) : out_(out) {}

    void Object(GameObject& object) {
        std::string path = script::ObjectPath(object);
        // Names repeat (traffic cars); the nth of a path is told apart, in scene order.
        if (const int seen = ++paths_[path]; seen > 1) path += "~" + std::to_string(seen);
        Add(path, std::string(object.activeSelf() ? "active" : "inactive") + " tag=" + object.tag +
                      " layer=" + std::to_string(object.layer));
        std::map<std::string, int> types;
        for (const auto& component : object.components()) {
            if (component->destroyed()) continue;
            const ComponentType* type = ComponentRegistry::Instance().TypeOfInstance(*component);
            const std::string typeName = type ? type->name : "?";
            std::string name = path + "#" + typeName;
            if (const int seen = ++types[typeName]; seen > 1) name += "~" + std::to_string(seen);
            Add(name, component->isEnabled() ? "enabled" : "disabled");
            if (type) Fields(type->fields, static_cast<Component*>(component.get()), name);
        }
    }

    void Add(std::string name, std::string value) { out_.push_back({std::move(name), std::move(value)}); }

private:
    void Fields(const TypeDesc& type, void* owner, const std::string& prefix) {
        for (const auto& field : type.fields) {
            const std::string name = prefix + "." + field.name;
            try {
                if (field.IsProperty()) {
                    auto copy = field.type->make();
                    if (!copy) continue;
                    field.get(owner, copy.get());
                    Value(*field.type, copy.get(), name);
                } else {
                    Value(*field.type, field.address(owner), name);
                }
            } catch (const std::exception& error) {
                // A getter through a missing reference reads as that, the same on every run.
                Add(name, std::string("error: ") + error.what());
            }
        }
    }

    void Value(const TypeDesc& type, void* address, const std::string& name) {
        if (type.kind == ValueKind::List) {
            const size_t size = type.size(address);
            Add(name + ".length", std::to_string(size));
            for (size_t i = 0; i < size; ++i) {
                void* element = type.at(address, i);
                if (element != nullptr) Value(*type.element, element, name + "[" + std::to_string(i) + "]");
            }
        } else if (type.kind == ValueKind::Struct) {
            Fields(type, address, name);
        } else {
            Add(name, script::FormatReading(script::ReadField(type, address, name)));
        }
    }

    StateSnapshot& out_;
    std::map<std::string, int> paths_;
};

std::string PrefText(const runtime::PrefValue& value) {
    if (auto* integer = std::get_if<int>(&value)) return "int " + std::to_string(*integer);
    if (auto* real = std::get_if<float>(&value)) return "float " + script::FormatFloat(*real);
    return "string " + std::get<std::string>(value);
}

}  // namespace

StateSnapshot TakeSnapshot(Session& session) {
    StateSnapshot snapshot;
    Walker walker(snapshot);
    auto& engine = session.engine();
    const auto& clock = engine.clock();
    walker.Add("Time.frameCount", std::to_string(clock.frameCount));
    walker.Add("Time.time", script::FormatFloat(clock.time));
    walker.Add("Time.unscaledTime", script::FormatFloat(clock.unscaledTime));
    walker.Add("Time.timeScale", script::FormatFloat(clock.timeScale));
    // The generator's next draw: a run that drew once more or less shows here first.
    auto random = engine.random();
    walker.Add("Random.next", std::to_string(random()));
    engine.ForEachObject(true, [&](GameObject& object) {
        walker.Object(object);
        return false;
    });
    auto& storage = session.storage();
    for (const auto& [key, value] : storage.prefs().values()) walker.Add("prefs " + key, PrefText(value));
    for (const auto& [key, value] : storage.secure().values()) walker.Add("secure " + key, std::to_string(value));
    // Lines from this session's frames only: a replay starts from another record's
    // history, and writes the record it started from before its first frame.
    const auto& lines = storage.ledger().lines();
    size_t shown = 0;
    for (size_t i = storage.ledger().firstOfSession(); i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (line.frame == 0) continue;
        walker.Add("ledger " + std::to_string(shown++),
                   std::to_string(line.frame) + " " + line.key + " " + std::to_string(line.oldValue) + " -> " +
                       std::to_string(line.newValue) + " " + line.status + " " + line.operation + " (" + line.item + ")");
    }
    return snapshot;
}

std::uint64_t HashSnapshot(const StateSnapshot& snapshot) {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const std::string& text, char end) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ static_cast<unsigned char>(end)) * 1099511628211ull;
    };
    for (const auto& entry : snapshot) {
        mix(entry.name, '\0');
        mix(entry.value, '\n');
    }
    return hash;
}

std::string HashText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace app
