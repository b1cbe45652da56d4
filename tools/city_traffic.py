"""Road traffic for the driving scenes: the traffic spawner (object "traffic", named
"TrafficManager", with its TrafficSystem) and the traffic lights, laid on the layout's road
network (see tools/city_layout.py for its format).

Lanes. Every road carries lanes each way, lane k centred (k + 0.5) lane widths right of the
centre line. A lane runs the road's whole length through the junctions it crosses and stops
short of its ends: at a junction where the road ends, at the junction's edge; at a dead end
(the city wall), DEAD_END_ROOM metres before it. Short connector lanes carry cars on from
there: through a junction into the roads that start at it (straight on and right turns, and
left turns only where there is no way straight on), or round in a U-turn onto the lanes
the other way. So every lane leads somewhere and cars keep circulating.

Lights. Each junction is one light group; each road meeting there is one phase, so its
two directions have green together while the crossing roads wait. Every lane that arrives
at the junction has a stop line at the junction's edge, and every approach has a pole with
three lamps on the right of the road. The groups start at different points of their
cycle. Their timing comes from the TSTrafficLightGroupManager on the "TrafficLights" object.
"""
import math

from scene_json import add_entries, find_object

LANE_HEIGHT = 0.02        # the road surface
DEAD_END_ROOM = 8.0       # m kept clear before a road's dead end, for the U-turn
JUNCTION_MARGIN = 1.5     # m past the crossing road's edge where the stop line is drawn
UTURN_REACH = 4.0         # m a U-turn runs on past its lane's end
CAR_COUNT = 30
GREEN, YELLOW = 25.0, 5.0
GROUP_STAGGER = 7.0       # s between neighbouring junctions' cycles

# Everyday cars of the streets: white and silver saloons, hatchbacks, yellow taxis, vans.
CAR_KINDS = [
    {"name": "Saloon", "bodySize": [1.75, 0.62, 4.3], "cabinSize": [1.55, 0.5, 2.1], "cabinOffset": -0.2,
     "paint": [0.92, 0.92, 0.9, 1], "speedFactor": 1.0, "weight": 3},
    {"name": "SilverSaloon", "bodySize": [1.75, 0.62, 4.3], "cabinSize": [1.55, 0.5, 2.1], "cabinOffset": -0.2,
     "paint": [0.66, 0.68, 0.7, 1], "speedFactor": 0.95, "weight": 2},
    {"name": "Hatchback", "bodySize": [1.65, 0.6, 3.8], "cabinSize": [1.5, 0.52, 2.0], "cabinOffset": -0.4,
     "paint": [0.62, 0.16, 0.14, 1], "speedFactor": 0.95, "weight": 2},
    {"name": "Taxi", "bodySize": [1.75, 0.62, 4.3], "cabinSize": [1.55, 0.5, 2.1], "cabinOffset": -0.2,
     "paint": [0.95, 0.78, 0.1, 1], "speedFactor": 1.05, "weight": 1.5},
    {"name": "Van", "bodySize": [1.9, 1.1, 4.8], "cabinSize": [1.8, 0.55, 3.4], "cabinOffset": -0.6,
     "paint": [0.3, 0.42, 0.62, 1], "speedFactor": 0.85, "weight": 1},
    {"name": "Pickup", "bodySize": [1.85, 0.7, 5.0], "cabinSize": [1.7, 0.6, 1.6], "cabinOffset": 0.6,
     "paint": [0.22, 0.24, 0.25, 1], "speedFactor": 0.9, "weight": 1},
]

MATERIALS = {
    "TrafficPole": {"color": "#4a4d50"},
    "TrafficHousing": {"color": "#1d1f21"},
    "TrafficLampOff": {"color": "#202020"},
}


# ---- geometry on the ground plane (x, z)

def _r(value):
    return round(value, 3)


def _point(x, z):
    return [_r(x), LANE_HEIGHT, _r(z)]


def _road_frame(road):
    (x0, z0), (x1, z1) = road["from"], road["to"]
    length = math.hypot(x1 - x0, z1 - z0)
    dx, dz = (x1 - x0) / length, (z1 - z0) / length
    return (x0, z0), (dx, dz), length


