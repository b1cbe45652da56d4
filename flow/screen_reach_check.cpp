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

bool HasLatinLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

std::string PathOf(const GameObject& object) {
    std::string path;
    for (auto at = object.self(); at; at = at->parent()) path = "/" + at->name + path;
    return path;
}

template <class T>
std::vector<Ref<T>> AllOf(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::vector<Ref<T>> found;
    for (const auto& root : roots) {
        for (auto& component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
}

void CheckLabel(const GameObject& object, const std::string& text, std::vector<std::string>& found) {
    if (IsAllowedInLatin(text)) return;
    found.push_back(PathOf(object) + ": the label \"" + text + "\" is in Latin letters; the player reads Persian");
}

std::optional<long long> IntArgument(const PersistentCall& call) {
    if (const auto* value = std::get_if<long long>(&call.argument)) return *value;
    return std::nullopt;
}

// The scene a call loads, when it is a scene change.
std::optional<int> Loads(const PersistentCall& call, const std::vector<std::string>& sceneNames) {
    if (!call.target) return std::nullopt;
    const ComponentType* type = ComponentRegistry::Instance().TypeOfInstance(*call.target);
    if (type == nullptr) return std::nullopt;
    const std::string& kind = type->name;
    if ((kind == "Loading" && call.method == "LoadScreen") || (kind == "InGameManager" && call.method == "LoadScene")) {
        if (auto index = IntArgument(call)) return static_cast<int>(*index);
    }
    if (kind == "Load_level" && call.method == "LoadLevel") {
        if (const auto* name = std::get_if<std::string>(&call.argument)) {
            const auto at = std::find(sceneNames.begin(), sceneNames.end(), *name);
            if (at != sceneNames.end()) return static_cast<int>(at - sceneNames.begin());
        }
    }
    if (kind == "Menumanager" && call.method == "LoadScene_City") {
        const auto city = IntArgument(call);
        if (city && *city >= 0 && *city < static_cast<long long>(std::size(kCityScenes))) return kCityScenes[*city];
    }
    return std::nullopt;
}
}  // namespace

bool IsAllowedInLatin(const std::string& label) {
    std::string rest = label;
    for (const std::string name : kNames) {
        for (auto at = rest.find(name); at != std::string::npos; at = rest.find(name)) rest.erase(at, name.size());
    }
    if (!HasLatinLetter(rest)) return true;
    return rest.size() > 1 && rest[0] == 'x' &&
           std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> LatinLabels(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::vector<std::string> found;
    for (const auto& label : AllOf<Text>(roots)) CheckLabel(label->gameObject(), label->text, found);
    for (const auto& label : AllOf<TextMesh>(roots)) CheckLabel(label->gameObject(), label->text, found);
    return found;
}

std::set<int> SceneExits(const std::vector<std::shared_ptr<GameObject>>& roots, const std::vector<std::string>& sceneNames) {
    std::set<int> exits;
    for (const auto& button : AllOf<Button>(roots)) {
        for (const auto& call : button->onClick.calls) {
            if (auto index = Loads(call, sceneNames)) exits.insert(*index);
        }
    }
    return exits;
}

bool IsGarage(const std::vector<std::shared_ptr<GameObject>>& roots) { return !AllOf<Menumanager>(roots).empty(); }

std::vector<int> ScenesWithoutAWayIn(int garage, const std::map<int, std::set<int>>& exits, int sceneCount) {
    std::set<int> reached{garage};
    std::deque<int> next{garage};
    while (!next.empty()) {
        const int scene = next.front();
        next.pop_front();
        const auto found = exits.find(scene);
        if (found == exits.end()) continue;
        for (const int to : found->second) {
            if (reached.insert(to).second) next.push_back(to);
        }
    }
    std::vector<int> unreached;
    for (int scene = 0; scene < sceneCount; ++scene) {
        if (scene != kFirstScene && reached.count(scene) == 0) unreached.push_back(scene);
    }
    return unreached;
}

}  // namespace screen_reach
