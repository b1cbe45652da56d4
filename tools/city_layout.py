"""The driving scenes' worlds: ground, roads with their markings, buildings, walls, parks, the
drift square, spawn points and the player's car slot.

LAYOUTS lists every driving scene this generator writes. A layout is a dict; the keys of
the first group are required unless a default is named, the rest default to nothing (no
buildings, no walls, ...):

    name        scene name in content/build.json
    file        file under content/scenes/
    kind        "city" (run by InGameManager); the other layouts (tools/city_other_layouts.py)
                name their own kinds, which city_flow gives their managers
    network     the road network, which the traffic module drives on (format below)
    spawns      the ids of the spawn points, in InGameManager.CarPosition order; default
                "spawn0", "spawn1", ... one per spawn point (filled in by scene())
    spawn_points  one per id: (position [x, y, z], yaw degrees), or a lane position
                {"road": name, "at": metres from the road's "from" end, "lane": 0 nearest
                 the centre line, "reverse": true to drive from "to" towards "from"}
    size        side of the square ground, m (centred on the origin); default: 80 m more
                than the perimeter wall's side
    sun         the light's euler angles; default [50, -30, 0]
    trackside   where the trackside camera stands
    player      where the car slot stands before the set-up places the car; default: the
                first spawn point

    perimeter   half side of a wall all round the city, m; roads may run up to its inner face
    blocks      [[x0, z0, x1, z1], ...] areas filled with buildings; lots that would touch a
                road, the drift square, a park or a yard are left empty
    style       how blocks are built up: {"lot": m, "storeys": [low, high], "seed": n,
                "facades": [material, ...]}
    buildings   [{"at": [x, z], "size": [w, d], "storeys": n, "material": name}] placed by hand
    walls       [{"from": [x, z], "to": [x, z], "height": m, "thickness": m}]
    yards       [{"rect": [x0, z0, x1, z1], "gate": "north"|"south"|"east"|"west",
                  "sheds": [[x0, z0, x1, z1], ...]}] walled compounds with low sheds
    parks       [[x0, z0, x1, z1], ...] grass with trees
    drift_square  {"at": [x, z], "size": [w, d]}: open asphalt with a painted circle and
                a root object named "DriftSquare" at its centre

The network (right-hand traffic; a road's lanes run both ways):

    {"roads": [{"name", "from": [x, z], "to": [x, z], "lanes": lanes each way,
                "lane_width": m}],
     "junctions": [{"name", "at": [x, z], "roads": [names of the roads meeting there]}]}

A layout may leave "junctions" out: they are found where road centre lines meet or cross
(complete_network), so every crossing drawn is in the network. Going from "from" to "to",
lane k of that direction is centred (k + 0.5) lane widths right of the centre line.
Units are metres; x is east, z is north, yaw 0 faces north (+z) and 90 east.
"""
import math
import random

import city_other_layouts
from scene_json import add_entries

ROAD_TOP = 0.02       # road surfaces are drawn this thick on the ground
MARKING_TOP = 0.03
RIDE_HEIGHT = 0.05    # spawn points: the car is set down this far above the road
STOREY = 3.2          # m from floor to floor
WINDOW_BAND = 1.3     # height of a storey's row of windows

FACADES = ["CityFacadeSand", "CityFacadeBrick", "CityFacadeWhite", "CityFacadeGrey",
           "CityFacadeTeal", "CityFacadeOchre"]
ROOFS = ["CityRoof", "CityRoofConcrete", "CityRoofTerracotta"]

