"""The driving scenes' worlds: ground, roads, spawn points and the player's car slot.

LAYOUTS lists every driving scene this generator writes. A layout is a dict:
    name      scene name in content/build.json
    file      file under content/scenes/
    kind      "city" (run by InGameManager); the other layouts (tools/city_other_layouts.py)
              name their own kinds, which city_flow gives their managers
    network   the road network the traffic module drives on:
              {"roads": [{"name", "from": [x, z], "to": [x, z], "lanes": lanes each way,
                          "lane_width": m}],
               "junctions": [{"name", "at": [x, z]}]}
    spawns    the ids of the spawn points, in InGameManager.CarPosition order
"""
import city_other_layouts

SPAWN_IDS = ["spawn%d" % i for i in range(8)]

CITY1 = {
    "name": "City1", "file": "city1.json", "kind": "city", "spawns": SPAWN_IDS,
    "size": 400, "sun": [50, -30, 0], "trackside": [9, 4, 20], "player": [2, 0.5, -20],
    "network": {
        "roads": [{"name": "MainStreet", "from": [0, -200], "to": [0, 200], "lanes": 1, "lane_width": 6},
                  {"name": "CrossStreet", "from": [-200, 80], "to": [200, 80], "lanes": 1, "lane_width": 6}],
        "junctions": [{"name": "Junction0", "at": [0, 80]}],
    },
    "spawn_points": [([2.5, 0.1, -190], 0), ([2.5, 0.1, -160], 0), ([2.5, 0.1, -130], 0), ([2.5, 0.1, -100], 0),
                     ([-2.5, 0.1, 190], 180), ([-2.5, 0.1, 170], 180), ([-2.5, 0.1, 40], 180), ([-2.5, 0.1, 10], 180)],
}

CITY2 = {
    "name": "City2", "file": "city2.json", "kind": "city", "spawns": SPAWN_IDS,
    "size": 600, "sun": [35, 120, 0], "trackside": [16, 4, 20], "player": [-4, 0.5, -60],
    "network": {
        "roads": [{"name": "Highway", "from": [0, -300], "to": [0, 300], "lanes": 2, "lane_width": 6},
                  {"name": "RingRoad", "from": [-300, 150], "to": [300, 150], "lanes": 1, "lane_width": 7}],
        "junctions": [{"name": "Junction0", "at": [0, 150]}],
    },
    "spawn_points": [([4, 0.1, -290], 0), ([8, 0.1, -250], 0), ([4, 0.1, -200], 0), ([8, 0.1, -120], 0),
                     ([-4, 0.1, 290], 180), ([-8, 0.1, 260], 180), ([-290, 0.1, 147], 90), ([-240, 0.1, 147], 90)],
}

LAYOUTS = [CITY1, CITY2] + city_other_layouts.LAYOUTS


def _road(road):
    (x0, z0), (x1, z1) = road["from"], road["to"]
    width = 2 * road["lanes"] * road["lane_width"]
    length = ((x1 - x0) ** 2 + (z1 - z0) ** 2) ** 0.5
    along_z = abs(z1 - z0) >= abs(x1 - x0)
    scale = [width, 1, length] if along_z else [length, 1, width]
    return {"name": road["name"], "tag": "Road",
            "transform": {"position": [(x0 + x1) / 2, 0.01, (z0 + z1) / 2], "scale": scale}}


def scene(layout):
    size = layout["size"]
    spawn_points = [{"id": sid, "name": "Spawn%d" % i, "transform": {"position": pos, "euler": [0, yaw, 0]}}
                    for i, (sid, (pos, yaw)) in enumerate(zip(layout["spawns"], layout["spawn_points"]))]
    return {"objects": [
        {"id": "sun", "name": "Directional Light", "transform": {"euler": layout["sun"]}},
        {"id": "ground", "name": "Ground", "components": [{"type": "BoxCollider", "fields": {"center": [0, -0.5, 0]}}],
         "transform": {"scale": [size, 1, size]}},
        {"id": "roads", "name": "Roads", "children": [_road(r) for r in layout["network"]["roads"]]},
        {"id": "spawn", "name": "PlayerSpawn", "tag": "Respawn", "transform": {"position": layout["player"]}},
        {"id": "player", "name": "PlayerCar", "tag": "Player", "transform": {"position": layout["player"]}},
        {"id": "spawnpoints", "name": "SpawnPoints", "children": spawn_points},
        {"id": "ui", "name": "Canvas", "layer": 5, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
         "children": []},
    ]}
