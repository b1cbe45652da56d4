"""Icons drawn as content: white shapes on a clear ground (the widget's colour tints them),
written as PNG files under content/textures/icons/, and placed on the buttons a phone game
shows as pictures: the tuning shop's eight menus and the driving controls.

Each icon is a few shapes given as signed distances (negative inside), sampled four times
a pixel for smooth edges. The button keeps its label text; the icon takes its upper part
and the label moves under it, smaller.

Called by tools/gen_garage_scene.py (add_to_garage) and tools/gen_city_scenes.py
(add_to_scene, every driving scene); add_assets gives the textures and sprites, and
write_icons(content) writes the files.
"""
import math
import os
import struct
import zlib

from scene_json import add_entries, note_written

SIZE = 96  # pixels of each picture

# ---- shapes: each takes a point (x, y in -1..1, y up) and gives its signed distance


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def box(cx, cy, hw, hh, angle=0.0, round_=0.0):
    c, s = math.cos(angle), math.sin(angle)

    def d(x, y):
        px, py = x - cx, y - cy
        px, py = c * px + s * py, -s * px + c * py
        qx, qy = abs(px) - hw + round_, abs(py) - hh + round_
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - round_
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - t * dx, py - t * dy) - width / 2
    return d


def polygon(points):
    """A convex polygon, corners anticlockwise."""
    def d(x, y):
        worst = -1e9
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            ex, ey = bx - ax, by - ay
            length = math.hypot(ex, ey)
            worst = max(worst, ((x - ax) * ey - (y - ay) * ex) / length)
        return worst
    return d


def rounded_polygon(points, round_):
    """A convex polygon, corners anticlockwise, grown by `round_` with round corners. Its
    distance is exact outside too, so the outline follows the corners instead of mitring."""
    inside = polygon(points)
    edges = list(zip(points, points[1:] + points[:1]))

    def d(x, y):
        depth = inside(x, y)
        if depth > 0:
            depth = min(segment(ax, ay, bx, by, 0.0)(x, y) for (ax, ay), (bx, by) in edges)
        return depth - round_
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, *holes):
    return lambda x, y: max([shape(x, y)] + [-h(x, y) for h in holes])


# ---- the icons


def _wheel(cx=0.0, cy=0.0, r=0.78, spokes=5):
    parts = [ring(cx, cy, r - 0.08, 0.16), circle(cx, cy, 0.16)]
    for k in range(spokes):
        a = 2 * math.pi * k / spokes + math.pi / 2
        parts.append(segment(cx, cy, cx + (r - 0.12) * math.cos(a), cy + (r - 0.12) * math.sin(a), 0.12))
    return union(*parts)


def _drop(cx, cy, r):
    # A round bottom with a point on top.
    return union(circle(cx, cy, r), polygon([(cx - r * 0.94, cy + r * 0.35), (cx + r * 0.94, cy + r * 0.35), (cx, cy + r * 2.1)]))


def _spring():
    zig = [(-0.45 if i % 2 else 0.45, -0.75 + 0.25 * i) for i in range(7)]
    parts = [segment(a[0], a[1], b[0], b[1], 0.12) for a, b in zip(zig, zig[1:])]
    parts += [box(0, 0.86, 0.6, 0.07), box(0, -0.86, 0.6, 0.07)]
    return union(*parts)


def _camber():
    return union(box(-0.45, 0.05, 0.16, 0.6, 0.25, 0.08), box(0.45, 0.05, 0.16, 0.6, -0.25, 0.08), box(0, -0.8, 0.85, 0.06))


def _spoiler():
    return union(box(0, 0.3, 0.85, 0.1, -0.08, 0.05), box(-0.5, -0.05, 0.07, 0.3), box(0.5, -0.05, 0.07, 0.3),
                 box(0, -0.45, 0.95, 0.12, 0, 0.06))


