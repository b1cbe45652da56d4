// FriBidi does the work: paragraph levels, Arabic joining, presentation forms, then the
// reorder of each line. The output keeps what FriBidi leaves behind for lam-alef (U+FEFF)
// and ZWNJ (U+200C); the renderer skips those default-ignorable characters.
#include "platform/text_shaper.h"

#include <fribidi.h>

#include "platform/engine/log.h"

#include <vector>

namespace {
// Decodes UTF-8. A byte that starts no valid sequence becomes one U+FFFD and decoding resumes at
// the very next byte, so a text cut off after E2 82 ends in two of them.
std::vector<FriBidiChar> ToCodepoints(std::string_view text) {
    std::vector<FriBidiChar> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // can't start a character.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        FriBidiChar cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = extra >= 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        constexpr FriBidiChar kLeast[] = {0, 0x80, 0x800, 0x10000};
        // Testing valid first keeps -1 from indexing kLeast. C0 80 decodes to 0, below the 0x80
        // that a two-byte form must reach, so it is refused.
        if (valid && (cp < kLeast[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) valid = false;
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The reverse of ToCodepoints for valid characters: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, FriBidiChar cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Takes its own copy of the line because shaping and reordering rewrite it in place. Reordering
// comes last, since joining looks at neighbours in logical order.
void ShapeLine(std::vector<FriBidiChar> line, std::string& out) {
    if (line.empty()) return;
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());
    fribidi_get_bidi_types(line.data(), length, types.data());
    fribidi_get_bracket_types(line.data(), length, types.data(), brackets.data());
    // Weak right-to-left: the first strong character decides the direction, and a line with none,
    // such as "12:30", runs right to left. The next call writes the resolved direction back.
    FriBidiParType base = FRIBIDI_PAR_WRTL;
    // Zero means failure; the line then goes out unshaped, in logical order.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0) {
        for (const FriBidiChar cp : line) AppendUtf8(out, cp);
        return;
    }
    fribidi_get_joining_types(line.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), length, joining.data(), line.data());
    // On failure the line keeps its joined forms in logical order: still readable glyphs.
    if (fribidi_reorder_line(flags, types.data(), length, 0, base, levels.data(), line.data(), nullptr) == 0) {
        Debug::LogWarning("the text shaper could not lay out a line in display order");
    }
    for (const FriBidiChar cp : line) AppendUtf8(out, cp);
}
}  // namespace

std::string TextShaper::Shape(std::string_view logical) {
    const std::vector<FriBidiChar> all = ToCodepoints(logical);
    std::string out;
    // Arabic letters take two bytes in UTF-8 and their presentation forms three, hence the extra
    // half.
    out.reserve(logical.size() + logical.size() / 2);
    size_t start = 0;
    // The turn at i == size flushes the last line without writing a break. "ab\ncd" is shaped as
    // [0, 2) and [3, 5); the empty line inside "\r\n" adds nothing.
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != '\n' && all[i] != '\r') continue;
        ShapeLine(std::vector<FriBidiChar>(all.begin() + start, all.begin() + i), out);
        if (i < all.size()) AppendUtf8(out, all[i]);
        start = i + 1;
    }
    return out;
}
