/*
 * Inspects loaded object trees without playing them and turns what it finds into messages or scene
 * numbers. The tree checks gather components through AllOf or GetComponentsInChildren and judge
 * them with small helpers such as KindOf and PathOf. The caller files each SceneExits result under
 * its scene number, and ScenesWithoutAWayIn then searches that map, so it has to run last.
 * Component kinds and methods are matched as exact text, so renaming one means changing the
 * literal here too.
 */
#include "flow/screen_reach_check.h"

#include <algorithm>
#include <deque>
#include <variant>

#include "flow/menumanager.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace screen_reach {

namespace {
// The scene the game opens with: the way into everything, not reached from anywhere.
constexpr int kFirstScene = 0;
// The cities Menumanager.LoadScene_City loads, by its argument.
constexpr int kCityScenes[] = {1, 3};
constexpr const char* kNames[] = {"Torvel 2", "TORVEL 2"};
constexpr const char* kDriveSetUps[] = {"InGameManager", "GameplayManager", "Torvel2GamePlaymanager"};
// DriveControls' controls, by the number its Hold and Release take.
constexpr const char* kDriveControls[] = {"the throttle", "the brake", "steering left", "steering right",
                                          "the handbrake"};

// Only ASCII letters count. The UTF-8 bytes of a Persian letter lie outside both ranges, so
// Persian text does not match.
bool HasLatinLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Climbs from the object to its root and puts each name in front of the path built so far.
std::string PathOf(const GameObject& object) {
    std::string path;
    for (auto at = object.self(); at; at = at->parent()) path = "/" + at->name + path;
    return path;
}

// Results follow the order of the roots; a root lying below another root would have its components
// listed twice. The true argument takes in inactive objects, so a closed panel is checked like an
// open one.
template <class T>
std::vector<Ref<T>> AllOf(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::vector<Ref<T>> found;
    for (const auto& root : roots) {
        for (auto& component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
}

void CheckLabel(const std::string& where, const std::string& text, std::vector<std::string>& found) {
    if (IsAllowedInLatin(text)) return;
    found.push_back(where + ": the label \"" + text + "\" is in Latin letters; the player reads Persian");
}

// Gives a value only when the stored argument is an integer. Text such as "1" is not converted,
// and callers treat it as no match.
std::optional<long long> IntArgument(const PersistentCall& call) {
    if (const auto* value = std::get_if<long long>(&call.argument)) return *value;
    return std::nullopt;
}

std::string KindOf(const Component& component) {
    const ComponentType* type = ComponentRegistry::Instance().TypeOfInstance(component);
    return type ? type->name : std::string();
}

// The controls (by number) whose pointer event calls DriveControls' `method` on this trigger.
std::set<long long> ControlsCalled(const EventTrigger& trigger, EventTriggerType event, const char* method) {
    std::set<long long> controls;
    for (const auto& entry : trigger.triggers) {
        if (entry.eventID != event) continue;
        for (const auto& call : entry.callback.calls) {
            if (!call.target || call.method != method || KindOf(*call.target) != "DriveControls") continue;
            if (auto control = IntArgument(call)) controls.insert(*control);
        }
    }
    return controls;
}

// The scene a call loads, when it is a scene change.
std::optional<int> Loads(const PersistentCall& call, const std::vector<std::string>& sceneNames) {
    if (!call.target) return std::nullopt;
    const std::string kind = KindOf(*call.target);
    // The index is not compared with the build list here; ScenesWithoutAWayIn lists only numbers
    // below sceneCount, so a stray one does not show up there.
    if ((kind == "Loading" && call.method == "LoadScreen") || (kind == "InGameManager" && call.method == "LoadScene")) {
        if (auto index = IntArgument(call)) return static_cast<int>(*index);
    }
    // A scene's position in the name list is its build index. An unlisted name falls through to
    // the end and counts as no scene change.
    if (kind == "Load_level" && call.method == "LoadLevel") {
        if (const auto* name = std::get_if<std::string>(&call.argument)) {
            const auto at = std::find(sceneNames.begin(), sceneNames.end(), *name);
            if (at != sceneNames.end()) return static_cast<int>(at - sceneNames.begin());
        }
    }
    if (kind == "Menumanager" && call.method == "LoadScene_City") {
        const auto city = IntArgument(call);
        // City 1 gives scene 3; city 2 is past the table's end and gives nothing.
        if (city && *city >= 0 && *city < static_cast<long long>(std::size(kCityScenes))) return kCityScenes[*city];
    }
    return std::nullopt;
}
}  // namespace

// "x12" passes and "x" alone does not. "TORVEL 2" is erased to nothing and passes for want of
// letters, but "TORVEL 2 x12" fails, because the space left in front means the rest no longer
// begins with x.
bool IsAllowedInLatin(const std::string& label) {
    std::string rest = label;
    for (const std::string name : kNames) {
        // The search restarts at the beginning after an erasure, so a name formed by the joined
        // sides goes too; it ends because the text keeps getting shorter.
        for (auto at = rest.find(name); at != std::string::npos; at = rest.find(name)) rest.erase(at, name.size());
    }
    if (!HasLatinLetter(rest)) return true;
    return rest.size() > 1 && rest[0] == 'x' &&
           std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> LatinLabels(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::vector<std::string> found;
    for (const auto& label : AllOf<Text>(roots)) CheckLabel(PathOf(label->gameObject()), label->text, found);
    for (const auto& label : AllOf<TextMesh>(roots)) CheckLabel(PathOf(label->gameObject()), label->text, found);
    // Words a component writes on a label only as the game plays (a shop menu's title when
    // the menu opens) are not on any label in the file: they are read where they are kept.
    for (const auto& component : AllOf<Component>(roots)) {
        const ComponentType* type = ComponentRegistry::Instance().TypeOfInstance(*component);
        if (type == nullptr) continue;
        for (const FieldDesc& field : type->fields.fields) {
            if (!field.shown || field.IsProperty()) continue;
            const std::string where = PathOf(component->gameObject()) + "#" + type->name + "." + field.name;
            // The address is untyped, so the field's kind must be checked before the cast, or the
            // memory would be read as the wrong type.
            void* value = field.address(static_cast<Component*>(component.get()));
            if (field.type->kind == ValueKind::String) {
                CheckLabel(where, *static_cast<const std::string*>(value), found);
            } else if (field.type->kind == ValueKind::List && field.type->element->kind == ValueKind::String) {
                for (size_t i = 0; i < field.type->size(value); ++i) {
                    CheckLabel(where + "[" + std::to_string(i) + "]", *static_cast<const std::string*>(field.type->at(value, i)),
                               found);
                }
            }
        }
    }
    return found;
}

// Only what a Button's onClick calls is read. Several buttons leading to one scene collapse into a
// single entry.
std::set<int> SceneExits(const std::vector<std::shared_ptr<GameObject>>& roots, const std::vector<std::string>& sceneNames) {
    std::set<int> exits;
    for (const auto& button : AllOf<Button>(roots)) {
        for (const auto& call : button->onClick.calls) {
            if (auto index = Loads(call, sceneNames)) exits.insert(*index);
        }
    }
    return exits;
}

std::vector<std::string> MissingDriveControls(const std::vector<std::shared_ptr<GameObject>>& roots) {
    bool driving = false;
    for (const auto& root : roots) {
        for (const auto& component : root->GetComponentsInChildren<Behaviour>(true)) {
            const std::string kind = KindOf(*component);
            driving = driving || std::find(std::begin(kDriveSetUps), std::end(kDriveSetUps), kind) != std::end(kDriveSetUps);
        }
    }
    if (!driving) return {};
    std::set<long long> held;
    for (const auto& trigger : AllOf<EventTrigger>(roots)) {
        // Both sets come from the same trigger: Hold(0) on one trigger and Release(0) on another
        // still leave the throttle missing.
        const auto down = ControlsCalled(*trigger, EventTriggerType::PointerDown, "Hold");
        const auto up = ControlsCalled(*trigger, EventTriggerType::PointerUp, "Release");
        for (const long long control : down) {
            if (up.count(control)) held.insert(control);
        }
    }
    std::vector<std::string> missing;
    // The position in kDriveControls is the control's number, so the table's order must match what
    // Hold and Release take: a missing 2 is reported as steering left.
    for (long long control = 0; control < static_cast<long long>(std::size(kDriveControls)); ++control) {
        if (held.count(control)) continue;
        missing.push_back(std::string("a driving layout without an on-screen control for ") + kDriveControls[control] +
                          " (an EventTrigger holding DriveControls.Hold(" + std::to_string(control) +
                          ") while the pointer is down, Release on its way up)");
    }
    return missing;
}

bool IsGarage(const std::vector<std::shared_ptr<GameObject>>& roots) { return !AllOf<Menumanager>(roots).empty(); }

// Breadth-first search from the garage. With garage 2, scene 2 leading to 1 and 3, scene 1 leading
// back to 2, and sceneCount 5, it reaches 1, 2 and 3 and returns only 4.
std::vector<int> ScenesWithoutAWayIn(int garage, const std::map<int, std::set<int>>& exits, int sceneCount) {
    std::set<int> reached{garage};
    std::deque<int> next{garage};
    while (!next.empty()) {
        const int scene = next.front();
        next.pop_front();
        const auto found = exits.find(scene);
        if (found == exits.end()) continue;
        for (const int to : found->second) {
            // insert tells whether the scene is new, so each is queued once and loops between
            // scenes still end.
            if (reached.insert(to).second) next.push_back(to);
        }
    }
    std::vector<int> unreached;
    for (int scene = 0; scene < sceneCount; ++scene) {
        // The first scene is excused from the list but is not a starting point: its exits count
        // only when the search arrives there.
        if (scene != kFirstScene && reached.count(scene) == 0) unreached.push_back(scene);
    }
    return unreached;
}

}  // namespace screen_reach