MATERIALS = {
    "CityGround": {"color": "#8d8a82"},
    "CityAsphalt": {"color": "#34363a"},
    "CityLaneWhite": {"color": "#e8e8e2"},
    "CityLaneYellow": {"color": "#e2b624"},
    "CityFacadeSand": {"color": "#cbb48c"},
    "CityFacadeBrick": {"color": "#9c5a43"},
    "CityFacadeWhite": {"color": "#dedbd2"},
    "CityFacadeGrey": {"color": "#7f858c"},
    "CityFacadeTeal": {"color": "#4f8583"},
    "CityFacadeOchre": {"color": "#c08a3e"},
    "CityWindow": {"color": "#1f2a36"},
    "CityRoof": {"color": "#5a4e46"},
    "CityRoofConcrete": {"color": "#9b9a93"},
    "CityRoofTerracotta": {"color": "#a0573c"},
    "CityWall": {"color": "#b3aa99"},
    "CityShed": {"color": "#6f7d86"},
    "CityGrass": {"color": "#4f7a3a"},
    "CityTrunk": {"color": "#5b4330"},
    "CityLeaves": {"color": "#2f6b2c"},
}


# ---- the two cities

def _lane(road, at, lane=0, reverse=False):
    return {"road": road, "at": at, "lane": lane, "reverse": reverse}


def _grid_blocks(lines_x, lines_z, edge):
    """The areas between neighbouring road lines (and the perimeter), each line given as
    (position, half width of the road there)."""
    xs = [(-edge, 0.0)] + lines_x + [(edge, 0.0)]
    zs = [(-edge, 0.0)] + lines_z + [(edge, 0.0)]
    return [[x0 + hx0, z0 + hz0, x1 - hx1, z1 - hz1]
            for (x0, hx0), (x1, hx1) in zip(xs, xs[1:])
            for (z0, hz0), (z1, hz1) in zip(zs, zs[1:])]


# City1: a walled town on a regular grid, a wide avenue each way through its middle and the
# drift square in the block north-east of the centre.
CITY1_EDGE = 239.5
CITY1 = {
    "name": "City1", "file": "city1.json", "kind": "city",
    "size": 560, "perimeter": 240, "sun": [50, -30, 0], "trackside": [10, 4, 60], "player": [6, RIDE_HEIGHT, -220],
    "network": {"roads": [
        {"name": "CentralAvenue", "from": [0, -CITY1_EDGE], "to": [0, CITY1_EDGE], "lanes": 2, "lane_width": 4},
        {"name": "WestStreet", "from": [-130, -CITY1_EDGE], "to": [-130, CITY1_EDGE], "lanes": 1, "lane_width": 4.5},
        {"name": "EastStreet", "from": [130, -CITY1_EDGE], "to": [130, CITY1_EDGE], "lanes": 1, "lane_width": 4.5},
        {"name": "MiddleStreet", "from": [-CITY1_EDGE, 0], "to": [CITY1_EDGE, 0], "lanes": 2, "lane_width": 4},
        {"name": "SouthStreet", "from": [-CITY1_EDGE, -130], "to": [CITY1_EDGE, -130], "lanes": 1, "lane_width": 4.5},
        {"name": "NorthStreet", "from": [-CITY1_EDGE, 130], "to": [CITY1_EDGE, 130], "lanes": 1, "lane_width": 4.5},
    ]},
    "blocks": _grid_blocks([(-130, 4.5), (0, 8), (130, 4.5)], [(-130, 4.5), (0, 8), (130, 4.5)], CITY1_EDGE),
    "style": {"lot": 48, "storeys": [2, 7], "seed": 11, "facades": FACADES},
    "drift_square": {"at": [67.75, 67.75], "size": [111.5, 111.5]},
    "parks": [[-123.5, -123.5, -10, -10]],
    "spawn_points": [
        _lane("WestStreet", 180),
        _lane("CentralAvenue", 374.5),                      # the perimeter wall 104 m ahead
        _lane("CentralAvenue", 439, reverse=True),
        _lane("MiddleStreet", 20),
        _lane("MiddleStreet", 459, lane=1, reverse=True),
        # The first draw of a session on the default seed: a run up the avenue, then the
        # drift square opens on the right.
        _lane("CentralAvenue", 209.5, lane=1),
        _lane("EastStreet", 180, reverse=True),
        _lane("SouthStreet", 260),
        _lane("NorthStreet", 260, reverse=True),
        _lane("WestStreet", 459, reverse=True),
    ],
}

