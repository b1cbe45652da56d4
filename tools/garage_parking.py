"""The garage cars' parking colliders, which the level scene's bays and checkpoints see:
one footprint tagged "Player" (the car's outline on the ground, so a bay's corner sees one
entry per car) and one body collider tagged "CarColl" (for the edges of a level's area).
Both are triggers: they push nothing and ride on the car's body. The driving scenes' set-up
shows them in the parking mode and hides them otherwise; they start hidden.

Called by tools/gen_garage_scene.py: add_to_car_prefab(prefab) on each car prefab, and
add_to_cars(scene) to fit each car's colliders to its body.
"""
import garage_mounts
from car_bodies import BODY_STYLES

HOLDER_ID = "parkingcolliders"
FOOTPRINT_ID = "footprint"
BODY_ID = "carcollider"
BODY_FLOOR = 0.3  # the body's underside above the ground, m
FOOTPRINT_HEIGHT = 0.6


def smallest_footprint():
    """The narrowest width and the shortest length of the garage's car bodies, m: a bay's
    corners are sized so that even this footprint lies in all four when the car is parked."""
    return min(b[1][0] for b in BODY_STYLES), min(b[1][2] for b in BODY_STYLES)


def add_to_car_prefab(prefab):
    components = prefab.setdefault("components", [])
    controller = next(c for c in components if c["type"] == "VehicleController")
    controller.setdefault("fields", {})["parkingColliders"] = "@" + HOLDER_ID
    children = [c for c in prefab.setdefault("children", []) if c.get("id") != HOLDER_ID]
    children.append({"id": HOLDER_ID, "name": "ParkingColliders", "active": False, "children": [
        {"id": FOOTPRINT_ID, "name": "Footprint", "tag": "Player", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, BODY_FLOOR + FOOTPRINT_HEIGHT / 2, 0],
                                               "size": [1.75, FOOTPRINT_HEIGHT, 4.4]}}]},
        {"id": BODY_ID, "name": "CarCollider", "tag": "CarColl", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.75, 0], "size": [1.75, 0.8, 4.4]}}]},
    ]})
    prefab["children"] = children
    return prefab


def add_to_cars(scene):
    for car in garage_mounts.cars(scene["objects"]):
        width, height, length = car["overrides"]["shell.body"]["transform"]["scale"]
        car["overrides"][FOOTPRINT_ID + "#BoxCollider"] = {"size": [width, FOOTPRINT_HEIGHT, length]}
        car["overrides"][BODY_ID + "#BoxCollider"] = {
            "center": [0, round(BODY_FLOOR + height / 2, 3), 0], "size": [width, height, length]}
    return scene