def _half_width(road):
    return road["lanes"] * road["lane_width"]


def _speed_limit(road):
    # Avenues of two lanes or more each way at 50 km/h, streets at 40.
    return 13.9 if road["lanes"] >= 2 else 11.1


def _roads_at(junction, roads):
    if "roads" in junction:
        return [name for name in junction["roads"] if name in roads]
    # A junction listed without its roads: those whose centre line passes it.
    names = []
    for name, road in roads.items():
        (x0, z0), (dx, dz), length = _road_frame(road)
        px, pz = junction["at"][0] - x0, junction["at"][1] - z0
        along = px * dx + pz * dz
        if -0.5 <= along <= length + 0.5 and abs(px * dz - pz * dx) < 0.5:
            names.append(name)
    return names


def _along(road, at):
    (x0, z0), (dx, dz), _ = _road_frame(road)
    return (at[0] - x0) * dx + (at[1] - z0) * dz


def _cross(a, b):
    return a[0] * b[1] - a[1] * b[0]


def _meet(p, d, q, e):
    """Where the line through p along d meets the line through q along e, or None."""
    den = _cross(d, e)
    if abs(den) < 1e-6:
        return None
    t = _cross((q[0] - p[0], q[1] - p[1]), e) / den
    return p[0] + d[0] * t, p[1] + d[1] * t


# ---- the network's lanes

class _Lane:
    def __init__(self, road, k, forward, start, end):
        """Lane k of a road one way, from `start` to `end` metres along the road's own
        centre line (from its "from" end)."""
        (x0, z0), (dx, dz), _ = _road_frame(road)
        self.road, self.k, self.forward = road["name"], k, forward
        self.direction = (dx, dz) if forward else (-dx, -dz)
        # Right of a heading (x, z) is (z, -x).
        offset = (k + 0.5) * road["lane_width"]
        rx, rz = self.direction[1] * offset, -self.direction[0] * offset
        self.first = (x0 + dx * start + rx, z0 + dz * start + rz)
        self.last = (x0 + dx * end + rx, z0 + dz * end + rz)
        self.start, self.end = start, end
        self.width = road["lane_width"]
        self.speed = _speed_limit(road)
        self.points = [self.first, self.last]
        self.next = []

    def length(self):
        return abs(self.end - self.start)

    def distance_to(self, along):
        """Lane metres from its first point to `along` metres of the road's centre line."""
        return along - self.start if self.forward else self.start - along


