#pragma once
// The pseudo-object `Android` of target expressions: what the game asked of the phone.
//   Android.intents.length, Android.broadcasts.length
//   Android.intents[i].action .data .package .type .text .stream
//   Android.broadcasts[i].action .data
// A chooser reads as the intent it wraps; `.text` and `.stream` are its EXTRA_TEXT and
// EXTRA_STREAM. Read-only.
#include <functional>
#include <string>

#include "app/script/value_text.h"

namespace app::script {

// `rest` is the expression after "Android". Throws ScriptError for a shape it does not know;
// the reading throws for an index past the end.
std::function<Reading()> AndroidReading(const std::string& rest);

}  // namespace app::script
