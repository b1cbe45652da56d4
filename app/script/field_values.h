#pragma once
// Typed locations in the game's memory as scripts read and write them: plain values go
// through the engine's one value codec (runtime/core/field_codec.h), so a script reads
// whatever a scene can set; references are named by target expressions.
#include <string>

#include "app/script/value_text.h"
#include "platform/engine/reflect.h"

namespace app::script {

// "an integer", "a vector x,y", ...: what a field takes, for error messages.
std::string DescribeKind(const TypeDesc& type);
Reading ReadLocation(const TypeDesc& type, const void* p, const std::string& expression);
// `text` is a literal as written in the script; `quoted` strings never parse as numbers.
void WriteLocation(const TypeDesc& type, void* p, const std::string& text, bool quoted, const std::string& expression);

}  // namespace app::script