def _lanes(network):
    roads = {road["name"]: road for road in network["roads"]}
    junctions = network.get("junctions", [])
    meeting = [(j, _roads_at(j, roads)) for j in junctions]

    def clear(junction_roads, name):
        others = [_half_width(roads[n]) for n in junction_roads if n != name]
        return (max(others) if others else 0.0) + JUNCTION_MARGIN

    def end_junction(road, at_end):
        point = road["to"] if at_end else road["from"]
        for junction, names in meeting:
            if road["name"] in names and math.hypot(point[0] - junction["at"][0], point[1] - junction["at"][1]) < 0.01:
                return junction, names
        return None, None

    lanes = []
    ends = {}  # (road, at_end) -> (junction, names)
    for road in network["roads"]:
        _, _, length = _road_frame(road)
        trims = []
        for at_end in (False, True):
            junction, names = end_junction(road, at_end)
            ends[(road["name"], at_end)] = (junction, names)
            trims.append(clear(names, road["name"]) if junction else DEAD_END_ROOM)
        for k in range(road["lanes"]):
            lanes.append(_Lane(road, k, True, trims[0], length - trims[1]))
        for k in range(road["lanes"]):
            lanes.append(_Lane(road, k, False, length - trims[1], trims[0]))
    lanes = [lane for lane in lanes if lane.length() > 1.0]

    def arriving(lane):
        return ends[(lane.road, lane.forward)]

    def departing(lane):
        return ends[(lane.road, not lane.forward)]

    connectors = []
    for lane in lanes:
        junction, _ = arriving(lane)
        targets = []
        if junction is not None:
            starting = [other for other in lanes if other.road != lane.road and departing(other)[0] is junction]
            straight = [o for o in starting if o.direction[0] * lane.direction[0] + o.direction[1] * lane.direction[1] > 0.9]
            rights = [o for o in starting if _cross(lane.direction, o.direction) < -0.5]
            lefts = [o for o in starting if _cross(lane.direction, o.direction) > 0.5]
            targets = straight + rights + (lefts if not straight else [])
            # One lane of each road it may turn into: the one matching its own, or the nearest.
            chosen = {}
            for other in targets:
                best = chosen.get(other.road)
                if best is None or abs(other.k - lane.k) < abs(best.k - lane.k):
                    chosen[other.road] = other
            targets = list(chosen.values())
        if not targets:
            # A dead end, or a road ending at one that only crosses: back the other way.
            targets = [other for other in lanes if other.road == lane.road and other.forward != lane.forward
                       and other.k == lane.k]
            for other in targets:
                reach = (lane.last[0] + lane.direction[0] * UTURN_REACH, lane.last[1] + lane.direction[1] * UTURN_REACH)
                back = (other.first[0] - other.direction[0] * UTURN_REACH, other.first[1] - other.direction[1] * UTURN_REACH)
                connectors.append((lane, other, [lane.last, reach, back, other.first], 4.0))
            continue
        for other in targets:
            corner = _meet(lane.last, lane.direction, other.first, other.direction)
            points = [lane.last, other.first] if corner is None else [lane.last, corner, other.first]
            connectors.append((lane, other, points, 6.0 if corner is not None else lane.speed))

    out = [{"name": "%s%s%d" % (lane.road, "+" if lane.forward else "-", lane.k), "lane": lane} for lane in lanes]
    index = {id(entry["lane"]): i for i, entry in enumerate(out)}
    for n, (source, target, points, speed) in enumerate(connectors):
        out.append({"name": "Link%d" % n, "points": points, "width": source.width, "speed": speed,
                    "next": [index[id(target)]]})
        out[index[id(source)]].setdefault("next", []).append(len(out) - 1)
    return out, lanes, meeting, roads, clear


def _lane_fields(entry):
    lane = entry.get("lane")
    points = lane.points if lane else entry["points"]
    fields = {"name": entry["name"], "points": [_point(x, z) for x, z in points],
              "width": lane.width if lane else entry["width"], "speedLimit": lane.speed if lane else entry["speed"]}
    if entry.get("next"):
        fields["next"] = entry["next"]
    if not lane:
        fields["spawns"] = False  # cars come into the links; none appear inside a junction
    return fields


# ---- the lights

def _lamp(oid, name, y, material="TrafficLampOff"):
    return {"id": oid, "name": name,
            "transform": {"position": [0, y, 0.19], "euler": [90, 0, 0], "scale": [0.26, 0.04, 0.26]},
            "components": [{"type": "MeshFilter", "fields": {"mesh": "Cylinder"}},
                           {"type": "MeshRenderer", "fields": {"materials": [material]}}]}


def _pole(oid, name, at, facing):
    """A pole on the right of an approach, its lamps turned to the cars coming along
    `facing`."""
    yaw = round(math.degrees(math.atan2(-facing[0], -facing[1])) % 360, 3)
    housing = oid + "_lights"
    return {"id": oid, "name": name, "transform": {"position": [_r(at[0]), 0, _r(at[1])], "euler": [0, yaw, 0]},
            "children": [
                {"name": "Pole", "transform": {"position": [0, 1.8, 0], "scale": [0.18, 3.6, 0.18]},
                 "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}},
                                {"type": "MeshRenderer", "fields": {"materials": ["TrafficPole"]}}]},
                {"id": housing, "name": "Lights", "transform": {"position": [0, 4.1, 0]},
                 "components": [{"type": "TrafficLight", "fields": {
                     "redLamp": "@%s_red#MeshRenderer" % oid, "yellowLamp": "@%s_yellow#MeshRenderer" % oid,
                     "greenLamp": "@%s_green#MeshRenderer" % oid}}],
                 "children": [
                     {"name": "Housing", "transform": {"scale": [0.45, 1.3, 0.35]},
                      "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}},
                                     {"type": "MeshRenderer", "fields": {"materials": ["TrafficHousing"]}}]},
                     _lamp(oid + "_red", "Red", 0.4), _lamp(oid + "_yellow", "Yellow", 0.0),
                     _lamp(oid + "_green", "Green", -0.4)]}]}, "@%s#TrafficLight" % housing


