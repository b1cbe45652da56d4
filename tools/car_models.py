"""The garage cars' models, made as content: a low-poly body per body style (bonnet, cabin
with glass, bumpers, lights, wheel arches), a tyre, the rim sets and the spoilers, written
as mesh files under content/meshes/, and the prefab, scene and asset changes that put
them on the cars.

Called by tools/gen_garage_scene.py:
    add_to_shell(shell)      wheels that carry the tyre mesh, the cabin box switched off
    add_to_car_prefab(car)   the blob shadow and the spoiler meshes
    add_to_scene(scene)      each car's body mesh and slots, spoilers seated on its boot
    add_assets(assets)       the mesh assets, gloss on paints, glass, chrome and rims
    write_meshes(content)    the mesh files themselves

A body mesh fills the body's box (the transform the scene gives the body: 1 unit across
each of its width, height and length) below the waistline and rises above it into the
cabin, so the body transform, the mounts that read it and the collider stay as they were.
The material slots the tuning shop addresses keep their indexes: the paint is slot 0 and
the trim slot 1, and car 31 keeps trim in slot 0 and its paint in slot 8.
"""
import math
import os

from car_bodies import BODY_STYLES
from mesh_builder import MeshBuilder
from scene_json import add_entries

# The body's underside above the ground, as the garage scene places it.
BODY_FLOOR = 0.3
WHEEL_Z = 1.35
WHEEL_RADIUS = 0.34
TYRE_WIDTH = 0.24
RIM_RADIUS = 0.235
RIM_SETS = 13
# The wheels' centres are 0.8 m either side of the middle (the vehicle's wheel mounts).
MAX_HALF_WIDTH = 0.8 + TYRE_WIDTH / 2 - 0.06
SPOILER_POSITIONS = 11
CAR_WITH_LATE_PAINT = 31
# Degrees about Y the cars stand at in the garage.
SHOWN_YAW = 305

# Slot of each part of a body, for the usual cars and for car 31.
SLOTS = {"paint": 0, "trim": 1, "glass": 2, "chrome": 3, "lights": 4, "tail": 5}
LATE_SLOTS = {"trim": 0, "glass": 1, "chrome": 2, "lights": 3, "tail": 5, "paint": 8}
SLOT_MATERIALS = ["CarTrim", "CarGlass", "CarChrome", "CarLights", "CarTailLights"]

# Per body style: bonnet drop at the nose, boot drop at the tail (metres), the share of
# the cabin's length the windscreen and rear glass lean over, and how far the cabin's
# sides lean in at the roof.
SHAPES = {
    "sedan": dict(nose=0.16, tail=0.06, rake_front=0.32, rake_rear=0.24, tumble=0.12),
    "hatchback": dict(nose=0.14, tail=0.1, rake_front=0.3, rake_rear=0.1, tumble=0.1),
    "suv": dict(nose=0.12, tail=0.04, rake_front=0.16, rake_rear=0.06, tumble=0.08),
    "pickup": dict(nose=0.1, tail=0.02, rake_front=0.22, rake_rear=0.05, tumble=0.08),
    "coupe": dict(nose=0.16, tail=0.08, rake_front=0.38, rake_rear=0.34, tumble=0.13),
    "van": dict(nose=0.2, tail=0.02, rake_front=0.1, rake_rear=0.03, tumble=0.06),
    "wagon": dict(nose=0.15, tail=0.04, rake_front=0.28, rake_rear=0.06, tumble=0.1),
    "compact": dict(nose=0.13, tail=0.08, rake_front=0.3, rake_rear=0.12, tumble=0.1),
}


def body_mesh_name(style, late=False):
    return "CarBody" + style.capitalize() + ("Late" if late else "")


def _section(z, bottom, top, half, inset):
    """A body cross-section at z: flat underside, straight sides, a rounded shoulder."""
    h = top - bottom
    shoulder = top - 0.22 * h
    sill = bottom + 0.2 * h
    pts = [(-half + inset, top), (-half, shoulder), (-half, sill), (-half + 0.07, bottom),
           (half - 0.07, bottom), (half, sill), (half, shoulder), (half - inset, top)]
    return [[x, y, z] for x, y in pts]