# City2: a larger port town: a boulevard north to south, a ring road inside the wall, a cross
# road that runs out to the wall both ways, a dock road and walled yards outside the ring,
# and the drift square by the south ring.
CITY2_EDGE = 299.5
RING = 230
CITY2 = {
    "name": "City2", "file": "city2.json", "kind": "city",
    "size": 680, "perimeter": 300, "sun": [35, 120, 0], "trackside": [-36, 4, -126], "player": [5.625, RIDE_HEIGHT, -280],
    "network": {"roads": [
        {"name": "Boulevard", "from": [0, -CITY2_EDGE], "to": [0, CITY2_EDGE], "lanes": 2, "lane_width": 3.75},
        {"name": "CrossRoad", "from": [-CITY2_EDGE, 40], "to": [CITY2_EDGE, 40], "lanes": 2, "lane_width": 3.5},
        {"name": "RingNorth", "from": [-RING, RING], "to": [RING, RING], "lanes": 1, "lane_width": 4},
        {"name": "RingSouth", "from": [-RING, -RING], "to": [RING, -RING], "lanes": 1, "lane_width": 4},
        {"name": "RingWest", "from": [-RING, -RING], "to": [-RING, RING], "lanes": 1, "lane_width": 4},
        {"name": "RingEast", "from": [RING, -RING], "to": [RING, RING], "lanes": 1, "lane_width": 4},
        {"name": "DockRoad", "from": [-RING, -120], "to": [RING, -120], "lanes": 1, "lane_width": 4},
        {"name": "MarketLane", "from": [-110, 40], "to": [-110, RING], "lanes": 1, "lane_width": 4},
    ]},
    "blocks": _grid_blocks([(-RING, 4), (0, 7.5), (RING, 4)], [(-RING, 4), (-120, 4), (40, 7), (RING, 4)], CITY2_EDGE),
    "style": {"lot": 54, "storeys": [1, 8], "seed": 23, "facades": ["CityFacadeWhite", "CityFacadeSand", "CityFacadeTeal",
                                                                     "CityFacadeGrey", "CityFacadeOchre"]},
    "drift_square": {"at": [-115, -175], "size": [150, 94]},
    "parks": [[-102, 51, -11.5, 110]],
    "yards": [
        {"rect": [150, 245, 290, 292], "gate": "south", "sheds": [[160, 254, 215, 284], [228, 254, 280, 276]]},
        {"rect": [-292, -292, -160, -244], "gate": "north", "sheds": [[-282, -286, -220, -256]]},
        {"rect": [244, -200, 292, -60], "gate": "west", "sheds": [[252, -190, 284, -130]]},
    ],
    "spawn_points": [
        _lane("Boulevard", 19.5, lane=1),
        _lane("Boulevard", 579.5, reverse=True),
        _lane("Boulevard", 489.5),                          # the perimeter wall 109 m ahead
        _lane("CrossRoad", 9.5),
        _lane("CrossRoad", 499.5, lane=1, reverse=True),
        _lane("RingNorth", 30),
        _lane("RingSouth", 430, reverse=True),
        _lane("RingWest", 30),
        _lane("RingEast", 430, reverse=True),
        _lane("DockRoad", 30),
    ],
}

LAYOUTS = [CITY1, CITY2] + city_other_layouts.LAYOUTS


# ---- geometry

def _direction(road):
    (x0, z0), (x1, z1) = road["from"], road["to"]
    length = math.hypot(x1 - x0, z1 - z0)
    return (x1 - x0) / length, (z1 - z0) / length, length


def _yaw(dx, dz):
    return round(math.degrees(math.atan2(dx, dz)) % 360, 6)


def half_width(road):
    return road["lanes"] * road["lane_width"]