def _plate():
    # The board's frame with the number groups on it.
    return union(cut(box(0, 0, 0.9, 0.42, 0, 0.1), box(0, 0, 0.8, 0.32, 0, 0.06)), box(-0.3, 0, 0.24, 0.12),
                 box(0.3, 0, 0.24, 0.12), box(-0.68, 0, 0.04, 0.22))


def _texture():
    squares = [box(-0.45 + 0.45 * i, -0.45 + 0.45 * j, 0.2, 0.2) for i in range(3) for j in range(3) if (i + j) % 2 == 0]
    return union(ring(0, 0, 0.82, 0.1), *squares)


def _brush():
    # A roller: its drum, the frame and the handle.
    return union(box(0.0, 0.5, 0.7, 0.22, 0, 0.08), segment(0.72, 0.5, 0.82, 0.5, 0.1), segment(0.82, 0.5, 0.82, 0.0, 0.1),
                 segment(0.82, 0.0, 0.0, -0.15, 0.1), segment(0.0, -0.15, 0.0, -0.4, 0.12), box(0, -0.65, 0.12, 0.28, 0, 0.06))


def _rim_colour():
    return union(_wheel(-0.15, 0.0, 0.72, 5), _drop(0.62, -0.55, 0.22))


def _pause():
    return union(box(-0.3, 0, 0.14, 0.6, 0, 0.04), box(0.3, 0, 0.14, 0.6, 0, 0.04))


def _horn():
    # A trumpet's mouthpiece and bell, and the sound leaving it.
    return union(box(-0.5, 0, 0.25, 0.2, 0, 0.04), polygon([(-0.25, -0.2), (0.35, -0.65), (0.35, 0.65), (-0.25, 0.2)]),
                 segment(0.58, -0.3, 0.58, 0.3, 0.09), segment(0.8, -0.55, 0.8, 0.55, 0.09))


def _camera():
    return cut(union(box(0, -0.08, 0.8, 0.5, 0, 0.12), box(-0.25, 0.5, 0.25, 0.12, 0, 0.05)), ring(0, -0.08, 0.28, 0.1))


def _eye():
    # The outline of two crossing arcs, and the pupil.
    lens = lambda x, y: max(math.hypot(x, y + 0.75) - 1.0, math.hypot(x, y - 0.75) - 1.0)
    outline = lambda x, y: abs(lens(x, y) + 0.05) - 0.06
    return union(outline, circle(0, 0, 0.22))


def _top():
    # A car seen from above.
    return union(cut(box(0, 0, 0.42, 0.82, 0, 0.2), box(0, 0.18, 0.28, 0.2, 0, 0.06)), box(-0.48, 0.45, 0.08, 0.14),
                 box(0.48, 0.45, 0.08, 0.14), box(-0.48, -0.45, 0.08, 0.14), box(0.48, -0.45, 0.08, 0.14))


def _sun():
    rays = [segment(0.5 * math.cos(a), 0.5 * math.sin(a), 0.82 * math.cos(a), 0.82 * math.sin(a), 0.1)
            for a in (k * math.pi / 4 for k in range(8))]
    return union(circle(0, 0, 0.32), *rays)


def _sun_off():
    return union(cut(_sun(), segment(-0.85, 0.85, 0.85, -0.85, 0.3)), segment(-0.8, 0.8, 0.8, -0.8, 0.1))


def _wrench():
    head = cut(circle(0.42, 0.42, 0.32), box(0.55, 0.55, 0.12, 0.26, -math.pi / 4))
    return union(head, segment(0.3, 0.3, -0.62, -0.62, 0.2))


def _wrench_fast():
    # The wrench with speed lines behind it.
    return union(_wrench(), segment(-0.8, 0.2, -0.45, 0.2, 0.08), segment(-0.8, 0.45, -0.3, 0.45, 0.08),
                 segment(-0.8, 0.7, -0.15, 0.7, 0.08))