def _light_groups(entries, meeting, roads, clear):
    groups, poles = [], []
    for j, (junction, names) in enumerate(meeting):
        if not names:
            continue
        stop_lines = []
        for phase, name in enumerate(names):
            road = roads[name]
            along = _along(road, junction["at"])
            edge = clear(names, name)
            (x0, z0), (dx, dz), _ = _road_frame(road)
            for forward in (True, False):
                approach = [(i, e["lane"]) for i, e in enumerate(entries)
                            if e.get("lane") and e["lane"].road == name and e["lane"].forward == forward]
                lines = []
                for i, lane in approach:
                    stop = lane.distance_to(along - edge if forward else along + edge)
                    if 1.0 < stop <= lane.length() + 0.01:
                        lines.append((i, min(stop, lane.length() - 0.5)))
                if not lines:
                    continue
                direction = (dx, dz) if forward else (-dx, -dz)
                stop_at = along - edge if forward else along + edge
                side = _half_width(road) + 0.9
                at = (x0 + dx * stop_at + direction[1] * side, z0 + dz * stop_at - direction[0] * side)
                # Named for the junction, the road and the way its cars come: "Junction0_MainStreetFwd".
                pole, light = _pole("light%d_%d%s" % (j, phase, "f" if forward else "r"),
                                    "%s_%s%s" % (junction["name"], name, "Fwd" if forward else "Rev"), at, direction)
                poles.append(pole)
                stop_lines += [{"lane": i, "distance": _r(stop), "phase": phase, "light": light} for i, stop in lines]
        if stop_lines:
            groups.append({"name": junction["name"], "offset": (j * GROUP_STAGGER) % (2 * (GREEN + YELLOW)),
                           "stopLines": stop_lines})
    return groups, poles


# ---- the scene

def _centre(network):
    xs = [p[0] for road in network["roads"] for p in (road["from"], road["to"])]
    zs = [p[1] for road in network["roads"] for p in (road["from"], road["to"])]
    return (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2, max(max(xs) - min(xs), max(zs) - min(zs))


def add_to_scene(scene, layout):
    network = layout.get("network") or {}
    if not network.get("roads"):
        return scene
    entries, _, meeting, roads, clear = _lanes(network)
    groups, poles = _light_groups(entries, meeting, roads, clear)
    cx, cz, span = _centre(network)
    # A spawner that stays put covers the whole network; one riding on the player's car
    # keeps the traffic around it.
    rides = layout["kind"] == "torvel2"
    radius = 220.0 if rides else _r(span * 0.75 + 20)
    spawner = {"id": "traffic", "name": "TrafficManager", "transform": {"position": [_r(cx), 0, _r(cz)]},
               "components": [{"type": "TrafficSystem", "fields": {
                   "lanes": [_lane_fields(e) for e in entries], "lightGroups": groups, "carKinds": CAR_KINDS,
                   "carCount": CAR_COUNT, "spawnRadius": radius, "despawnRadius": _r(radius + 40),
                   # Where the set-up may put the player's car: no traffic car appears there.
                   "keepClear": ["@spawn"] + ["@" + sid for sid in layout.get("spawns", [])],
                   "keepClearRadius": 30}}]}
    lights = {"id": "trafficlights", "name": "TrafficLights",
              "components": [{"type": "TSTrafficLightGroupManager",
                              "fields": {"greenLightTime": GREEN, "yellowLightTime": YELLOW}}],
              "children": poles}
    objects = scene["objects"]
    at = objects.index(find_object(objects, "spawnpoints")) + 1
    objects[at:at] = [lights, spawner]
    return scene


def add_assets(assets):
    return add_entries(assets, "materials", MATERIALS)