def road_rect(road):
    """The axis-aligned area a road covers (its centre line widened both ways)."""
    (x0, z0), (x1, z1) = road["from"], road["to"]
    hw = half_width(road)
    return [min(x0, x1) - hw, min(z0, z1) - hw, max(x0, x1) + hw, max(z0, z1) + hw]


def _meeting(a, b):
    """Where two road centre lines meet or cross, or None."""
    (ax0, az0), (ax1, az1) = a["from"], a["to"]
    (bx0, bz0), (bx1, bz1) = b["from"], b["to"]
    rx, rz, sx, sz = ax1 - ax0, az1 - az0, bx1 - bx0, bz1 - bz0
    denominator = rx * sz - rz * sx
    if abs(denominator) < 1e-9:
        # Parallel roads meet only where one carries on from the other's end.
        for end in (a["from"], a["to"]):
            if any(math.hypot(end[0] - other[0], end[1] - other[1]) < 1e-6 for other in (b["from"], b["to"])):
                return [round(end[0], 3), round(end[1], 3)]
        return None
    t = ((bx0 - ax0) * sz - (bz0 - az0) * sx) / denominator
    u = ((bx0 - ax0) * rz - (bz0 - az0) * rx) / denominator
    eps = 1e-6
    if -eps <= t <= 1 + eps and -eps <= u <= 1 + eps:
        return [round(ax0 + t * rx, 3), round(az0 + t * rz, 3)]
    return None


def complete_network(network):
    """The network with "junctions" filled in where the layout left them out."""
    if "junctions" in network:
        return network
    junctions = {}
    roads = network["roads"]
    for i, a in enumerate(roads):
        for b in roads[i + 1:]:
            at = _meeting(a, b)
            if at is None:
                continue
            names = junctions.setdefault(tuple(at), [])
            for name in (a["name"], b["name"]):
                if name not in names:
                    names.append(name)
    ordered = sorted(junctions.items(), key=lambda item: (item[0][1], item[0][0]))
    return dict(network, junctions=[{"name": "Junction%d" % i, "at": list(at), "roads": names}
                                    for i, (at, names) in enumerate(ordered)])


def _roads_by_name(layout):
    return {road["name"]: road for road in layout["network"]["roads"]}


def spawn_pose(layout, point):
    """A spawn point as (position, yaw): lane positions are worked out on their road."""
    if not isinstance(point, dict):
        position, yaw = point
        return list(position), yaw
    road = _roads_by_name(layout)[point["road"]]
    dx, dz, length = _direction(road)
    at = point["at"]
    if not 0 <= at <= length:
        raise ValueError("spawn on %s at %s m: the road is %s m long" % (road["name"], at, length))
    x0, z0 = road["from"]
    cx, cz = x0 + dx * at, z0 + dz * at
    if point.get("reverse"):
        dx, dz = -dx, -dz
    offset = (point.get("lane", 0) + 0.5) * road["lane_width"]
    if point.get("lane", 0) >= road["lanes"]:
        raise ValueError("spawn on %s lane %d: the road has %d lanes each way" % (road["name"], point["lane"], road["lanes"]))
    # Right of the heading (dx, dz) is (dz, -dx).
    return [round(cx + dz * offset, 3), RIDE_HEIGHT, round(cz - dx * offset, 3)], _yaw(dx, dz)


# ---- objects

def _box(name, centre, size, material, collider=False, yaw=0):
    """A drawn box standing on its own transform; with a collider it is static scenery."""
    components = [{"type": "MeshFilter", "fields": {"mesh": "Box"}},
                  {"type": "MeshRenderer", "fields": {"materials": [material]}}]
    if collider:
        components.append({"type": "BoxCollider"})
    transform = {"position": [round(v, 3) for v in centre], "scale": [round(v, 3) for v in size]}
    if yaw:
        transform["euler"] = [0, yaw, 0]
    return {"name": name, "transform": transform, "components": components}


