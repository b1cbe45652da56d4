"""The light and the set around the cars: a sky over every scene, and in the garage a
studio (a floor that fades into a soft backdrop and a turntable under the car).

Called by tools/gen_garage_scene.py (add_to_garage, add_garage_assets) and by
tools/gen_city_scenes.py (add_to_scene, for every driving scene). Each adds to the dict it
is given and returns it.
"""
from scene_json import add_entries

# A clear day: deep blue overhead, pale at the horizon, the ground's dust below it.
DAY_SKY = {"zenith": "#3f74c4", "horizon": "#c9dcea", "ground": "#8d8a82", "ambientIntensity": 0.55}
# The studio: a dark ceiling over a pale backdrop that meets the floor in the same tone,
# so the floor's edge is not seen; brighter ambient light, as from soft boxes.
STUDIO_SKY = {"zenith": "#23272e", "horizon": "#9aa0a8", "ground": "#80858c", "ambientIntensity": 0.7}


KEY_LIGHT_EULER = [42, 125, 0]


def _sky(fields):
    return {"id": "sky", "name": "Sky", "components": [{"type": "Sky", "fields": dict(fields)}]}


# Traffic kinds by name, and the garage body each is drawn with.
TRAFFIC_BODIES = {"Saloon": "CarBodySedan", "SilverSaloon": "CarBodySedan", "Taxi": "CarBodySedan",
                  "Hatchback": "CarBodyHatchback", "Van": "CarBodyVan", "Pickup": "CarBodyPickup"}
# The body's slots after the paint, as the garage cars have them.
TRAFFIC_BODY_MATERIALS = ["CarTrim", "CarGlass", "CarChrome", "CarLights", "CarTailLights"]


def _walk(objects):
    for obj in objects:
        yield obj
        yield from _walk(obj.get("children", []))


def add_to_scene(scene, layout=None):
    """A driving scene: the day sky, and the traffic drawn with the garage's bodies."""
    if not any(o.get("id") == "sky" for o in scene["objects"]):
        scene["objects"].append(_sky(DAY_SKY))
    for obj in _walk(scene["objects"]):
        for component in obj.get("components", []):
            if component["type"] != "TrafficSystem":
                continue
            for kind in component["fields"].get("carKinds", []):
                if kind["name"] in TRAFFIC_BODIES:
                    kind["bodyMesh"] = TRAFFIC_BODIES[kind["name"]]
                    kind["bodyMaterials"] = TRAFFIC_BODY_MATERIALS
    return scene


def add_to_garage(scene):
    objects = scene["objects"]
    objects.append(_sky(STUDIO_SKY))
    # The key light over the shoulder of the orbit camera's first view (it looks from
    # yaw 157), a little to its side, so the faces the player sees first are lit.
    light = next(o for o in objects if o.get("id") == "light")
    light["transform"] = {"euler": KEY_LIGHT_EULER}
    floor = next(o for o in objects if o.get("id") == "floor")
    # Wide enough that its far edge lies on the backdrop's horizon.
    floor["transform"] = {"scale": [80, 1, 80]}
    at = objects.index(floor) + 1
    objects[at:at] = [
        {"id": "turntable", "name": "Turntable", "children": [
            # The plate the car stands on and a bright rim round it, thin discs just over
            # the floor. Their middles lie above the floor's, so they are drawn before it
            # (nearest first) and the floor under them is never shaded.
            {"id": "turntableplate", "name": "Plate", "transform": {"position": [0, 0.003, 0], "scale": [5.9, 0.003, 5.9]},
             "components": [{"type": "MeshFilter", "fields": {"mesh": "Cylinder"}},
                            {"type": "MeshRenderer", "fields": {"materials": ["TurntablePlate"]}}]},
            {"id": "turntablerim", "name": "Rim", "transform": {"position": [0, 0.002, 0], "scale": [6.2, 0.002, 6.2]},
             "components": [{"type": "MeshFilter", "fields": {"mesh": "Cylinder"}},
                            {"type": "MeshRenderer", "fields": {"materials": ["TurntableRim"]}}]}]},
    ]
    return scene


def add_garage_assets(assets):
    return add_entries(assets, "materials", {
        "GarageFloor": {"color": "#7d8289"},
        "TurntablePlate": {"color": "#3a3e44"},
        "TurntableRim": {"color": "#c9ced4"},
    })
