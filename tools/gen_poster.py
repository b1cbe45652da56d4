#!/usr/bin/env python3
"""Writes content/poster.jpg, the picture the invitation shares: a car on a road at dusk.

    python3 tools/gen_poster.py [CONTENT_DIR]

Drawn here pixel by pixel and written as JPEG by Debian's libstb (libstb-dev), so the
packaged file has a source. Edit this file, not its output.
"""
import ctypes
import math
import os
import sys

from scene_json import content_folder, note_written, write_manifest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
W, H = 720, 720


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def pixel(x, y):
    horizon = 430
    if y < horizon:
        colour = mix((32, 24, 64), (240, 128, 64), y / horizon)
        # The sun, low over the road.
        if math.hypot(x - 360, y - 380) < 90:
            colour = mix(colour, (255, 214, 110), 0.85)
    else:
        colour = mix((52, 56, 64), (24, 26, 30), (y - horizon) / (H - horizon))
        # Lane marks narrowing toward the horizon.
        depth = (y - horizon) / (H - horizon)
        if abs(x - 360) < 4 + 14 * depth and int((y - horizon) / 18) % 2 == 0:
            colour = (236, 236, 220)
    # The car: body, cabin and two wheels.
    if 170 <= x <= 550 and 470 <= y <= 540:
        colour = (200, 40, 48)
    elif 250 <= x <= 460 and 420 <= y < 470 and abs(x - 355) < 105 - (470 - y) * 0.8:
        colour = (150, 190, 220) if 270 <= x <= 440 and y > 430 else (200, 40, 48)
    for cx in (250, 470):
        r = math.hypot(x - cx, y - 545)
        if r < 36:
            colour = (20, 20, 20) if r > 16 else (180, 180, 190)
    return colour


def main():
    content = content_folder(ROOT)
    out = os.path.join(content, "poster.jpg")
    stb = ctypes.CDLL("libstb.so.0")
    data = bytearray()
    for y in range(H):
        for x in range(W):
            data.extend(pixel(x, y))
    buffer = (ctypes.c_ubyte * len(data)).from_buffer(data)
    if not stb.stbi_write_jpg(out.encode(), W, H, 3, buffer, 90):
        print("cannot write " + out, file=sys.stderr)
        return 1
    note_written(out)
    write_manifest(content, "tools/gen_poster.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