def _flat(name, rect, top, material):
    x0, z0, x1, z1 = rect
    return _box(name, [(x0 + x1) / 2, top / 2, (z0 + z1) / 2], [x1 - x0, top, z1 - z0], material)


def _road_surface(road, junction_ends):
    """The road's asphalt; an end that meets another road runs on to cover the crossing."""
    dx, dz, length = _direction(road)
    hw = half_width(road)
    start = -hw if junction_ends[0] else 0.0
    end = length + hw if junction_ends[1] else length
    x0, z0 = road["from"]
    middle = (start + end) / 2
    obj = _box(road["name"], [x0 + dx * middle, ROAD_TOP / 2, z0 + dz * middle], [2 * hw, ROAD_TOP, end - start],
               "CityAsphalt", yaw=_yaw(dx, dz))
    obj["tag"] = "Road"
    return obj


def _stretches(road, junctions, roads):
    """The stretches of a road between its junctions, as (start, end) metres from its "from"
    end, leaving each crossing clear of paint."""
    dx, dz, length = _direction(road)
    x0, z0 = road["from"]
    cuts = []
    for junction in junctions:
        if road["name"] not in junction["roads"]:
            continue
        jx, jz = junction["at"]
        along = (jx - x0) * dx + (jz - z0) * dz
        clear = max(half_width(roads[name]) for name in junction["roads"] if name != road["name"]) + 1.5
        cuts.append((along - clear, along + clear))
    stretches, start = [], 0.0
    for cut_start, cut_end in sorted(cuts):
        if cut_start > start + 1:
            stretches.append((start, cut_start))
        start = max(start, cut_end)
    if length > start + 1:
        stretches.append((start, length))
    return stretches


def _markings(road, junctions, roads):
    """A yellow centre line and white lines between the lanes of each direction."""
    dx, dz, _ = _direction(road)
    x0, z0 = road["from"]
    yaw = _yaw(dx, dz)
    lines = [(0.0, 0.3, "CityLaneYellow")]
    for k in range(1, road["lanes"]):
        for side in (1, -1):
            lines.append((side * k * road["lane_width"], 0.15, "CityLaneWhite"))
    objects = []
    for n, (start, end) in enumerate(_stretches(road, junctions, roads)):
        middle = (start + end) / 2
        for offset, width, material in lines:
            centre = [x0 + dx * middle + dz * offset, (ROAD_TOP + MARKING_TOP) / 2, z0 + dz * middle - dx * offset]
            objects.append(_box("%sLine%d" % (road["name"], len(objects)), centre,
                                [width, MARKING_TOP - ROAD_TOP, end - start], material, yaw=yaw))
    return objects


def _building(name, rect, storeys, material, rng):
    """A block of flats or offices: walls, a row of windows round each storey, a roof slab
    and now and then a stair house on top."""
    x0, z0, x1, z1 = rect
    w, d = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    height = storeys * STOREY
    parts = [_box(name, [cx, height / 2, cz], [w, height, d], material, collider=True)]
    for storey in range(storeys):
        sill = storey * STOREY + (STOREY - WINDOW_BAND) / 2 + 0.2
        parts.append(_box("%sWindows%d" % (name, storey), [cx, sill + WINDOW_BAND / 2, cz],
                          [w + 0.1, WINDOW_BAND, d + 0.1], "CityWindow"))
    parts.append(_box(name + "Roof", [cx, height + 0.15, cz], [w + 0.6, 0.3, d + 0.6], rng.choice(ROOFS)))
    if storeys >= 4 and rng.random() < 0.5:
        parts.append(_box(name + "StairHouse", [cx + w / 5, height + 1.5, cz - d / 5], [w / 4, 2.7, d / 4], material))
    return parts


def _overlaps(a, b, margin=0.0):
    return a[0] < b[2] + margin and b[0] < a[2] + margin and a[1] < b[3] + margin and b[1] < a[3] + margin