def _close():
    return union(segment(-0.6, -0.6, 0.6, 0.6, 0.22), segment(-0.6, 0.6, 0.6, -0.6, 0.22))


def _chevron(direction):
    # Pointing left (-1) or right (+1).
    tip = 0.35 * direction
    return union(segment(-tip, 0.65, tip, 0.0, 0.24), segment(tip, 0.0, -tip, -0.65, 0.24))


def _menu():
    return union(*[box(0, y, 0.7, 0.09, 0, 0.07) for y in (-0.45, 0.0, 0.45)])


def _cart():
    # A shop's trolley: basket, handle, wheels.
    basket = polygon([(-0.55, -0.2), (0.6, -0.2), (0.78, 0.45), (-0.7, 0.45)])
    return union(cut(basket, polygon([(-0.42, -0.07), (0.48, -0.07), (0.6, 0.32), (-0.54, 0.32)])),
                 segment(-0.58, -0.2, -0.58, 0.45, 0.1), segment(-0.7, 0.45, -0.9, 0.7, 0.11),
                 segment(-0.55, -0.35, 0.55, -0.35, 0.1), circle(-0.38, -0.62, 0.13), circle(0.42, -0.62, 0.13))


def _steering():
    return union(ring(0, 0, 0.72, 0.16), circle(0, 0, 0.2), segment(-0.66, 0.05, 0.66, 0.05, 0.14),
                 segment(0, 0, 0, -0.66, 0.16))


def _parking():
    # A P in a rounded square.
    frame = cut(box(0, 0, 0.8, 0.8, 0, 0.2), box(0, 0, 0.64, 0.64, 0, 0.12))
    bowl = lambda x, y: max(abs(math.hypot(x - 0.0, y - 0.17) - 0.22) - 0.08, -(x + 0.0))
    return union(frame, segment(-0.22, -0.45, -0.22, 0.39, 0.16), segment(-0.22, 0.39, 0.0, 0.39, 0.16),
                 segment(-0.22, -0.05, 0.0, -0.05, 0.16), bowl)


def _air():
    # A wheel under a double arrow: the ride raised and lowered.
    arrow_up = polygon([(-0.3, 0.62), (0.3, 0.62), (0.0, 0.95)])
    arrow_down = polygon([(0.0, 0.05), (0.3, 0.38), (-0.3, 0.38)])
    return union(_wheel(0.0, -0.42, 0.52, 5), arrow_up, arrow_down, box(0, 0.5, 0.07, 0.16))


def _throttle():
    # The pedal's pad leaning back on its hinge above the floor, drilled with a staggered grip:
    # an upright pad with ridges across it read as a list.
    bottom_left, bottom_right, top_right, top_left = (-0.6, -0.5), (0.2, -0.5), (0.6, 0.85), (-0.2, 0.85)
    holes = []
    for row in range(5):
        up = (row + 0.7) / 5.4
        left_x, left_y = _between(bottom_left, top_left, up)
        right_x, right_y = _between(bottom_right, top_right, up)
        for across in ((0.2, 0.5, 0.8) if row % 2 == 0 else (0.35, 0.65)):
            holes.append(circle(*_between((left_x, left_y), (right_x, right_y), across), 0.06))
    pad = cut(rounded_polygon([bottom_left, bottom_right, top_right, top_left], 0.07), *holes)
    return union(pad, box(-0.2, -0.67, 0.48, 0.09, 0, 0.09), box(0, -0.86, 0.88, 0.055, 0, 0.04))


def _between(a, b, t):
    return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t


def _arc(r, start, end, width, steps=12):
    """A bow of the circle of radius r from angle `start` to `end` (degrees), round-ended."""
    angles = [math.radians(start + (end - start) * i / steps) for i in range(steps + 1)]
    points = [(r * math.cos(a), r * math.sin(a)) for a in angles]
    return union(*[segment(ax, ay, bx, by, width) for (ax, ay), (bx, by) in zip(points, points[1:])])


