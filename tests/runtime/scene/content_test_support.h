/*
 * Lets a test write scenes and prefabs as JSON text, open them through the content library and
 * examine the resulting objects. ContentTest registers the component types and owns a TempContent,
 * which starts out with an asset list and empty folders. A test writes its files first, then calls
 * Open, and passes the library to Build, which runs a scene through to its roots. Find then picks
 * objects from those roots by name, and ContentErrorOf turns a failed build into a message to
 * match.
 */
#pragma once
// Small content folders written per test, and a component with one field of every kind
// a scene can set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "runtime/content/library.h"
#include "runtime/core/engine.h"
#include "runtime/engine_components.h"
#include "support/temp_folder.h"

namespace content_test {

enum class Mode { Off = 0, Low = 1, High = 2 };

// A plain struct with its own Describe, so that a field can nest: its reference is reached through
// a path such as tuning/anchor.
struct Tuning {
    float grip = 0.0f;
    std::vector<int> gears;
    Ref<GameObject> anchor;
    static void Describe(TypeBuilder<Tuning>& t) {
        t.Field("grip", &Tuning::grip);
        t.Field("gears", &Tuning::gears);
        t.Field("anchor", &Tuning::anchor);
    }
};

// It has no fields, so it can serve as a component that is present but does not fit a Probe
// reference.
class Marker : public Component {};

class Probe : public Behaviour {
public:
    int count = 0;
    float speed = 0.0f;
    double ratio = 0.0;
    // A narrow integer: JSON can hold numbers such as 300 that do not fit in it.
    unsigned char small = 0;
    std::string label;
    bool flag = false;
    Mode mode = Mode::Off;
    Vector2 offset;
    Vector3 spot;
    Quaternion turn;
    Color tint;
    Value payload;
    Ref<GameObject> target;
    Ref<Probe> peer;
    Ref<Marker> marker;
    Ref<Transform> pivot;
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture2D> texture;
    std::vector<int> prices;
    std::vector<Ref<GameObject>> cars;
    // A vector<bool> hands out proxies and not bool references, so code that fills elements by
    // reference cannot treat it like the other lists.
    std::vector<bool> flags;
    Tuning tuning;
    Event<> onClick;
    int bought = -1;

    void Buy(int index) { bought = index; }
    void Awake() override { ++awakes; }
    // Shared by all Probes and never reset here, so a test must compare it with a value taken
    // beforehand.
    static inline int awakes = 0;

    // The strings are the keys a scene may use under "fields". A new member has to be added here
    // to be settable; bought and awakes are left out because tests only read them.
    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("count", &Probe::count).Field("speed", &Probe::speed).Field("ratio", &Probe::ratio);
        t.Field("small", &Probe::small).Field("label", &Probe::label).Field("flag", &Probe::flag);
        t.Field("mode", &Probe::mode).Field("offset", &Probe::offset).Field("spot", &Probe::spot);
        t.Field("turn", &Probe::turn).Field("tint", &Probe::tint).Field("payload", &Probe::payload);
        t.Field("target", &Probe::target).Field("peer", &Probe::peer).Field("marker", &Probe::marker);
        t.Field("pivot", &Probe::pivot).Field("material", &Probe::material).Field("texture", &Probe::texture);
        t.Field("prices", &Probe::prices).Field("cars", &Probe::cars).Field("flags", &Probe::flags);
        t.Field("tuning", &Probe::tuning).Field("onClick", &Probe::onClick);
        t.Op("Buy", &Probe::Buy);
    }
};

// The registry is a single shared instance and this runs before each test, so the same names are
// added repeatedly when several tests share a process.
inline void RegisterTestComponents() {
    auto& registry = ComponentRegistry::Instance();
    runtime::RegisterEngineComponents(registry);
    registry.Add<Probe>("Probe");
    registry.Add<Marker>("Marker");
}

// The material refers to the texture by its name, "Bricks". TempContent writes only this listing
// and creates no image file for it.
inline const char* kAssets = R"({
  "textures": {"Bricks": {"path": "textures/bricks.png", "width": 64, "height": 32}},
  "materials": {"Red": {"color": [1, 0, 0], "texture": "Bricks"}}
})";

// A content folder under the system temp folder, removed with the test.
class TempContent {
public:
    TempContent() : dir_(folder_ / "content") {
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "prefabs");
        Write("assets.json", kAssets);
    }

    // The temp folder's root is one level above dir_, so the "content" prefix is needed for the
    // file to land where Open looks.
    void Write(const std::string& relative, const std::string& text) const { folder_.Write(std::filesystem::path("content") / relative, text); }
    // Each scene goes to scenes/<name>.json, listed in build.json in this order.
    void Scenes(const std::vector<std::pair<std::string, std::string>>& scenes) const {
        std::string list;
        for (const auto& [name, text] : scenes) {
            Write("scenes/" + name + ".json", text);
            // A scene "s" becomes {"name": "s", "file": "scenes/s.json"}. Names are pasted in
            // unescaped, so they must not contain quotes or backslashes.
            list += (list.empty() ? "" : ", ") + std::string(R"({"name": ")") + name + R"(", "file": "scenes/)" + name + R"(.json"})";
        }
        Write("build.json", R"({"scenes": [)" + list + "]}");
    }
    // Forward slashes on every platform, as the expected error messages have them.
    std::string File(const std::string& relative) const { return (dir_ / relative).generic_string(); }
    std::unique_ptr<runtime::ContentLibrary> Open() const { return runtime::ContentLibrary::Open(dir_); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    // Must stay declared before dir_: members are initialized in declaration order, and dir_ is
    // made from this folder.
    testing_support::TempFolder folder_{"content"};
    std::filesystem::path dir_;
};

// The whole build at once, as LoadSceneNow does it.
inline std::vector<std::shared_ptr<GameObject>> Build(runtime::ContentLibrary& library, const std::string& scene) {
    // The result of Resolve is used unchecked, so the scene must be one listed in build.json.
    auto build = library.Begin(*library.Resolve(scene));
    while (!build->Done()) build->Step(1000);
    return build->Finish();
}

// An object by slash path of names from the roots: "Turntable/ShowCar/Body".
inline GameObject* Find(const std::vector<std::shared_ptr<GameObject>>& roots, const std::string& path) {
    // Without a slash, substr up to npos gives the whole path, so the root itself is the answer.
    // "Car/Body/Light" splits into the root "Car" and "Body/Light", which is left to the
    // Transform.
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->name != first) continue;
        if (slash == std::string::npos) return root.get();
        Transform* found = root->transform().Find(path.substr(slash + 1));
        // The first root with the right name decides: if the rest of the path is not under it,
        // later roots of the same name are not tried.
        return found ? &found->gameObject() : nullptr;
    }
    return nullptr;
}

// The message of the ContentError `fn` throws, or "" when it throws none.
template <class Fn>
std::string ContentErrorOf(Fn&& fn) {
    // Other kinds of exception are not caught and reach the test framework as failures.
    try {
        fn();
    } catch (const runtime::ContentError& error) {
        return error.what();
    }
    return "";
}

class ContentTest : public ::testing::Test {
protected:
    // A fixture that overrides this must call it first, or Probe and Marker may be unknown when
    // its content is opened.
    void SetUp() override { RegisterTestComponents(); }
    TempContent content_;
};

}  // namespace content_test