def keep_out(layout):
    """Areas no building may stand in: roads, the drift square, parks and yards."""
    areas = [road_rect(road) for road in layout["network"]["roads"]]
    square = layout.get("drift_square")
    if square:
        (x, z), (w, d) = square["at"], square["size"]
        areas.append([x - w / 2, z - d / 2, x + w / 2, z + d / 2])
    areas.extend(layout.get("parks", []))
    areas.extend(yard["rect"] for yard in layout.get("yards", []))
    return areas


def _lots(block, lot, pavement):
    """A block cut into roughly lot-sized plots, the pavement left round its edge."""
    x0, z0, x1, z1 = block[0] + pavement, block[1] + pavement, block[2] - pavement, block[3] - pavement
    if x1 - x0 < 8 or z1 - z0 < 8:
        return []
    nx, nz = max(1, round((x1 - x0) / lot)), max(1, round((z1 - z0) / lot))
    w, d = (x1 - x0) / nx, (z1 - z0) / nz
    return [[x0 + i * w, z0 + j * d, x0 + (i + 1) * w, z0 + (j + 1) * d] for i in range(nx) for j in range(nz)]


def _shrunk(rect, rng):
    """Most plots are not built over whole: the building keeps to one side of its plot."""
    x0, z0, x1, z1 = rect
    w, d = (x1 - x0) * rng.uniform(0.55, 1.0), (z1 - z0) * rng.uniform(0.55, 1.0)
    x = x0 if rng.random() < 0.5 else x1 - w
    z = z0 if rng.random() < 0.5 else z1 - d
    return [x, z, x + w, z + d]


def _buildings(layout):
    style = dict({"lot": 45, "storeys": [2, 6], "seed": 1, "facades": FACADES}, **layout.get("style", {}))
    rng = random.Random(style["seed"])
    areas = keep_out(layout)
    blocks, count = [], 0
    for b, block in enumerate(layout.get("blocks", [])):
        parts = []
        for lot in _lots(block, style["lot"], pavement=4):
            if any(_overlaps(lot, area, margin=3) for area in areas):
                continue
            # Plots stay apart so the streets behind them show between the buildings.
            inset = rng.uniform(2, 5)
            footprint = _shrunk([lot[0] + inset, lot[1] + inset, lot[2] - inset, lot[3] - inset], rng)
            storeys = rng.randint(*style["storeys"])
            parts.extend(_building("Building%d" % count, footprint, storeys, rng.choice(style["facades"]), rng))
            count += 1
        if parts:
            blocks.append({"name": "Block%d" % b, "children": parts})
    for building in layout.get("buildings", []):
        (x, z), (w, d) = building["at"], building["size"]
        parts = _building("Building%d" % count, [x - w / 2, z - d / 2, x + w / 2, z + d / 2], building.get("storeys", 3),
                          building.get("material", FACADES[0]), rng)
        blocks.append({"name": "Landmark%d" % count, "children": parts})
        count += 1
    return blocks


def _wall(name, start, end, height=3.0, thickness=1.0, material="CityWall"):
    (x0, z0), (x1, z1) = start, end
    length = math.hypot(x1 - x0, z1 - z0)
    return _box(name, [(x0 + x1) / 2, height / 2, (z0 + z1) / 2], [thickness, height, length], material,
                collider=True, yaw=_yaw(x1 - x0, z1 - z0))


def _perimeter(edge):
    # The wall's inner face stands at the edge; its corners overlap so no gap shows.
    c = edge + 0.5
    return [_wall("PerimeterNorth", [-c - 0.5, c], [c + 0.5, c], height=4),
            _wall("PerimeterSouth", [-c - 0.5, -c], [c + 0.5, -c], height=4),
            _wall("PerimeterWest", [-c, -c - 0.5], [-c, c + 0.5], height=4),
            _wall("PerimeterEast", [c, -c - 0.5], [c, c + 0.5], height=4)]


