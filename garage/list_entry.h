#pragma once
// Scene lists are indexed by saved or passed numbers. A hand-edited record or a shortened
// list must not read past the end: the miss is logged with the list's name and skipped.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"

namespace garage {

inline void LogMissingEntry(std::string_view list, std::string_view what, int index, size_t size) {
    Debug::LogError(std::string(list) + " has no entry for " + std::string(what) + " " + std::to_string(index) + " (" +
                    std::to_string(size) + " entries)");
}

// The entry, or nullptr with one log line: "SpoilerSystem.defult has no entry for car 40 (32 entries)".
template <class T>
const T* ListEntry(const std::vector<T>& list, int index, std::string_view listName, std::string_view what) {
    if (index >= 0 && static_cast<size_t>(index) < list.size()) return &list[static_cast<size_t>(index)];
    LogMissingEntry(listName, what, index, list.size());
    return nullptr;
}

}  // namespace garage
