/*
 * Colour values passed and returned by copy, so each operator builds a new Color and leaves its
 * operands alone. Alpha goes through the same arithmetic as red, green and blue, so sums and
 * scaling change opacity too. Lerp limits its blend factor, then hands over to LerpUnclamped.
 */
#pragma once
// Linear RGBA, each channel nominally 0..1 (not clamped: arithmetic may leave it).
// A default-constructed Color is all zeros, i.e. clear, like the other value types;
// the three-channel constructor is opaque.
#include "platform/engine/math/mathf.h"

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // A t outside 0..1 extrapolates: a channel going from 0.25 to 0.75 with t = 2 gives 1.25.
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
};

inline Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
// Two opaque colours differ by alpha 0.
inline Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Channel by channel (tinting).
inline Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Halving white gives alpha 0.5 as well; multiply by an opaque grey to darken without fading.
inline Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
inline Color operator*(float s, Color x) { return x * s; }
// s must not be zero, or channels become infinite or NaN.
inline Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
// Exact comparison, so rounding in earlier arithmetic can make near-identical colours unequal.
inline bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
