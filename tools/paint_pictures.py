"""Pictures of the shop's textured paints (carbon, camouflage, flames, stripes), drawn as
content: 256 x 256 PNG files under content/textures/paints/ that the BodyCarbon,
BodyCamouflage, BodyFlames and BodyStripes textures name.

The car bodies take their uvs from the plane each face looks along most, 1.6 m of body a
picture, and the textures repeat: so every picture tiles seamlessly both ways (its
patterns are built from whole periods across the square). A paint's material is white,
so the picture's colours are the paint's.

Called by tools/gen_garage_scene.py: add_assets(assets) gives the textures their files,
write_pictures(content) writes them.
"""
import math
import os

from icons import write_png
from scene_json import add_entries

SIZE = 256
FOLDER = "textures/paints"


def _mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def _smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def _wave(u, v, terms):
    """A sum of cosines with whole periods across the square: tiles both ways."""
    return sum(a * math.cos(2 * math.pi * (fu * u + fv * v) + phase) for a, fu, fv, phase in terms) / sum(t[0] for t in terms)


def carbon(u, v):
    # A 2 x 2 twill of dark threads, 16 cells a side: each cell's weave runs across or
    # along, and its threads catch the light towards their middle.
    cells = 16
    cu, cv = u * cells, v * cells
    i, j = int(cu), int(cv)
    fu, fv = cu - i, cv - j
    across = ((i + j) // 2) % 2 == 0
    t = fv if across else fu
    sheen = math.sin(math.pi * t) ** 2
    edge = min(fu, 1 - fu, fv, 1 - fv)
    gap = _smooth(0.0, 0.08, edge)
    base = (24, 25, 28) if across else (34, 35, 39)
    return _mix((10, 10, 12), _mix(base, (78, 80, 88), 0.55 * sheen), gap)


CAMO = [(0.35, (74, 83, 52)), (0.05, (110, 104, 72)), (-0.25, (60, 48, 34)), (-2.0, (38, 44, 30))]
CAMO_TERMS = [(1.0, 2, 1, 0.3), (0.8, -1, 3, 1.7), (0.6, 3, -2, 4.1), (0.45, 4, 5, 2.2), (0.3, -5, 4, 0.9),
              (0.2, 7, -6, 5.3)]


def camouflage(u, v):
    # Blotches: the level of a tiling wave picks one of four tones, lightest on top.
    level = _wave(u, v, CAMO_TERMS)
    for threshold, colour in CAMO:
        if level > threshold:
            return colour
    return CAMO[-1][1]


def flames(u, v):
    # Tongues of fire licking up from the foot of the picture over deep red paint; v runs
    # up the body's side. Whole waves across keep the tongues seamless at the edges.
    y = 1.0 - v
    tongue = 0.42 + 0.16 * _wave(u, 0, [(1.0, 3, 0, 0.0), (0.5, 7, 0, 1.3), (0.3, 11, 0, 2.6)])
    flicker = 0.03 * math.sin(2 * math.pi * (5 * u + 2 * y))
    height = tongue + flicker
    paint = (96, 10, 14)
    if y > height:
        return paint
    heat = (height - y) / max(height, 1e-3)  # 0 at the tip, 1 at the foot
    colour = _mix((230, 60, 20), (255, 200, 40), _smooth(0.15, 0.7, heat))
    colour = _mix(colour, (255, 244, 190), _smooth(0.75, 1.0, heat))
    # A dark outline round each tongue, as a painted livery has.
    return _mix((40, 6, 8), colour, _smooth(0.0, 0.02, height - y))


def stripes(u, v):
    # Two broad racing stripes with thin pinstripes beside them, on white: on the bonnet
    # and roof (u across the car) they run nose to tail along its middle.
    x = abs(((u + 0.5) % 1.0) - 0.5)  # 0 on the middle line, repeating each picture
    colour = (240, 242, 245)
    if 0.03 < x < 0.13:
        colour = (22, 64, 150)
    elif 0.15 < x < 0.17:
        colour = (200, 30, 36)
    return colour


PICTURES = {"BodyCarbon": carbon, "BodyCamouflage": camouflage, "BodyFlames": flames, "BodyStripes": stripes}


def _path(name):
    return "%s/%s.png" % (FOLDER, name[4:].lower())


def render(shade, size=SIZE):
    """Opaque RGBA rows, each pixel the mean of four samples inside it."""
    offsets = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            total = [0.0, 0.0, 0.0]
            for ox, oy in offsets:
                c = shade((i + ox) / size, (j + oy) / size)
                for k in range(3):
                    total[k] += c[k]
            row += bytes([round(t / 4) for t in total] + [255])
        rows.append(bytes(row))
    return rows


def add_assets(assets):
    return add_entries(assets, "textures", {name: {"path": _path(name), "width": SIZE, "height": SIZE} for name in PICTURES})


def write_pictures(content):
    for name, shade in PICTURES.items():
        write_png(os.path.join(content, _path(name)), render(shade), SIZE, SIZE)