def _brake():
    # A drilled brake disc between the two bows of a dashboard's brake light: a wide pedal
    # with ridges across it read as a list.
    holes = [circle(0.27 * math.cos(a), 0.27 * math.sin(a), 0.065) for a in
             (math.radians(90 + 72 * i) for i in range(5))]
    disc = cut(circle(0, 0, 0.47), circle(0, 0, 0.1), *holes)
    return union(disc, _arc(0.74, 135, 225, 0.14), _arc(0.74, -45, 45, 0.14))


def _steer_left():
    return polygon([(0.55, -0.7), (0.55, 0.7), (-0.7, 0.0)])


def _steer_right():
    return polygon([(-0.55, 0.7), (-0.55, -0.7), (0.7, 0.0)])


def _handbrake():
    # The lever raised from its base, its release button at the tip.
    return union(segment(-0.6, -0.55, 0.45, 0.45, 0.22), circle(0.52, 0.52, 0.18), box(-0.2, -0.7, 0.7, 0.1, 0, 0.05))


ICONS = {
    "IconColour": _brush, "IconTexture": _texture, "IconRims": _wheel, "IconRimColour": _rim_colour,
    "IconSuspension": _spring, "IconCamber": _camber, "IconSpoiler": _spoiler, "IconPlate": _plate,
    "IconPause": _pause, "IconHorn": _horn, "IconCamera": _camera, "IconView": _eye, "IconTop": _top,
    "IconEffectOn": _sun, "IconEffectOff": _sun_off, "IconRepair": _wrench, "IconQuickRepair": _wrench_fast,
    "IconClose": _close, "IconPrevious": lambda: _chevron(-1), "IconNext": lambda: _chevron(1), "IconMenu": _menu,
    "IconBuy": _cart, "IconDrive": _steering, "IconParking": _parking,
    "IconAir": _air, "IconThrottle": _throttle, "IconBrake": _brake, "IconSteerLeft": _steer_left,
    "IconSteerRight": _steer_right, "IconHandbrake": _handbrake,
}
# The garage's other buttons by id. A button labelled with a bare sign (X, <, >, =) shows
# the icon instead of it; a worded label stays, under the icon. Ids a scene lacks are skipped.
GARAGE_ICONS = {
    "airbutton": "IconAir", "prev": "IconPrevious", "next": "IconNext", "settingsbutton": "IconMenu", "drive": "IconDrive",
    "parkingbutton": "IconParking", "buy": "IconBuy", "shopbuybutton": "IconBuy",
    "sportisuspension": "IconSuspension", "sporticolour": "IconColour",
    "colourmenuclose": "IconClose", "texturemenuclose": "IconClose", "rimsmenuclose": "IconClose",
    "rimcolourmenuclose": "IconClose", "suspensionmenuclose": "IconClose", "cambermenuclose": "IconClose",
    "spoilermenuclose": "IconClose", "platepanelclose": "IconClose", "cityback": "IconClose", "levelback": "IconClose",
}
SIGNS = {"X", "<", ">", "="}
# The shop's upgrade bar, in menu order.
SHOP_ICONS = ["IconColour", "IconTexture", "IconRims", "IconRimColour", "IconSuspension", "IconCamber", "IconSpoiler",
              "IconPlate"]
# Driving controls by button id.
DRIVING_ICONS = {
    "pausebutton": "IconPause", "hornbutton": "IconHorn", "camerabutton": "IconCamera", "viewbutton": "IconView",
    "topbutton": "IconTop", "effectonbutton": "IconEffectOn", "effectoffbutton": "IconEffectOff",
    "repairbutton": "IconRepair", "quickrepairbutton": "IconQuickRepair", "airdrivebutton": "IconAir",
    "throttlepedal": "IconThrottle", "brakepedal": "IconBrake", "steerleft": "IconSteerLeft",
    "steerright": "IconSteerRight", "handbrake": "IconHandbrake",
}