def _yard(n, yard):
    """A walled compound with its gate in the middle of one side and low sheds inside."""
    x0, z0, x1, z1 = yard["rect"]
    gate = 12.0
    sides = {"south": ([x0, z0], [x1, z0]), "north": ([x0, z1], [x1, z1]),
             "west": ([x0, z0], [x0, z1]), "east": ([x1, z0], [x1, z1])}
    parts = []
    for side, (a, b) in sides.items():
        if side != yard.get("gate"):
            parts.append(_wall("Yard%d%sWall" % (n, side.capitalize()), a, b, height=2.5, thickness=0.6))
            continue
        mx, mz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        ux, uz = (b[0] - a[0]), (b[1] - a[1])
        half = math.hypot(ux, uz)
        ux, uz = ux / half * gate / 2, uz / half * gate / 2
        parts.append(_wall("Yard%d%sWallA" % (n, side.capitalize()), a, [mx - ux, mz - uz], height=2.5, thickness=0.6))
        parts.append(_wall("Yard%d%sWallB" % (n, side.capitalize()), [mx + ux, mz + uz], b, height=2.5, thickness=0.6))
    for s, (sx0, sz0, sx1, sz1) in enumerate(yard.get("sheds", [])):
        height = 6.0
        parts.append(_box("Yard%dShed%d" % (n, s), [(sx0 + sx1) / 2, height / 2, (sz0 + sz1) / 2],
                          [sx1 - sx0, height, sz1 - sz0], "CityShed", collider=True))
        parts.append(_box("Yard%dShed%dRoof" % (n, s), [(sx0 + sx1) / 2, height + 0.2, (sz0 + sz1) / 2],
                          [sx1 - sx0 + 0.8, 0.4, sz1 - sz0 + 0.8], "CityRoof"))
    return {"name": "Yard%d" % n, "children": parts}


