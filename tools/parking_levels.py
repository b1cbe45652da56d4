"""The parking levels of the level layout ("Parking"): one course per level, each with its bay
(four corner triggers around a Station), its spawn point, reward, time limit and title, and
the level scene's manager, timer, displays and panels.

    LEVELS         the level table; every per-level list of the scene is made from it
    spawn_points() the spawn point of each level, for tools/city_other_layouts.py
    add_to_scene   adds the levels, the arrow, the displays and panels to the level layout
                   (called by tools/gen_city_scenes.py after city_flow, for kind "level")

All levels share one yard of the lot, between the two aisles south of the cross aisle; only
the current level's course is shown, so the courses may overlap. Levels get harder as they
go: the bay narrows and shortens, more cones line the way, the later ones are parked in
reverse and after a turn, and from level 20 on (index 19) the clock runs, with less time
each level.

A course is one object with a box collider list and a Colision, so a touch anywhere on it is
one touch; what is drawn are its children, without colliders of their own.
"""
import garage_parking
from scene_json import add_entries, button, call, find_object, image, text

YARD = (0.0, -60.0)   # world x, z of the yard's middle
YARD_HALF = 34.0      # the playable area reaches this far from the middle; past it restarts
RIDE_HEIGHT = 0.05
LEVEL_COUNT = 24
LAST_UNTIMED = 18     # index; the clock runs from the next level on
PARKING_BUILD_INDEX = 4

# A bay's corner reaches in from the bay's edge far enough that the smallest car, centred
# in the widest bay, still lies in all four corners with this much to spare (m); a car
# half outside the bay never does.
CORNER_SPARE = 0.35
CORNER_HEIGHT = 2.0

# Titles, stored shaped for display (visual order, presentation forms).
TITLES = {
    "ahead": "ﻢﯿﻘﺘﺴﻣ ﮎﺭﺎﭘ",          # straight in
    "offset": "ﺞﮐ ﮎﺭﺎﭘ",              # in at a slant
    "reverse": "ﺐﻘﻋ ﻩﺪﻧﺩ ﮎﺭﺎﭘ",       # in reverse
    "turn": "ﮎﺭﺎﭘ ﻭ ﭻﯿﭘ",             # turn and park
    "reverse_turn": "ﭻﯿﭘ ﺎﺑ ﺐﻘﻋ ﻩﺪﻧﺩ",  # reverse with a turn
    "timed": "ﻥﺎﻣﺯ ﺎﺑ ﮎﺭﺎﭘ",          # against the clock
}

NEIGHBOUR_PAINTS = ["#7f8c8d", "#2e4053", "#a93226", "#d4ac0d", "#1e8449", "#5b2c6f"]


def _kind(index):
    if index < 4:
        return "ahead"
    if index < 8:
        return "offset"
    if index < 12:
        return "reverse"
    if index < 16:
        return "turn"
    return "reverse_turn"


def _lerp(a, b, t):
    return round(a + (b - a) * t, 3)


def _level(index):
    """One level: where the car starts, where the bay is and how it is turned (both in the
    yard's frame: x, z, yaw), the bay's size and what lines the way."""
    t = index / (LEVEL_COUNT - 1)
    kind = _kind(index)
    width, depth = _lerp(3.4, 2.5, t), _lerp(6.4, 5.5, t)
    side = 1 if index % 2 == 0 else -1  # offsets and turns alternate sides
    if kind == "ahead":
        start, bay = (0, -16, 0), (0, 0, 0)
    elif kind == "offset":
        start, bay = (0, -20, 0), (side * (3 + index - 4), 0, 0)
    elif kind == "reverse":
        # Facing away from the bay: the car backs straight in and stands nose out.
        start, bay = (0, -15, 180), (0, 0, 180)
    elif kind == "turn":
        # Along the lane in front of the bays, then a quarter turn in.
        start, bay = (-side * 20, -8, 90 if side > 0 else 270), (0, 0, 0)
    else:
        # Past the bay along the lane, then back into it with a quarter turn.
        start, bay = (-side * 20, -8, 90 if side > 0 else 270), (0, 0, 180)
    timed = index > LAST_UNTIMED
    return {
        "index": index, "kind": kind, "start": start, "bay": bay, "width": width, "depth": depth,
        "cones": 2 + index // 3,
        "reward": 100 + 20 * index,
        # The clock only runs from level 20 on; earlier levels keep a time for the table.
        "time": 45.0 - 3.0 * (index - LAST_UNTIMED - 1) if timed else 60.0,
        "title": TITLES["timed"] if timed else TITLES[kind],
        "checkpoints": kind in ("turn", "reverse_turn"),
    }


