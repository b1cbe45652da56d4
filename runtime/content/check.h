#pragma once
// What `torvel check` does: build every scene of the build list and every prefab, and
// report every content error, then run the coverage checks the game folders register.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/library.h"

namespace runtime {

// A scene that built, handed to each coverage check.
struct CheckedScene {
    const ContentLibrary& content;
    const Scene& scene;
    const std::string& file;  // as messages name it
    const std::vector<std::shared_ptr<GameObject>>& roots;
};

// Appends one message per gap ("content/scenes/garage.json: Menumanager.CarsPrice has 31
// entries for 32 cars"). A check that throws is reported as failed.
using ListCoverageCheck = std::function<void(const CheckedScene& scene, std::vector<std::string>& errors)>;

// What a check reads: the build list's scenes, or also the prefabs no scene places (the
// game makes those as it plays, so nothing else would read them). A prefab comes to the
// check as one root in a scene of its own name with build index -1.
enum class CheckReads { Scenes, ScenesAndRunTimePrefabs };

// Checks that a per-car or per-item list covers every car or item. Game folders add theirs
// from their registration function, beside their components.
class ContentChecks {
public:
    static ContentChecks& Instance();

    void AddListCoverage(std::string name, ListCoverageCheck check, CheckReads reads = CheckReads::Scenes);
    struct Named {
        std::string name;
        ListCoverageCheck check;
        CheckReads reads = CheckReads::Scenes;
    };
    const std::vector<Named>& listCoverage() const { return listCoverage_; }

private:
    std::vector<Named> listCoverage_;
};

// Adds to ContentChecks::Instance().
void RegisterListCoverageCheck(std::string name, ListCoverageCheck check, CheckReads reads = CheckReads::Scenes);

// Every error in the content, each "<file>: <json path>: <message>"; empty when it is sound.
// Uses the component types registered so far.
std::vector<std::string> CheckContent(const ContentLibrary& content, const ContentChecks& checks = ContentChecks::Instance());

}  // namespace runtime