def _park(n, rect, rng):
    x0, z0, x1, z1 = rect
    parts = [_flat("Park%dLawn" % n, rect, ROAD_TOP, "CityGrass")]
    spacing = 18.0
    nx, nz = max(1, int((x1 - x0) // spacing)), max(1, int((z1 - z0) // spacing))
    for i in range(nx):
        for j in range(nz):
            if (i + j) % 2:
                continue  # every other place, so the trees stand in a loose chequer
            x = x0 + (i + 0.5) * (x1 - x0) / nx + rng.uniform(-3, 3)
            z = z0 + (j + 0.5) * (z1 - z0) / nz + rng.uniform(-3, 3)
            parts.append(_box("Park%dTrunk%d" % (n, len(parts)), [x, 1.5, z], [0.5, 3, 0.5], "CityTrunk", collider=True))
            parts.append(_box("Park%dCrown%d" % (n, len(parts)), [x, 4.2, z], [3.6, 3, 3.6], "CityLeaves"))
    return {"name": "Park%d" % n, "children": parts}


def _drift_square(square):
    (x, z), (w, d) = square["at"], square["size"]
    radius = min(w, d) * 0.3
    segments = 20
    ring = []
    for i in range(segments):
        angle = 2 * math.pi * (i + 0.5) / segments
        chord = 2 * radius * math.sin(math.pi / segments) + 0.1
        ring.append(_box("CircleMark%d" % i, [radius * math.sin(angle), (ROAD_TOP + MARKING_TOP) / 2, radius * math.cos(angle)],
                         [0.3, MARKING_TOP - ROAD_TOP, chord], "CityLaneWhite", yaw=_yaw(math.cos(angle), -math.sin(angle))))
    surface = _box("Surface", [0, ROAD_TOP / 2, 0], [w, ROAD_TOP, d], "CityAsphalt")
    surface["tag"] = "Road"
    return {"id": "driftsquare", "name": "DriftSquare", "transform": {"position": [x, 0, z]},
            "children": [surface] + ring}


def scene(layout):
    """The layout's world as a scene; fills in the layout's junctions and spawn ids, which
    the modules after this one read."""
    layout["network"] = complete_network(layout["network"])
    layout.setdefault("spawns", ["spawn%d" % i for i in range(len(layout["spawn_points"]))])
    network = layout["network"]
    roads = _roads_by_name(layout)
    ends = {road["name"]: [False, False] for road in network["roads"]}
    for junction in network["junctions"]:
        for name in junction["roads"]:
            road = roads[name]
            for e, end in enumerate((road["from"], road["to"])):
                if math.hypot(end[0] - junction["at"][0], end[1] - junction["at"][1]) < 0.01:
                    ends[name][e] = True
    rng = random.Random(layout.get("style", {}).get("seed", 1) + 1)
    poses = [spawn_pose(layout, point) for point in layout["spawn_points"]]
    # A walled layout needs ground a little past its wall; the car slot waits on the first
    # spawn point.
    size = layout.get("size", 2 * layout.get("perimeter", 200) + 80)
    player = layout.get("player", poses[0][0])
    spawn_points = [{"id": sid, "name": "Spawn%d" % i, "transform": {"position": pos, "euler": [0, yaw, 0]}}
                    for i, (sid, (pos, yaw)) in enumerate(zip(layout["spawns"], poses))]
    markings = [m for road in network["roads"] for m in _markings(road, network["junctions"], roads)]
    walls = _perimeter(layout["perimeter"]) if layout.get("perimeter") else []
    walls += [_wall("Wall%d" % i, w["from"], w["to"], w.get("height", 3.0), w.get("thickness", 1.0))
              for i, w in enumerate(layout.get("walls", []))]
    objects = [
        {"id": "sun", "name": "Directional Light", "transform": {"euler": layout.get("sun", [50, -30, 0])},
         "components": [{"type": "Light", "fields": {"intensity": 1.1}}]},
        {"id": "ground", "name": "Ground", "transform": {"scale": [size, 1, size]},
         "components": [{"type": "BoxCollider", "fields": {"center": [0, -0.5, 0]}},
                        {"type": "MeshFilter", "fields": {"mesh": "Plane"}},
                        {"type": "MeshRenderer", "fields": {"materials": [layout.get("ground", "CityGround")]}}]},
        {"id": "roads", "name": "Roads", "children": [_road_surface(r, ends[r["name"]]) for r in network["roads"]]},
    ]
    if markings:
        objects.append({"id": "markings", "name": "LaneMarkings", "children": markings})
    if layout.get("drift_square"):
        objects.append(_drift_square(layout["drift_square"]))
    buildings = _buildings(layout)
    if buildings:
        objects.append({"id": "buildings", "name": "Buildings", "children": buildings})
    yards = [_yard(n, yard) for n, yard in enumerate(layout.get("yards", []))]
    if walls or yards:
        objects.append({"id": "walls", "name": "Walls", "children": walls + yards})
    if layout.get("parks"):
        objects.append({"id": "parks", "name": "Parks", "children": [_park(n, p, rng) for n, p in enumerate(layout["parks"])]})
    objects += [
        {"id": "spawn", "name": "PlayerSpawn", "tag": "Respawn", "transform": {"position": player}},
        {"id": "player", "name": "PlayerCar", "tag": "Player", "transform": {"position": player}},
        {"id": "spawnpoints", "name": "SpawnPoints", "children": spawn_points},
        {"id": "ui", "name": "Canvas", "layer": 5, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
         "children": []},
    ]
    return {"objects": objects}


def add_assets(assets):
    return add_entries(assets, "materials", MATERIALS)


# Other modules read the junctions and spawn ids from the layouts themselves.
for _layout in LAYOUTS:
    _layout["network"] = complete_network(_layout["network"])
    _layout.setdefault("spawns", ["spawn%d" % i for i in range(len(_layout["spawn_points"]))])
