#include "app/replay/state_snapshot.h"

#include <array>
#include <bit>
#include <cstdio>
#include <map>
#include <string_view>

#include "app/script/field_path.h"
#include "app/script/value_text.h"
#include "app/session.h"
#include "platform/engine/registry.h"

namespace app {

namespace {

// FNV-1a, 64 bits. Each entry is hashed on its own (name, then value) and the entry
// hashes are folded in order, so a name's prefix can be hashed once for all its fields.
constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

std::uint64_t Mix(std::uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * kPrime;
    return hash;
}

template <class T>
std::uint64_t MixBits(std::uint64_t hash, T value) {
    const auto bits = std::bit_cast<std::array<char, sizeof(T)>>(value);
    return Mix(hash, std::string_view(bits.data(), bits.size()));
}

// An entry's name: its hash so far, and its text when the entries are written down.
struct Name {
    std::uint64_t hash = kOffset;
    std::string text;
};

// A value as the hash sees it: its kind and its exact bits (floats bit for bit), or the
// text of a reference or a string.
std::uint64_t MixReading(std::uint64_t hash, const script::Reading& reading) {
    hash = MixBits(hash, static_cast<int>(reading.kind));
    if (reading.null) return Mix(hash, "null");
    return std::visit(
        [hash](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::monostate>) return hash;
            else if constexpr (std::is_same_v<V, std::string>) return Mix(hash, value);
            else if constexpr (std::is_same_v<V, Vector2>) return MixBits(MixBits(hash, value.x), value.y);
            else if constexpr (std::is_same_v<V, Vector3>) return MixBits(MixBits(MixBits(hash, value.x), value.y), value.z);
            else if constexpr (std::is_same_v<V, Quaternion>)
                return MixBits(MixBits(MixBits(MixBits(hash, value.x), value.y), value.z), value.w);
            else if constexpr (std::is_same_v<V, Color>)
                return MixBits(MixBits(MixBits(MixBits(hash, value.r), value.g), value.b), value.a);
            else return MixBits(hash, value);
        },
        reading.value);
}

class Walker {
public:
    explicit Walker(StateSnapshot* out) : out_(out) {}

    std::uint64_t hash() const { return hash_; }

    Name Root(std::string_view text) const {
        Name name;
        name.hash = Mix(kOffset, text);
        if (out_) name.text = text;
        return name;
    }
    Name Child(const Name& parent, std::string_view separator, std::string_view part) const {
        Name name;
        name.hash = Mix(Mix(parent.hash, separator), part);
        if (out_) name.text.append(parent.text).append(separator).append(part);
        return name;
    }

    void Add(const Name& name, std::string_view value) {
        Fold(Mix(Mix(name.hash, std::string_view("\0", 1)), value));
        if (out_) out_->push_back({name.text, std::string(value)});
    }
    void Add(std::string_view name, std::string_view value) { Add(Root(name), value); }

    void Object(GameObject& object) {
        std::string path = script::ObjectPath(object);
        // Names repeat (traffic cars); the nth of a path is told apart, in scene order.
        if (const int seen = ++paths_[path]; seen > 1) path.append("~").append(std::to_string(seen));
        const Name name = Root(path);
        Add(name, std::string(object.activeSelf() ? "active" : "inactive") + " tag=" + object.tag +
                      " layer=" + std::to_string(object.layer));
        std::map<std::string, int> types;
        for (const auto& component : object.components()) {
            if (component->destroyed()) continue;
            const ComponentType* type = ComponentRegistry::Instance().TypeOfInstance(*component);
            std::string typeName = type ? type->name : "?";
            if (const int seen = ++types[typeName]; seen > 1) typeName.append("~").append(std::to_string(seen));
            const Name at = Child(name, "#", typeName);
            Add(at, component->isEnabled() ? "enabled" : "disabled");
            if (type) Fields(type->fields, component.get(), at);
        }
    }

private:
    void Fold(std::uint64_t entry) { hash_ = (hash_ ^ entry) * kPrime; }

    void Fields(const TypeDesc& type, void* owner, const Name& prefix) {
        for (const auto& field : type.fields) {
            const Name name = Child(prefix, ".", field.name);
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
                // A getter through a missing reference fails the same way on every run. Its
                // message names the entry, which the hash alone does not spell out.
                Fold(Mix(Mix(name.hash, std::string_view("\0", 1)), "error"));
                if (out_) out_->push_back({name.text, std::string("error: ") + error.what()});
            }
        }
    }

    void Value(const TypeDesc& type, void* address, const Name& name) {
        if (type.kind == ValueKind::List) {
            const size_t size = type.size(address);
            Add(Child(name, ".", "length"), std::to_string(size));
            for (size_t i = 0; i < size; ++i) {
                void* element = type.at(address, i);
                if (element != nullptr) Value(*type.element, element, Child(name, "[", std::to_string(i) + "]"));
            }
        } else if (type.kind == ValueKind::Struct) {
            Fields(type, address, name);
        } else {
            const auto reading = script::ReadField(type, address, name.text);
            Fold(MixReading(Mix(name.hash, std::string_view("\0", 1)), reading));
            if (out_) out_->push_back({name.text, script::FormatReading(reading)});
        }
    }

    StateSnapshot* out_;
    std::uint64_t hash_ = kOffset;
    std::map<std::string, int> paths_;
};

std::string PrefText(const runtime::PrefValue& value) {
    if (auto* integer = std::get_if<int>(&value)) return "int " + std::to_string(*integer);
    if (auto* real = std::get_if<float>(&value)) return "float " + script::FormatFloat(*real);
    return "string " + std::get<std::string>(value);
}

std::uint64_t Walk(Session& session, StateSnapshot* out) {
    Walker walker(out);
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
    return walker.hash();
}

}  // namespace

StateSnapshot TakeSnapshot(Session& session, std::uint64_t* hash) {
    StateSnapshot snapshot;
    const std::uint64_t folded = Walk(session, &snapshot);
    if (hash) *hash = folded;
    return snapshot;
}

std::uint64_t StateHash(Session& session) { return Walk(session, nullptr); }

std::string HashText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace app