LEVELS = [_level(i) for i in range(LEVEL_COUNT)]


def _world(x, z):
    return [round(YARD[0] + x, 3), round(YARD[1] + z, 3)]


def spawn_points():
    """(position, yaw) per level, in "LevelID" order."""
    points = []
    for level in LEVELS:
        x, z, yaw = level["start"]
        wx, wz = _world(x, z)
        points.append(([wx, RIDE_HEIGHT, wz], yaw))
    return points


# ---- pieces

def _drawn(name, position, scale, material, mesh="Box", yaw=0):
    transform = {"position": position, "scale": scale}
    if yaw:
        transform["euler"] = [0, yaw, 0]
    return {"name": name, "transform": transform, "components": [
        {"type": "MeshFilter", "fields": {"mesh": mesh}},
        {"type": "MeshRenderer", "fields": {"materials": [material]}}]}


class _Course:
    """The course of one level: drawn pieces and, for each, the box the car touches, both
    in the level's own frame (the yard's middle, unturned)."""

    def __init__(self):
        self.pieces, self.boxes = [], []

    def box(self, name, x, z, size, material, yaw=0, y=None):
        height = size[1]
        centre_y = height / 2 if y is None else y
        self.pieces.append(_drawn(name, [round(x, 3), round(centre_y, 3), round(z, 3)], size, material, yaw=yaw))
        # A turned piece touches as the box around it; only quarter turns are used.
        sx, sz = (size[2], size[0]) if yaw % 180 == 90 else (size[0], size[2])
        self.boxes.append({"center": [round(x, 3), round(centre_y, 3), round(z, 3)], "size": [sx, height, sz]})

    def cone(self, name, x, z):
        self.pieces.append(_drawn(name, [round(x, 3), 0.35, round(z, 3)], [0.4, 0.35, 0.4], "ParkingCone", mesh="Cylinder"))
        self.boxes.append({"center": [round(x, 3), 0.35, round(z, 3)], "size": [0.4, 0.7, 0.4]})

    def parked_car(self, name, x, z, yaw, paint):
        """A neighbour standing in the next bay: body and cabin, touched as its body."""
        bw, bh, bl = 1.8, 0.9, 4.3
        self.box(name, x, z, [bw, bh, bl], paint, yaw=yaw, y=0.3 + bh / 2)
        self.pieces.append(_drawn(name + "Cabin", [round(x, 3), 1.0, round(z, 3)], [1.6, 0.5, 2.0], "CarGlass", yaw=yaw))


