#pragma once
// The phone's local date and time. In scripted sessions it is a clock of the session
// (set with the script's `clock` command, then running with real frame time), so that
// runs repeat; in the desktop game it is the computer's local time.
#include <string>

struct LocalDateTime {
    int year = 2026;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;

    static LocalDateTime Now();
    // Custom format with the fields yyyy, MM, dd, HH, mm, ss; other characters are kept.
    std::string ToString(const std::string& format) const;
};