def build_body(style, dims, cabin, slots):
    """The body in metres, car frame (x right, y up from the ground, z forward)."""
    width, height, length = dims
    cabin_height, cabin_length, cabin_back = cabin
    shape = SHAPES[style]
    s = lambda part: slots.get(part)
    mesh = MeshBuilder(max(slots.values()) + 1)
    mesh.uv_scale = 1.6
    # No wider than the wheels: their outer halves stand proud of the arches.
    half, bottom, top = min(width / 2, MAX_HALF_WIDTH), BODY_FLOOR, BODY_FLOOR + height
    front, rear = length / 2, -length / 2
    glass_front = cabin_back + cabin_length / 2
    glass_rear = cabin_back - cabin_length / 2
    nose_top = top - shape["nose"]
    tail_top = top - shape["tail"]
    # Stations from the tail to the nose: (z, top, bottom, share of the half width).
    stations = [
        (rear, tail_top - 0.1, bottom + 0.06, 0.95),
        (rear + 0.16, tail_top, bottom, 1.0),
        (min(glass_rear, rear + 0.6), tail_top + (top - tail_top) * 0.6, bottom, 1.0),
        (glass_rear, top, bottom, 1.0),
        (glass_front, top, bottom, 1.0),
        (glass_front + 0.45 * (front - glass_front), top - 0.35 * shape["nose"], bottom, 1.0),
        (front - 0.16, nose_top, bottom, 1.0),
        (front, nose_top - 0.1, bottom + 0.06, 0.95),
    ]
    stations.sort(key=lambda st: st[0])
    rings = [_section(z, b, t, half * k, 0.09) for z, t, b, k in stations]
    # Faces of a ring's edges: shoulder, side, sill, underside, sill, side, shoulder, top.
    edge_slots = [s("paint"), s("paint"), s("trim"), s("trim"), s("trim"), s("paint"), s("paint"), s("paint")]
    for a, b in zip(rings, rings[1:]):
        mesh.quad_strip(a, b, edge_slots)
    mesh.poly(rings[0], s("paint"))
    mesh.poly(rings[-1], s("paint"))

    # The cabin: a painted frame (pillars, roof rails) with the glass set in it.
    tumble = shape["tumble"]
    g_half = half - 0.06
    roof = top + cabin_height
    roof_front = glass_front - shape["rake_front"] * cabin_length
    roof_rear = glass_rear + shape["rake_rear"] * cabin_length
    side = lambda sign: [[sign * g_half, top, glass_front], [sign * (g_half - tumble), roof, roof_front],
                         [sign * (g_half - tumble), roof, roof_rear], [sign * g_half, top, glass_rear]]
    mesh.poly([[-(g_half - tumble), roof, roof_front], [g_half - tumble, roof, roof_front],
               [g_half - tumble, roof, roof_rear], [-(g_half - tumble), roof, roof_rear]], s("paint"))
    screen = [[-g_half, top, glass_front], [g_half, top, glass_front], [g_half - tumble, roof, roof_front],
              [-(g_half - tumble), roof, roof_front]]
    back = [[-g_half, top, glass_rear], [g_half, top, glass_rear], [g_half - tumble, roof, roof_rear],
            [-(g_half - tumble), roof, roof_rear]]
    for panel in (side(-1), side(1), screen, back):
        mesh.poly(panel, s("paint"))
        mesh.poly(_inset(panel, 0.07, 0.012), s("glass"))
    # The pillar between the doors, over the side glass.
    mid = (glass_front + glass_rear) / 2 + 0.05 * cabin_length
    for sign in (-1, 1):
        x0, x1 = sign * (g_half + 0.016), sign * (g_half - tumble + 0.016)
        mesh.poly([[x0, top, mid - 0.05], [x0, top, mid + 0.05], [x1, roof, mid + 0.05], [x1, roof, mid - 0.05]], s("paint"))
        # Mirrors ahead of the side glass.
        mesh.box([sign * (half + 0.01), top + 0.05, glass_front - 0.16], [0.14, 0.08, 0.12], s("paint"))

    # Wheel arches: the dark well over each wheel, on both sides.
    for sign in (-1, 1):
        x = sign * (half + 0.004)
        for wz in (WHEEL_Z, -WHEEL_Z):
            arch = [[x, bottom, wz + 0.43]]
            for i in range(13):
                a = math.pi * i / 12
                arch.append([x, max(bottom, WHEEL_RADIUS + 0.43 * math.sin(a)), wz + 0.43 * math.cos(a)])
            arch.append([x, bottom, wz - 0.43])
            mesh.poly(arch, s("trim"))
        # A rubbing strip along the doors and the lines between them.
        strip_y = bottom + 0.42 * height
        mesh.poly([[x, strip_y, -WHEEL_Z + 0.5], [x, strip_y, WHEEL_Z - 0.5], [x, strip_y + 0.04, WHEEL_Z - 0.5],
                   [x, strip_y + 0.04, -WHEEL_Z + 0.5]], s("trim"))
        for dz in (glass_front - 0.05, mid):
            mesh.poly([[x, bottom + 0.08, dz], [x, bottom + 0.08, dz + 0.012], [x, top - 0.1, dz + 0.012],
                       [x, top - 0.1, dz]], s("trim"))
        mesh.poly([[x * 1.002, top - 0.2, mid + 0.12], [x * 1.002, top - 0.2, mid + 0.3], [x * 1.002, top - 0.16, mid + 0.3],
                   [x * 1.002, top - 0.16, mid + 0.12]], s("chrome"))

    # Nose: headlights at the corners, the grille between them, the bumper below the plate.
    face_top = nose_top - 0.1
    zf = front + 0.006
    lamp_w = min(0.34, 0.22 * width)
    for sign in (-1, 1):
        x_out, x_in = sign * (half * 0.95 - 0.06), sign * (half * 0.95 - 0.06 - lamp_w)
        mesh.poly([[x_out, face_top - 0.13, zf], [x_in, face_top - 0.13, zf], [x_in, face_top - 0.03, zf],
                   [x_out, face_top - 0.03, zf]], s("lights"))
    grille = half * 0.95 - 0.1 - lamp_w
    mesh.poly([[-grille, face_top - 0.14, zf], [grille, face_top - 0.14, zf], [grille, face_top - 0.03, zf],
               [-grille, face_top - 0.03, zf]], s("trim"))
    mesh.box([0, bottom + 0.05, front + 0.02], [2 * half * 0.98, 0.09, 0.05], s("trim"))
    # Tail: lamps at the corners, a bumper below the plate.
    tail_face = tail_top - 0.1
    zr = rear - 0.006
    for sign in (-1, 1):
        x_out, x_in = sign * (half * 0.95 - 0.04), sign * (half * 0.95 - 0.04 - lamp_w * 0.9)
        mesh.poly([[x_out, tail_face - 0.14, zr], [x_in, tail_face - 0.14, zr], [x_in, tail_face - 0.03, zr],
                   [x_out, tail_face - 0.03, zr]], s("tail"))
    mesh.box([0, bottom + 0.05, rear - 0.02], [2 * half * 0.98, 0.09, 0.05], s("trim"))
    return mesh


