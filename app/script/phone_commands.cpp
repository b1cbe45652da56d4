// The phone around a session: its local clock.
#include <chrono>
#include <cstdio>

#include "app/phone_services.h"
#include "app/script/commands.h"
#include "app/script/script_error.h"
#include "app/session.h"

namespace app::script {

namespace {

// "YYYY-MM-DD" "HH:MM:SS", checked as a real date and time.
LocalDateTime ParseClock(const std::vector<Token>& args) {
    LocalDateTime at;
    char tail = 0;
    // The final `%c` matches only if something follows the day, which makes the count 4 and fails
    // the test. The length closes the other gap: a one-digit month still fills three fields but
    // leaves 9 characters, not 10.
    const bool dateOk = std::sscanf(args[0].text.c_str(), "%4d-%2d-%2d%c", &at.year, &at.month, &at.day, &tail) == 3 &&
                        args[0].text.size() == 10;
    const bool timeOk = std::sscanf(args[1].text.c_str(), "%2d:%2d:%2d%c", &at.hour, &at.minute, &at.second, &tail) == 3 &&
                        args[1].text.size() == 8;
    // Knows month lengths and leap years, so 30 February is refused although each of its fields
    // looks plausible.
    const std::chrono::year_month_day day{std::chrono::year{at.year}, std::chrono::month{static_cast<unsigned>(at.month)},
                                          std::chrono::day{static_cast<unsigned>(at.day)}};
    if (!dateOk || !timeOk || !day.ok() || at.hour < 0 || at.hour > 23 || at.minute < 0 || at.minute > 59 || at.second < 0 ||
        at.second > 59) {
        throw ScriptError("clock takes a local date and time YYYY-MM-DD HH:MM:SS, not \"" + args[0].text + " " +
                          args[1].text + "\"");
    }
    return at;
}

// The parsed value is dropped; `ClockCommand` parses the same words again.
void CheckClock(const std::vector<Token>& args) { ParseClock(args); }

void ClockCommand(Context& context, const std::vector<Token>& args) {
    // The engine's current realtime is passed along with the date, tying the new local time to
    // this moment of the session.
    context.session.phone().phone().clock().Set(ParseClock(args), context.session.engine().clock().realtime);
}

const CommandSpec kCommands[] = {
    {"clock", 2, 2, "clock YYYY-MM-DD HH:MM:SS", ClockCommand, CheckClock},
};

}  // namespace

std::span<const CommandSpec> PhoneCommands() { return kCommands; }

}  // namespace app::script
