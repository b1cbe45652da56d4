/*
 * Picks the station of the stored level once, in Awake, and turns the arrow to it on each physics
 * step. A level chosen later is not followed until the object is created anew.
 */
#include "flow/look_at.h"

#include <string>

#include "flow/saved_record.h"

void LookAt::Awake() {
    levelId = Prefs::GetInt(saved_record::kLevel);
    // The range test comes first, so the list is not indexed with a bad level.
    if (levelId < 0 || levelId >= static_cast<int>(Station.size()) || !Station[static_cast<size_t>(levelId)]) {
        Debug::LogError("LookAt has no Station for level " + std::to_string(levelId) + " (" +
                        std::to_string(Station.size()) + " stations); the arrow keeps its target");
        return;
    }
    target = Station[static_cast<size_t>(levelId)]->transform().SelfAs<Transform>();
}

void LookAt::FixedUpdate() {
    if (target) transform().LookAt(*target);
}

void LookAt::Describe(TypeBuilder<LookAt>& t) {
    t.Field("target", &LookAt::target);
    t.Field("Station", &LookAt::Station);
    t.Field("levelId", &LookAt::levelId);
}
