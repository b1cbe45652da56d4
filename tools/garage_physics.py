"""The garage cars as the vehicle platform drives them: a rigid body, a collider for the
body and four wheels on springs.

The body starts kinematic: in the garage nothing moves the cars but the menu, and a driving
scene's set-up releases the car after its hold. Called by tools/gen_garage_scene.py with each
car prefab as a dict; add_to_car_prefab adds to it and returns it.
"""

# kg; a family saloon.
MASS = 1200
# Wheel centres at the top of their travel, in the car's frame: the drawn wheels sit at
# 0.34 m (their radius) above the ground, half-way down a 0.3 m travel.
WHEEL_RADIUS = 0.34
TRAVEL = 0.3
MOUNT_HEIGHT = WHEEL_RADIUS + TRAVEL / 2
WHEELS = [("fl", -0.8, 1.35), ("fr", 0.8, 1.35), ("rl", -0.8, -1.35), ("rr", 0.8, -1.35)]


def add_to_car_prefab(prefab):
    components = prefab.setdefault("components", [])
    controller = next(c for c in components if c["type"] == "VehicleController")
    controller.setdefault("fields", {}).update({
        "body": "@car#Rigidbody",
        "wheels": [{"position": [x, MOUNT_HEIGHT, z], "radius": WHEEL_RADIUS, "suspensionDistance": TRAVEL,
                    "visual": "@shell.%s" % wheel} for wheel, x, z in WHEELS],
    })
    # Before the controller, so the body exists when the controller wakes.
    components.insert(0, {"type": "Rigidbody", "fields": {
        "mass": MASS, "isKinematic": True, "centerOfMass": [0, 0.35, 0]}})
    # Built from a box, as a mesh collider: the look-around camera of the free-roam layout
    # takes the car's mesh collider as the handle a drag turns it by.
    components.insert(1, {"type": "MeshCollider", "fields": {"boxes": [{"center": [0, 0.75, 0], "size": [1.75, 0.8, 4.4]}]}})
    return prefab
