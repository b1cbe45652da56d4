"""The driving layouts besides the two cities: the city run by Torvel2GamePlaymanager and the
level and free-roam layouts run by GameplayManager. Each is a layout dict as described in
tools/city_layout.py, added to its LAYOUTS, with a kind that tools/city_flow.py gives its
manager:

    "torvel2"    one spawn point; the traffic spawner rides on the car; festival ambience
    "level"      one spawn point per parking level, in "LevelID" order; the levels
                 themselves come from tools/parking_levels.py
    "free_roam"  the level layout's grounds driven freely from its one spawn point

add_to_scene(scene, layout) adds what a layout has beyond city_layout's world (the festival
square); city_flow calls it.
"""
import parking_levels
from scene_json import add_entries, find_object

# The level layout's grounds: a parking lot inside a ring road, aisles across it, low
# buildings between the ring and the wall. Its free-roam variant drives the same grounds.
LOT_EDGE = 149.5
RING = 120


def _lot_grounds():
    return {
        "size": 340, "perimeter": 150, "sun": [55, 60, 0], "ground": "CityGround",
        "network": {"roads": [
            {"name": "RingSouth", "from": [-RING, -RING], "to": [RING, -RING], "lanes": 1, "lane_width": 4},
            {"name": "RingNorth", "from": [-RING, RING], "to": [RING, RING], "lanes": 1, "lane_width": 4},
            {"name": "RingWest", "from": [-RING, -RING], "to": [-RING, RING], "lanes": 1, "lane_width": 4},
            {"name": "RingEast", "from": [RING, -RING], "to": [RING, RING], "lanes": 1, "lane_width": 4},
            {"name": "AisleWest", "from": [-50, -RING], "to": [-50, RING], "lanes": 1, "lane_width": 3.5},
            {"name": "AisleEast", "from": [50, -RING], "to": [50, RING], "lanes": 1, "lane_width": 3.5},
            {"name": "CrossAisle", "from": [-RING, 0], "to": [RING, 0], "lanes": 1, "lane_width": 3.5},
        ]},
        "blocks": [[-LOT_EDGE, -LOT_EDGE, -RING - 4, LOT_EDGE], [RING + 4, -LOT_EDGE, LOT_EDGE, LOT_EDGE],
                   [-RING + 4, RING + 4, RING - 4, LOT_EDGE], [-RING + 4, -LOT_EDGE, RING - 4, -RING - 4]],
        "style": {"lot": 28, "storeys": [1, 3], "seed": 37},
        "parks": [[-112, 8, -58, 112], [58, -112, 112, -8]],
    }


def _lane(road, at, lane=0, reverse=False):
    return {"road": road, "at": at, "lane": lane, "reverse": reverse}


# The levels are parked in a yard of the lot between the aisles.
LEVEL = dict(_lot_grounds(), **{
    "name": "Parking", "file": "parking.json", "kind": "level",
    "trackside": [-44, 4, -60], "player": [-48.25, 0.05, -100],
    "spawn_points": parking_levels.spawn_points(),
})
LEVEL["spawns"] = ["spawn%d" % i for i in range(len(LEVEL["spawn_points"]))]

FREE_ROAM = dict(_lot_grounds(), **{
    "name": "FreeRoam", "file": "free_roam.json", "kind": "free_roam",
    "trackside": [10, 4, -112], "player": [-100, 0.05, -118],
    "spawns": ["spawn0"], "spawn_points": [_lane("RingSouth", 20)],
})