def _course(level):
    course = _Course()
    bx, bz, yaw = level["bay"]
    w, d = level["width"], level["depth"]
    i = level["index"]
    # Neighbours on both sides of the bay, a little past its lines, and a wall behind it.
    # Every bay opens toward -z, where the car comes from, whichever way it parks.
    back = 1
    for s, name in ((-1, "NeighbourLeft"), (1, "NeighbourRight")):
        nx, nz = bx + s * (w / 2 + 0.35 + 0.9), bz
        course.parked_car(name, nx, nz, 0, "ParkingNeighbour%d" % ((i + s) % len(NEIGHBOUR_PAINTS)))
    course.box("BackWall", bx, bz + back * (d / 2 + 0.6), [w + 6.0, 0.8, 0.4], "ParkingBarrier")
    # Cones line the way in, closer together on later levels.
    sx, sz, _ = level["start"]
    cones = level["cones"]
    if level["kind"] in ("ahead", "offset", "reverse"):
        # Both sides of the run from the start to the bay's mouth.
        mouth = bz - back * (d / 2 + 1.0)
        lane = max(w + 1.6, 3.6)
        for c in range(cones):
            f = (c + 1) / (cones + 1)
            z = sz + (mouth - sz) * f
            x = sx + (bx - sx) * f
            course.cone("Cone%dL" % c, x - lane / 2 - 0.6, z)
            course.cone("Cone%dR" % c, x + lane / 2 + 0.6, z)
    else:
        # The far side of the lane the car drives along, and its end.
        lane_z = sz
        far = lane_z - 3.8
        for c in range(cones):
            x = sx + (bx - sx) * 1.4 * (c + 0.5) / cones
            course.cone("Cone%d" % c, x, far)
        course.box("LaneEnd", bx - (sx - bx) * 0.6, lane_z, [0.4, 0.8, 7.0], "ParkingBarrier")
    return course


def _bay(level, sid):
    """The bay: its Station (centre, turned as the car should stand), the surface whose
    colour shows how far the car is in, its lines and the four corner triggers."""
    bx, bz, yaw = level["bay"]
    w, d = level["width"], level["depth"]
    small_w, small_l = garage_parking.smallest_footprint()
    reach_x = round((w - small_w) / 2 + CORNER_SPARE, 3)
    reach_z = round((d - small_l) / 2 + CORNER_SPARE, 3)
    corners = []
    cid = ["%s_c%d" % (sid, k) for k in range(4)]
    for k, (cx, cz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        corners.append({
            "id": cid[k], "name": "Corner%d" % (k + 1),
            "transform": {"position": [round(cx * (w - reach_x) / 2, 3), CORNER_HEIGHT / 2, round(cz * (d - reach_z) / 2, 3)]},
            "components": [
                {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [reach_x, CORNER_HEIGHT, reach_z]}},
                {"type": "TriggerManager", "fields": {
                    "ParkRenderer": "@%s_spot#MeshRenderer" % sid,
                    "Coll1": "@%s#TriggerManager" % cid[0], "Coll2": "@%s#TriggerManager" % cid[1],
                    "Coll3": "@%s#TriggerManager" % cid[2], "Coll4": "@%s#TriggerManager" % cid[3],
                    "parkmanager": "@parking#ParkinggManager"}}]})
    spot = _drawn("Spot", [0, 0.02, 0], [w, 0.01, d], "ParkingSpot")
    spot["id"] = sid + "_spot"
    lines = [_drawn("LineLeft", [-w / 2, 0.03, 0], [0.12, 0.01, d], "ParkingLine"),
             _drawn("LineRight", [w / 2, 0.03, 0], [0.12, 0.01, d], "ParkingLine"),
             # At the closed end, which is behind a car that parks nose out.
             _drawn("LineBack", [0, 0.03, d / 2 if yaw == 0 else -d / 2], [w + 0.12, 0.01, 0.12], "ParkingLine")]
    return {"id": sid, "name": "Station%d" % level["index"],
            "transform": {"position": [bx, 0, bz], "euler": [0, yaw, 0]},
            "children": [spot] + lines + corners}


def _checkpoints(level, lid):
    """Markers along the lane to the bay; only the next one to pass stands."""
    sx, sz, _ = level["start"]
    bx, _, _ = level["bay"]
    marks = []
    for k in range(3):
        x = sx + (bx - sx) * (k + 1) / 4
        marks.append({"id": "%s_cp%d" % (lid, k), "name": "Checkpoint%d" % k, "active": k == 0,
                      "transform": {"position": [round(x, 3), 0.02, sz], "scale": [0.6, 0.05, 3.2]},
                      "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}},
                                     {"type": "MeshRenderer", "fields": {"materials": ["ParkingCheckpoint"]}},
                                     # 40 × 0.05: two metres tall where the car passes.
                                     {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1, 40, 1]}},
                                     {"type": "Checkpoint"}]})
    return {"id": lid + "_checkpoints", "name": "Checkpoints",
            "components": [{"type": "CheckpointManager",
                            "fields": {"checkpoints": ["@%s" % m["id"] for m in marks]}}],
            "children": marks}


