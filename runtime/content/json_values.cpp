/*
 * Turns JSON values into vectors, quaternions and colours. The readers share one number check,
 * which fills a small local array and hands back how many numbers it took, with 0 meaning refused.
 * Hex colours are decoded digit by digit instead, and an euler object is unpacked first. No state
 * is kept between calls, and `error` is written on failure alone, so a caller can test either the
 * result or the text.
 */
#include "runtime/content/json_values.h"

#include <array>

#include "runtime/content/json_file.h"

namespace runtime::content {

namespace {
// Reads an array of `min`..`max` numbers into `out`; returns the count read or 0.
std::size_t ReadNumbers(const Json& value, std::size_t min, std::size_t max, float* out, std::string& error,
                        const char* shape) {
    // `out` must have room for `max` numbers, since the size is checked against `max` here and
    // nowhere below.
    if (!value.is_array() || value.size() < min || value.size() > max) {
        error = std::string("expected ") + shape + ", got " + (value.is_array() ? "an array of " + std::to_string(value.size()) : KindOf(value));
        return 0;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        // On a wrong element the numbers before it are already in `out`, so callers drop the array
        // when 0 comes back.
        if (!value[i].is_number()) {
            error = std::string("expected ") + shape + ", element " + std::to_string(i) + " is " + KindOf(value[i]);
            return 0;
        }
        out[i] = value[i].get<float>();
    }
    return value.size();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Vector2> ReadVector2(const Json& value, std::string& error) {
    float v[2];
    if (ReadNumbers(value, 2, 2, v, error, "[x, y]") == 0) return std::nullopt;
    return Vector2(v[0], v[1]);
}

std::optional<Vector3> ReadVector3(const Json& value, std::string& error) {
    float v[3];
    if (ReadNumbers(value, 3, 3, v, error, "[x, y, z]") == 0) return std::nullopt;
    return Vector3(v[0], v[1], v[2]);
}

std::optional<Quaternion> ReadQuaternion(const Json& value, std::string& error) {
    if (value.is_object()) {
        // Exactly one key is allowed, and it has to be "euler", so the const lookup below finds
        // it.
        if (value.size() != 1 || !value.contains("euler")) {
            error = "expected {\"euler\": [x, y, z]} or [x, y, z, w]";
            return std::nullopt;
        }
        auto euler = ReadVector3(value["euler"], error);
        if (!euler) return std::nullopt;
        return Quaternion::Euler(*euler);
    }
    float v[4];
    if (ReadNumbers(value, 4, 4, v, error, "[x, y, z, w] or {\"euler\": [x, y, z]}") == 0) return std::nullopt;
    return Quaternion(v[0], v[1], v[2], v[3]);
}

std::optional<Color> ReadColor(const Json& value, std::string& error) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Two digits make one channel: "#ff8000" gives 255, 128 and 0, so 1.0, about 0.502 and
            // 0.0. Alpha keeps its 1.0 unless a fourth pair is there.
            std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
            bool ok = true;
            for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
                const int high = HexDigit(text[i]);
                const int low = HexDigit(text[i + 1]);
                if (high < 0 || low < 0) ok = false;
                else channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
            }
            if (ok) return Color(channels[0], channels[1], channels[2], channels[3]);
        }
        error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"";
        return std::nullopt;
    }
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (ReadNumbers(value, 3, 4, v, error, "a colour [r, g, b, a], [r, g, b] or \"#rrggbb\"") == 0) return std::nullopt;
    return Color(v[0], v[1], v[2], v[3]);
}

}  // namespace runtime::content
