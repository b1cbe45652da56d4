/*
 * Writes a date and time by a pattern, scanning left to right: known fields become zero-padded
 * numbers, other characters are copied. For 5 March 2024, "dd/MM/yyyy" gives "05/03/2024".
 */
#include <cstdio>

#include "platform/engine/local_time.h"

std::string LocalDateTime::ToString(const std::string& format) const {
    std::string out;
    auto put = [&out](int value, int width) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%0*d", width, value);
        out += digits;
    };
    for (size_t i = 0; i < format.size();) {
        const std::string_view rest = std::string_view(format).substr(i);
        // Case matters: MM is the month, mm the minute. A single "d" is no field and is copied.
        if (rest.starts_with("yyyy")) put(year, 4), i += 4;
        else if (rest.starts_with("MM")) put(month, 2), i += 2;
        else if (rest.starts_with("dd")) put(day, 2), i += 2;
        else if (rest.starts_with("HH")) put(hour, 2), i += 2;
        else if (rest.starts_with("mm")) put(minute, 2), i += 2;
        else if (rest.starts_with("ss")) put(second, 2), i += 2;
        else out += format[i++];
    }
    return out;
}