def _inset(panel, margin, lift):
    """The quad shrunk towards its middle by `margin` and moved off its face by `lift`."""
    cx = sum(p[0] for p in panel) / 4
    cy = sum(p[1] for p in panel) / 4
    cz = sum(p[2] for p in panel) / 4
    out = []
    for p in panel:
        d = [p[0] - cx, p[1] - cy, p[2] - cz]
        length = math.sqrt(sum(c * c for c in d)) or 1.0
        k = max(0.0, 1.0 - margin / length)
        out.append([cx + d[0] * k, cy + d[1] * k, cz + d[2] * k])
    # Outwards: away from the car's middle line and up.
    nx = 1.0 if cx > 0.05 else -1.0 if cx < -0.05 else 0.0
    nz = 0.0 if nx else (1.0 if cz > 0 else -1.0)
    return [[p[0] + nx * lift, p[1] + lift * 0.5, p[2] + nz * lift] for p in out]


def build_tyre():
    """Tread and sidewalls round the X axis, open in the middle where the rim sits."""
    mesh = MeshBuilder(1)
    half = TYRE_WIDTH / 2
    segments = 24
    mesh.tube(-half + 0.02, half - 0.02, WHEEL_RADIUS, segments, 0)
    # Rounded shoulders between tread and sidewall.
    for sign in (-1, 1):
        for i in range(segments):
            a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
            x_in, x_out = sign * (half - 0.02), sign * half
            r_in, r_out = WHEEL_RADIUS, WHEEL_RADIUS - 0.025
            mesh.poly([[x_in, r_in * math.sin(a0), r_in * math.cos(a0)], [x_in, r_in * math.sin(a1), r_in * math.cos(a1)],
                       [x_out, r_out * math.sin(a1), r_out * math.cos(a1)], [x_out, r_out * math.sin(a0), r_out * math.cos(a0)]], 0)
        mesh.disc_ring(sign * half, RIM_RADIUS, WHEEL_RADIUS - 0.025, segments, 0)
    # The tyre's inner lip, so no gap shows round the rim.
    mesh.tube(-half, half, RIM_RADIUS, segments, 0)
    return mesh


