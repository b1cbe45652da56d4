#pragma once
// Questions about a captured picture.
#include <cstdlib>

#include "runtime/desktop/image.h"

namespace desktop_test {

struct Area {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin top-left (image rows)
};

// Pixels where two pictures of one size differ by more than `tolerance` in any channel.
inline int CountDiffering(const runtime::desktop::RgbaImage& a, const runtime::desktop::RgbaImage& b, int tolerance) {
    int count = 0;
    for (size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Pixels within `tolerance` (0..255 per channel) of the colour.
inline int CountColour(const runtime::desktop::RgbaImage& image, int r, int g, int b, int tolerance, Area area = {}) {
    if (area.width == 0) area = {0, 0, image.width, image.height};
    int count = 0;
    for (int y = area.y; y < area.y + area.height && y < image.height; ++y) {
        for (int x = area.x; x < area.x + area.width && x < image.width; ++x) {
            const auto* p = image.at(x, y);
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance) ++count;
        }
    }
    return count;
}

// Pixels of the area that differ from the given background colour by more than `tolerance`.
inline int CountNot(const runtime::desktop::RgbaImage& image, int r, int g, int b, int tolerance, Area area) {
    const int all = area.width * area.height;
    return all - CountColour(image, r, g, b, tolerance, area);
}

// A hue test for lit surfaces, whose brightness varies: the channel dominates the others.
inline int CountDominant(const runtime::desktop::RgbaImage& image, int channel, int margin, Area area = {}) {
    if (area.width == 0) area = {0, 0, image.width, image.height};
    int count = 0;
    for (int y = area.y; y < area.y + area.height && y < image.height; ++y) {
        for (int x = area.x; x < area.x + area.width && x < image.width; ++x) {
            const auto* p = image.at(x, y);
            const int main = p[channel], a = p[(channel + 1) % 3], b = p[(channel + 2) % 3];
            if (main - a > margin && main - b > margin) ++count;
        }
    }
    return count;
}

// Pixels of the colour's hue at any brightness (a lit or shaded face of a painted
// surface is its colour times a grey factor): channel proportions within `tolerance`.
inline int CountShadeOf(const runtime::desktop::RgbaImage& image, int r, int g, int b, float tolerance, Area area) {
    const float sum = static_cast<float>(r + g + b);
    int count = 0;
    for (int y = area.y; y < area.y + area.height && y < image.height; ++y) {
        for (int x = area.x; x < area.x + area.width && x < image.width; ++x) {
            const auto* p = image.at(x, y);
            const float s = static_cast<float>(p[0] + p[1] + p[2]);
            if (s < 60.0f) continue;  // too dark to tell a hue
            if (std::abs(p[0] / s - r / sum) <= tolerance && std::abs(p[1] / s - g / sum) <= tolerance &&
                std::abs(p[2] / s - b / sum) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace desktop_test
