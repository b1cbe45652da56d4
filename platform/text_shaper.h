#pragma once
// Persian arrives from outside in logical order (as typed, as an advert network sends it),
// while the screen draws glyphs left to right exactly as stored. The shaper turns the
// first into the second: letters take their joined presentation forms and each line is
// laid out in visual order, right-to-left runs reversed, Latin names and digits kept
// reading left to right inside them.
#include <string>
#include <string_view>

class TextShaper {
public:
    // UTF-8 in, UTF-8 out. A line whose first strong letter is Latin keeps a left-to-right
    // base; any other line (Persian, or digits and signs only) reads right to left. Line
    // breaks stay where they are. Bytes that are not UTF-8 come out as U+FFFD.
    static std::string Shape(std::string_view logical);
};