# Rim designs: spokes, their width at the hub and at the rim (metres), and the style.
RIM_DESIGNS = [
    (5, 0.07, 0.09, "spoke"), (6, 0.05, 0.05, "spoke"), (10, 0.025, 0.04, "spoke"), (4, 0.09, 0.12, "spoke"),
    (5, 0.04, 0.1, "star"), (8, 0.03, 0.05, "spoke"), (3, 0.1, 0.14, "star"), (7, 0.045, 0.06, "spoke"),
    (12, 0.02, 0.03, "spoke"), (6, 0.08, 0.03, "star"), (5, 0.05, 0.05, "double"), (16, 0.015, 0.025, "spoke"),
    (6, 0.06, 0.1, "double"),
]


def build_rim(design):
    """Slot 0 the rim's face (its colour), slot 1 the dark barrel behind the spokes."""
    spokes, hub_width, rim_width, style = design
    mesh = MeshBuilder(2)
    face = TYRE_WIDTH / 2 - 0.025  # outside face, a little in from the tyre wall
    inner = RIM_RADIUS - 0.03
    # Behind the spokes the wheel is dark; the outer lip and the hub carry the colour.
    for sign in (-1, 1):
        x = sign * face
        mesh.disc_ring(x * 0.6, 0.0, inner, 20, 1)
        mesh.disc_ring(x, inner, RIM_RADIUS, 24, 0)
        mesh.disc_ring(x * 1.04, 0.0, 0.06, 10, 0)
        hub = 0.06
        for k in range(spokes):
            a = 2 * math.pi * k / spokes
            arms = [a - 0.12, a + 0.12] if style == "double" else [a]
            for arm in arms:
                ca, sa = math.cos(arm), math.sin(arm)
                px, py = -sa, ca  # across the spoke
                w0, w1 = hub_width / 2, rim_width / 2
                if style == "star":
                    w1 = max(0.008, rim_width / 4)
                pts = [(hub * ca + w0 * px, hub * sa + w0 * py), (inner * ca + w1 * px, inner * sa + w1 * py),
                       (inner * ca - w1 * px, inner * sa - w1 * py), (hub * ca - w0 * px, hub * sa - w0 * py)]
                mesh.poly([[x * 1.02, py_, pz] for pz, py_ in pts], 0)
    return mesh