def _path(name):
    return "textures/icons/%s.png" % name[4:].lower()


# A dark outline round the white shape, so an icon reads on a light button as on a dark one.
OUTLINE = 0.07
OUTLINE_RGB = (28, 40, 51)


def render(shape, size=SIZE):
    """RGBA rows: white inside the shape, the outline round it, clear elsewhere."""
    rows = []
    pixel = 2.0 / size
    offsets = [(-0.25, -0.25), (0.25, -0.25), (-0.25, 0.25), (0.25, 0.25)]
    for j in range(size):
        row = bytearray()
        for i in range(size):
            inner = outer = 0.0
            for ox, oy in offsets:
                x = (i + 0.5 + ox) * pixel - 1.0
                y = 1.0 - (j + 0.5 + oy) * pixel
                d = shape(x * 1.12, y * 1.12)
                # Half a sample's width of soft edge.
                inner += max(0.0, min(1.0, 0.5 - d / (pixel * 0.6)))
                outer += max(0.0, min(1.0, 0.5 - (d - OUTLINE) / (pixel * 0.6)))
            white = inner / outer if outer > 0 else 0.0
            row += bytes([round(c + (255 - c) * white) for c in OUTLINE_RGB] + [round(255 * outer / 4)])
        rows.append(bytes(row))
    return rows


def write_png(path, rows, width, height):
    raw = b"".join(b"\x00" + row for row in rows)
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)
    note_written(path)


def write_icons(content):
    for name, make in ICONS.items():
        write_png(os.path.join(content, _path(name)), render(make()), SIZE, SIZE)


def add_assets(assets):
    add_entries(assets, "textures", {name + "Picture": {"path": _path(name), "width": SIZE, "height": SIZE} for name in ICONS})
    return add_entries(assets, "sprites", {name: {"texture": name + "Picture"} for name in ICONS})


def _with_icon(button, icon):
    """The icon over the upper part of the button; its label, if any, under it."""
    rect = button["components"][0]["fields"]["rect"]
    width, height = rect["size"]
    side = min(width, height) * 0.62
    children = button.setdefault("children", [])
    labels = [c for c in children if c.get("name") == "Label"]
    signs = [l for l in labels if any(c.get("type") == "Text" and c["fields"].get("text", "").strip() in SIGNS
                                      for c in l["components"])]
    for label in signs:
        label["active"] = False
    labels = [l for l in labels if l not in signs]
    for label in labels:
        fields = label["components"][0]["fields"]
        fields["rect"] = {"anchor": [0.5, 0], "position": [0, height * 0.14], "size": [width, height * 0.26]}
        fields["fontSize"] = max(16, round(height * 0.2))
    rise = height * 0.1 if labels else 0
    children.insert(0, {"name": "Icon", "components": [{"type": "Image", "fields": {
        "sprite": icon, "color": "#ffffff", "raycastTarget": False,
        "rect": {"anchor": [0.5, 0.5], "position": [0, rise], "size": [side, side]}}}]})


def _walk(objects):
    for obj in objects:
        yield obj
        yield from _walk(obj.get("children", []))


def add_to_garage(scene):
    by_id = {o.get("id"): o for o in _walk(scene["objects"])}
    for i, icon in enumerate(SHOP_ICONS):
        _with_icon(by_id["upgrade%d" % i], icon)
    for button_id, icon in GARAGE_ICONS.items():
        button = by_id.get(button_id)
        if button and not any(c.get("name") == "Icon" for c in button.get("children", [])):
            _with_icon(button, icon)
    return scene


def add_to_scene(scene, layout=None):
    for obj in _walk(scene["objects"]):
        icon = DRIVING_ICONS.get(obj.get("id"))
        if icon and not any(c.get("name") == "Icon" for c in obj.get("children", [])):
            _with_icon(obj, icon)
    return scene