# The Torvel2 city: an old town on a bazaar street, a festival square in its middle.
TORVEL2_EDGE = 259.5
TORVEL2 = {
    "name": "Torvel2City", "file": "torvel2_city.json", "kind": "torvel2",
    "size": 600, "perimeter": 260, "sun": [40, 210, 0], "trackside": [-70, 4, -40], "player": [-219.5, 0.05, -61.75],
    "network": {"roads": [
        {"name": "BazaarStreet", "from": [-TORVEL2_EDGE, -60], "to": [TORVEL2_EDGE, -60], "lanes": 2, "lane_width": 3.5},
        {"name": "TempleStreet", "from": [-TORVEL2_EDGE, 140], "to": [TORVEL2_EDGE, 140], "lanes": 1, "lane_width": 4.5},
        {"name": "OldTownRoad", "from": [-80, -TORVEL2_EDGE], "to": [-80, TORVEL2_EDGE], "lanes": 1, "lane_width": 4.5},
        {"name": "HillRoad", "from": [120, -TORVEL2_EDGE], "to": [120, TORVEL2_EDGE], "lanes": 1, "lane_width": 4},
    ]},
    "blocks": [[-TORVEL2_EDGE, -TORVEL2_EDGE, -84.5, -67], [-75.5, -TORVEL2_EDGE, 116, -67],
               [124, -TORVEL2_EDGE, TORVEL2_EDGE, -67], [-TORVEL2_EDGE, -53, -84.5, 135.5],
               [124, -53, TORVEL2_EDGE, 135.5], [-TORVEL2_EDGE, 144.5, -84.5, TORVEL2_EDGE],
               [-75.5, 144.5, 116, TORVEL2_EDGE], [124, 144.5, TORVEL2_EDGE, TORVEL2_EDGE]],
    "style": {"lot": 40, "storeys": [1, 4], "seed": 53,
              "facades": ["CityFacadeOchre", "CityFacadeSand", "CityFacadeBrick", "CityFacadeWhite"]},
    # The festival square fills the block between the bazaar, the temple street and the two roads.
    "parks": [[-70, -48, 110, 130]],
    "festival": {"at": [20, 40]},
    "spawns": ["spawn0"], "spawn_points": [_lane("BazaarStreet", 40)],
}

LAYOUTS = [LEVEL, FREE_ROAM, TORVEL2]

MATERIALS = {
    "FestivalRed": {"color": "#c0392b"},
    "FestivalGold": {"color": "#f1c40f"},
}


def _box(name, centre, size, material, yaw=0):
    transform = {"position": centre, "scale": size}
    if yaw:
        transform["euler"] = [0, yaw, 0]
    return {"name": name, "transform": transform, "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Box"}},
        {"type": "MeshRenderer", "fields": {"materials": [material]}}]}


def _festival(festival):
    x, z = festival["at"]
    lanterns = [{"name": "Lantern%d" % i, "transform": {"position": [dx, 4, dz]},
                 # Each lantern turns its face to the camera that follows the car.
                 "components": [{"type": "look", "fields": {"car": "@camera#Transform"}}],
                 "children": [_box("Shade", [0, 0, 0], [1.2, 1.6, 0.3], "FestivalRed"),
                              _box("Glow", [0, 0, 0.2], [0.6, 0.8, 0.1], "FestivalGold")]}
                for i, (dx, dz) in enumerate([(-12, 0), (12, 0), (0, -12), (0, 12)])]
    stage = _box("Stage", [0, 0.4, 0], [10, 0.8, 6], "FestivalRed")
    sounds = {"id": "festivalsounds", "name": "FestivalSounds",
              "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}},
                             {"type": "MatsuriSoundController", "fields": {
                                 "MatsuriSounds": ["FestivalDrum", "FestivalBell", "FestivalFlute", "FestivalClap"]}}]}
    return {"id": "festival", "name": "Festival", "transform": {"position": [x, 0, z]},
            "children": [stage, sounds] + lanterns}


def add_to_scene(scene, layout):
    objects = scene["objects"]
    at = objects.index(find_object(objects, "spawnpoints")) + 1
    if layout.get("festival"):
        objects.insert(at, _festival(layout["festival"]))
    return scene


def add_assets(assets):
    return add_entries(assets, "materials", MATERIALS)