def build_spoiler(position):
    """Position 0 is a lip on the boot lid; the others are wings on two struts, higher and
    wider with the position. Slot 0 the wing (painted by the spoiler system), slot 1 the struts."""
    mesh = MeshBuilder(2)
    if position == 0:
        mesh.poly([[-0.6, 0.0, 0.0], [0.6, 0.0, 0.0], [0.6, 0.05, -0.1], [-0.6, 0.05, -0.1]], 0)
        mesh.poly([[-0.6, 0.05, -0.1], [0.6, 0.05, -0.1], [0.6, 0.0, -0.12], [-0.6, 0.0, -0.12]], 0)
        return mesh
    height = 0.1 + 0.025 * position
    span = 1.25 + 0.03 * position
    chord = 0.22 + 0.01 * position
    thick = 0.035
    # The wing, tilted down at its leading edge.
    lead, trail = [height, 0.0], [height + 0.05, -chord]
    corners = [[-span / 2, lead[0], lead[1]], [span / 2, lead[0], lead[1]], [span / 2, trail[0], trail[1]],
               [-span / 2, trail[0], trail[1]]]
    mesh.poly(corners, 0)
    mesh.poly([[p[0], p[1] + thick, p[2]] for p in corners], 0)
    mesh.poly([corners[0], corners[1], [corners[1][0], corners[1][1] + thick, corners[1][2]],
               [corners[0][0], corners[0][1] + thick, corners[0][2]]], 0)
    mesh.poly([corners[3], corners[2], [corners[2][0], corners[2][1] + thick, corners[2][2]],
               [corners[3][0], corners[3][1] + thick, corners[3][2]]], 0)
    for sign in (-1, 1):
        x = sign * span / 2
        mesh.poly([[x, lead[0] - 0.04, 0.03], [x, trail[0] + thick + 0.03, 0.03], [x, trail[0] + thick + 0.03, -chord - 0.03],
                   [x, trail[0] - 0.03, -chord - 0.03]], 0)
        mesh.box([sign * span * 0.32, height / 2, -chord / 2], [0.04, height, 0.08], 1)
    return mesh


# ---- content wiring

def add_to_shell(shell):
    by_id = {c["id"]: c for c in shell["children"]}
    # The cabin's box stays for the cameras' mounts, which read its pose; the body's mesh draws it.
    for component in by_id["cabin"]["components"]:
        if component["type"] == "MeshRenderer":
            component["enabled"] = False
    for wheel in by_id["wheels"]["children"]:
        # Axle along X, as the vehicle poses the wheels when it drives.
        wheel["transform"] = {"position": wheel["transform"]["position"]}
        for component in wheel["components"]:
            if component["type"] == "MeshFilter":
                component["fields"]["mesh"] = "CarTyre"
        for rim in wheel.get("children", []):
            r = int(rim["name"][3:])
            rim["transform"] = {}
            for component in rim["components"]:
                if component["type"] == "MeshFilter":
                    component["fields"]["mesh"] = "CarRim%d" % r
                if component["type"] == "MeshRenderer":
                    component["fields"]["materials"] = component["fields"]["materials"][:1] + ["RimBarrel"]
    return shell


def add_to_car_prefab(prefab):
    components = prefab.setdefault("components", [])
    if not any(c["type"] == "BlobShadow" for c in components):
        # Lifted clear of the ground when the springs are pressed: a driven car's origin
        # sits up to 5 cm below the road.
        components.append({"type": "BlobShadow", "fields": {"size": [2.4, 5.2], "darkness": 0.75, "lift": 0.08}})
    for child in prefab.get("children", []):
        if child.get("id") != "spoilers":
            continue
        child["transform"] = {"position": [0, 0.9, -2.0]}
        for p, spoiler in enumerate(child["children"]):
            spoiler["transform"] = {}
            for component in spoiler["components"]:
                if component["type"] == "MeshFilter":
                    component["fields"]["mesh"] = "CarSpoiler%d" % p
                if component["type"] == "MeshRenderer":
                    component["fields"]["materials"] = component["fields"]["materials"][:1] + ["CarTrim"]
    return prefab