def _level_root(level):
    lid = "level%d" % level["index"]
    course = _course(level)
    course_obj = {"id": lid + "_course", "name": "Course",
                  "components": [{"type": "MeshCollider", "fields": {"boxes": course.boxes}}, {"type": "Colision"}],
                  "children": course.pieces}
    children = [course_obj]
    if level["checkpoints"]:
        children.append(_checkpoints(level, lid))
    wx, wz = _world(0, 0)
    root = {"id": lid, "name": "Level%d" % level["index"], "active": False,
            "transform": {"position": [wx, 0, wz]}, "children": children}
    return root


def _edges():
    """Where the playable area ends: the car's collider tagged "CarColl" crossing any edge
    starts the level again, and so does anything falling below the ground."""
    cx, cz = YARD
    h = YARD_HALF
    edges = []
    for k, (x, z, sx, sz) in enumerate(((0, -h, 2 * h, 1), (0, h, 2 * h, 1), (-h, 0, 1, 2 * h), (h, 0, 1, 2 * h))):
        edges.append({"name": "Edge%d" % k, "transform": {"position": [cx + x, 1.5, cz + z]},
                      "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [sx, 3, sz]}},
                                     {"type": "Trigger_Restart"}]})
    edges.append({"name": "BelowGround", "transform": {"position": [cx, -20, cz]},
                  "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [400, 2, 400]}},
                                 {"type": "RestartWithColision"}]})
    return {"id": "areaedges", "name": "AreaEdges", "children": edges}


def _arrow():
    """The guidance arrow rides with the chase camera, ahead of and below its eye, so it
    stands over the car; its bar turns black, red and green with the bay."""
    return {"id": "arrow", "name": "Arrow", "tag": "Arrow",
            "transform": {"position": [0, 0.7, 7], "scale": [0.3, 0.15, 1.6]},
            "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}},
                           {"type": "MeshRenderer", "fields": {"materials": ["ParkingArrow"]}},
                           {"type": "LookAt", "fields": {"Station": ["@station%d" % i for i in range(LEVEL_COUNT)]}}],
            "children": [_drawn("Head", [0, 0, 0.6], [2.4, 1.0, 0.3], "ParkingArrowHead")]}


# ---- displays and panels

LM = "@levelmanager#LevelManager"
TIMER = "@leveltimer#LevelTimer"
LEVEL_SCRIPT = "@levelscript#Load_level"
CARRIER_KEEPER = "@carrierkeeper#InGameManager"


def _label(oid, name, rect, value, size=36, color="#ffffff"):
    obj = {"name": name, "components": [text(value, rect, size, color)]}
    if oid:
        obj["id"] = oid
    return obj


def _panel(oid, name, rect, color, children, active=True):
    obj = {"id": oid, "name": name, "components": [image(rect, color)], "children": children}
    if not active:
        obj["active"] = False
    return obj


def _leave_buttons(prefix, y):
    restart = button(prefix + "restart", "RestartButton", ([0.5, 0.5], [-170, y], [300, 100]),
                     [call(LEVEL_SCRIPT, "Restart")], label="RESTART")
    garage = button(prefix + "garage", "GarageButton", ([0.5, 0.5], [170, y], [300, 100]),
                    [call(CARRIER_KEEPER, "GetAndDestroyCars", 0), call(CARRIER_KEEPER, "GetAndDestroyCars", 1),
                     call(LEVEL_SCRIPT, "LoadLevel", "Garage")], label="GARAGE", color="#c0392b")
    return [restart, garage]


