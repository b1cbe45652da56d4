// The screen draws a text's glyphs left to right as stored, so what the shaper returns is
// exactly what the player reads. Expected forms are written out as the game stores them.
#include "platform/text_shaper.h"

#include <gtest/gtest.h>

namespace {
struct Case {
    const char* what;
    const char* logical;
    const char* shown;
};

const Case kCases[] = {
    // The garage's own stored message: shaping its logical text must give the same bytes.
    {"sentence with a closing sign", "سکه کافی ندارید!", "!ﺪﯾﺭﺍﺪﻧ ﯽﻓﺎﮐ ﻪﮑﺳ"},
    {"initial, medial and final forms", "تعمیر", "ﺮﯿﻤﻌﺗ"},
    {"keheh and final heh", "سکه", "ﻪﮑﺳ"},
    // Lam-alef becomes one ligature and leaves a zero-width no-break space behind.
    {"lam-alef ligature", "بالا", "ﻻ\uFEFFﺎﺑ"},
    // ZWNJ breaks the join and stays in place.
    {"zero-width non-joiner", "می\u200Cخواهید", "ﺪﯿﻫﺍﻮﺧ\u200Cﯽﻣ"},
    // A Latin name and its digits keep reading left to right inside a Persian line.
    {"Latin name in a Persian line", "شهر Torvel 2", "Torvel 2 ﺮﻬﺷ"},
    {"number after a colon", "سکه: 500", "500 :ﻪﮑﺳ"},
    {"mirrored brackets", "(سکه)", "(ﻪﮑﺳ)"},
    {"Persian digits", "سطح ۱۲", "۱۲ ﺢﻄﺳ"},
    // Each line is laid out on its own; the break does not move.
    {"two lines", "خرید\nماشین", "ﺪﯾﺮﺧ\nﻦﯿﺷﺎﻣ"},
    {"Latin only stays as typed", "Torvel 2!", "Torvel 2!"},
    {"empty", "", ""},
    {"empty lines kept", "\n\nسکه", "\n\nﻪﮑﺳ"},
    // Bytes that are not UTF-8 must not reach the renderer as garbage or crash it.
    {"stray continuation byte", "a\x80" "b", "a\uFFFDb"},
    {"cut-short sequence at the end", "سکه\xD8", "\uFFFDﻪﮑﺳ"},
    {"overlong slash", "\xC0\xAF", "\uFFFD\uFFFD"},
};

TEST(TextShaper, LogicalTextComesOutInTheStoredDisplayForm) {
    for (const Case& c : kCases) {
        EXPECT_EQ(TextShaper::Shape(c.logical), c.shown) << c.what;
    }
}
}  // namespace