def add_to_scene(scene):
    styles = BODY_STYLES
    cars = next(o for o in scene["objects"] if o.get("id") == "cars")["children"]
    for car in cars:
        c = int(car["id"][3:])
        style, dims, cabin = styles[c % len(styles)]
        late = c == CAR_WITH_LATE_PAINT
        # Nose towards the orbit camera's first view, turned to show the side as well.
        car["transform"] = dict(car.get("transform", {}), euler=[0, SHOWN_YAW, 0])
        overrides = car["overrides"]
        overrides["shell.body#MeshFilter"] = {"mesh": body_mesh_name(style, late)}
        materials = list(overrides["shell.body#MeshRenderer"]["materials"])
        slots = LATE_SLOTS if late else SLOTS
        for part, material in zip(["trim", "glass", "chrome", "lights", "tail"], SLOT_MATERIALS):
            while len(materials) <= slots[part]:
                materials.append("CarTrim")
            materials[slots[part]] = material
        overrides["shell.body#MeshRenderer"]["materials"] = materials
        if car["prefab"] != "car_plain":
            # On the boot lid, a little in from the tail.
            deck = BODY_FLOOR + dims[1] - SHAPES[style]["tail"]
            overrides["spoilers"] = {"transform": {"position": [0, round(deck, 3), round(-dims[2] / 2 + 0.3, 3)]}}
    return scene


def mesh_files():
    """(asset name, file under content/, builder) for every mesh this module makes."""
    files = []
    for style, dims, cabin in BODY_STYLES:
        for late in (False, True):
            if late and style != BODY_STYLES[CAR_WITH_LATE_PAINT % len(BODY_STYLES)][0]:
                continue
            name = body_mesh_name(style, late)
            slots = LATE_SLOTS if late else SLOTS

            def build(style=style, dims=dims, cabin=cabin, slots=slots):
                body = build_body(style, dims, cabin, slots)
                # Into the body box's units: the scene scales it by the body's size.
                return body.scaled(dims, [0.0, BODY_FLOOR + dims[1] / 2, 0.0])
            files.append((name, "meshes/%s.json" % _snake(name), build))
    files.append(("CarTyre", "meshes/car_tyre.json", build_tyre))
    for r in range(RIM_SETS):
        files.append(("CarRim%d" % r, "meshes/car_rim%d.json" % r, lambda r=r: build_rim(RIM_DESIGNS[r])))
    for p in range(SPOILER_POSITIONS):
        files.append(("CarSpoiler%d" % p, "meshes/car_spoiler%d.json" % p, lambda p=p: build_spoiler(p)))
    return files


def _snake(name):
    return "".join("_" + ch.lower() if ch.isupper() and i else ch.lower() for i, ch in enumerate(name))


def write_meshes(content):
    for _, path, build in mesh_files():
        build().write(os.path.join(content, path))


# Paint reads as lacquer, glass and chrome as polished; rubber and trim stay matt.
GLOSS = {"paint": 0.7, "glass": 0.9, "chrome": 0.8, "rim": 0.6}


def add_assets(assets):
    add_entries(assets, "meshes", {name: {"path": path} for name, path, _ in mesh_files()})
    # The paints the garage and its shop define get their lacquer here.
    gloss = {}
    for name in assets.get("materials", {}):
        if name.startswith(("CarPaint", "BodyPaint", "BodyTexture")):
            gloss[name] = {"gloss": GLOSS["paint"]}
        elif name.startswith("RimColour"):
            gloss[name] = {"gloss": GLOSS["rim"]}
    add_entries(assets, "materials", gloss)
    return add_entries(assets, "materials", {
        # Opaque: the cabin has no inside to show, and its glass mirrors the sky instead.
        "CarGlass": {"color": "#1d262e", "gloss": GLOSS["glass"]},
        "CarChrome": {"color": "#c8ccd0", "gloss": GLOSS["chrome"]},
        "CarLights": {"color": "#fffbe8", "gloss": 0.5},
        "CarTailLights": {"color": "#c0141c", "gloss": 0.5},
        "RimBarrel": {"color": "#2a2d30"},
        "Rubber": {"color": "#1e1e1f"},
    })