def _hud():
    title = _panel("leveltitle", "LevelTitle", ([0.5, 1], [0, -60], [620, 100]), "#17202acc", [
        _label("levelvalue", "LevelValue", ([0, 0.5], [60, 0], [100, 90]), "1", 52, "#f4d03f"),
        _label("leveltext", "LevelText", ([0.5, 0.5], [50, 0], [480, 90]), "", 40)])
    distance = _panel("distancepanel", "Distance", ([1, 1], [-340, -200], [260, 90]), "#17202acc", [
        _label(None, "Label", ([0, 0.5], [55, 0], [100, 80]), "DIST", 26, "#aab7b8"),
        _label("distancetext", "DistanceText", ([1, 0.5], [-70, 0], [130, 80]), "0", 44)])
    touches = _panel("touchpanel", "Touches", ([1, 1], [-340, -300], [260, 90]), "#17202acc", [
        _label(None, "Label", ([0, 0.5], [55, 0], [100, 80]), "HIT", 26, "#aab7b8"),
        _label("touchtext", "TouchCounter", ([1, 0.5], [-70, 0], [130, 80]), "1/0", 44, "#e74c3c")])
    timer = _panel("timermenu", "TimerMenu", ([0.5, 1], [0, -170], [300, 90]), "#922b21cc", [
        _label("timertext", "TimerText", None, "00 : 00", 48)])
    # The clock waits for this button; pressing it hides it (its switch starts shown).
    start = button("startbutton", "StartButton", ([0.5, 0.5], [0, -90], [300, 90]),
                   [call(TIMER, "StartTimer"), call("@startswitch#LoadCars", "onchange")], label="START", color="#27ae60")
    timer["children"].append(start)
    used = _panel("usertimepanel", "UserTimePanel", ([1, 1], [-340, -400], [260, 90]), "#17202acc", [
        _label("yourtime", "YourTime", None, "00 : 00", 40)])
    return [title, distance, touches, timer, used]


def _success_panel():
    offer = _panel("rewardadmenu", "RewardAdOffer", ([0.5, 0.5], [0, -20], [520, 80]), "#1f618d", [
        _label(None, "Label", ([0, 0.5], [150, 0], [280, 70]), "AD BONUS", 28),
        _label("rewardadsvalue", "RewardAdsValue", ([1, 0.5], [-90, 0], [160, 70]), "0", 40, "#f4d03f")],
        active=False)
    nxt = button("nextlevelbutton", "NextLevelButton", ([0.5, 0.5], [0, -140], [640, 100]),
                 [call(LM, "NextLevel"), call(LEVEL_SCRIPT, "Restart")], label="NEXT LEVEL", color="#27ae60")
    children = [
        _label(None, "Heading", ([0.5, 1], [0, -60], [700, 80]), "PARKED", 56, "#2ecc71"),
        _label("succseslevelvalue", "SuccsesLevelValue", ([0.5, 1], [0, -140], [200, 70]), "1", 48, "#f4d03f"),
        _label(None, "RewardLabel", ([0.5, 0.5], [-120, 80], [260, 70]), "COINS", 32, "#aab7b8"),
        _label("rewardvalue", "RewardValue", ([0.5, 0.5], [120, 80], [220, 70]), "0", 48, "#f4d03f"),
        offer, nxt] + _leave_buttons("success", -260)
    return _panel("parkingpanel", "SuccessPanel", ([0.5, 0.5], [0, 0], [900, 700]), "#17202aee", children, active=False)


def _failure_panel():
    children = [_label("faildlevelvalue", "FaildLevelValue", ([0.5, 1], [0, -120], [800, 100]), "", 52, "#e74c3c")]
    children += _leave_buttons("fail", -120)
    return _panel("faildmenu", "FailPanel", ([0.5, 0.5], [0, 0], [900, 500]), "#17202aee", children, active=False)


def _managers():
    texts = {"RewardValue": "@rewardvalue#Text", "RewardAdsValue": "@rewardadsvalue#Text",
             "LvelText": "@leveltext#Text", "LevelValue": "@levelvalue#Text",
             "SuccsesLevelValue": "@succseslevelvalue#Text", "FaildLevelValue": "@faildlevelvalue#Text",
             "Colision": "@touchtext#Text", "DistanceText": "@distancetext#Text"}
    fields = {
        "Levels": ["@level%d" % i for i in range(LEVEL_COUNT)],
        "levelReward": [lv["reward"] for lv in LEVELS],
        "NextlevelBtn": "@nextlevelbutton",
        "Station": ["@station%d" % i for i in range(LEVEL_COUNT)],
        "LevelText": [lv["title"] for lv in LEVELS],
        "Timermenu": "@timermenu", "UserEndTimePanel": "@usertimepanel", "FaildMenu": "@faildmenu",
        "lvltimer": TIMER, "GPManager": "@manager#GameplayManager",
        "SuccsessLvlSound": "@succseslevel#AudioSource", "RewardAdMenu": "@rewardadmenu",
    }
    fields.update(texts)
    return [
        {"id": "levelmanager", "name": "LevelManager", "tag": "Manager",
         "components": [{"type": "LevelManager", "fields": fields}]},
        {"id": "leveltimer", "name": "LevelTimer", "components": [{"type": "LevelTimer", "fields": {
            "FaildPanel": "@faildmenu", "TimerText": "@timertext#Text", "yourTime": "@yourtime#Text",
            "levelsTime": [lv["time"] for lv in LEVELS], "GPmanager": "@manager#GameplayManager"}}]},
        {"id": "parking", "name": "ParkingManager", "components": [{"type": "ParkinggManager", "fields": {
            "ParkingPanel": "@parkingpanel", "ControlsCanvas": "@controls", "levelmanager": LM}}]},
        {"id": "startswitch", "name": "StartSwitch",
         "components": [{"type": "LoadCars", "fields": {"settingmenu": "@startbutton", "state": False}}]},
        {"id": "succseslevel", "name": "Succseslevel",
         "components": [{"type": "AudioSource", "fields": {"clip": "CoinCredit", "playOnAwake": False}}]},
    ]


def add_to_scene(scene, layout):
    if layout["kind"] != "level":
        return scene
    objects = scene["objects"]
    levels = [_level_root(lv) for lv in LEVELS]
    stations = [_bay(lv, "station%d" % lv["index"]) for lv in LEVELS]
    for root, station in zip(levels, stations):
        # As the level's child the bay shows and hides with its course.
        root["children"].append(station)
    at = objects.index(find_object(objects, "spawnpoints")) + 1
    objects[at:at] = [{"id": "levels", "name": "Levels", "children": levels}, _edges()] + _managers()
    find_object(objects, "camera").setdefault("children", []).append(_arrow())

    canvas = find_object(objects, "ui")["children"]
    # The driving controls hide together when the level is won; the pause button with them,
    # since resuming from the pause menu would set the won level's clock going again.
    controls = [c for c in canvas if c.get("id") in ("hornbutton", "gobutton", "pausebutton")]
    for c in controls:
        canvas.remove(c)
    at = canvas.index(find_object(canvas, "pausemenu"))
    canvas[at:at] = _hud() + [_success_panel(), _failure_panel(), {"id": "controls", "name": "Controls", "children": controls}]
    return scene


MATERIALS = {
    "ParkingSpot": {"color": "#ffffff"},
    "ParkingLine": {"color": "#f1c40f"},
    "ParkingArrow": {"color": "#000000"},
    "ParkingArrowHead": {"color": "#ecf0f1"},
    "ParkingCone": {"color": "#e67e22"},
    "ParkingBarrier": {"color": "#bdc3c7"},
    "ParkingCheckpoint": {"color": [0.95, 0.77, 0.06, 0.6]},
}
MATERIALS.update({"ParkingNeighbour%d" % k: {"color": c} for k, c in enumerate(NEIGHBOUR_PAINTS)})


def add_assets(assets):
    return add_entries(assets, "materials", MATERIALS)
