"""The garage cars' camera mounts, which the chase camera's hood and wheel views ride in the
driving scenes: a hood mount just ahead of the windscreen and a wheel mount outside the front
right wheel, looking forward along the car.

Every car prefab gets the two mounts and a VehicleCameraSettings; each car of the scene gets
its own settings, fitted to its body, which the chase camera applies when it takes the car.
Called by tools/gen_garage_scene.py: add_to_car_prefab(prefab) on each car prefab before it
is written, and add_to_cars(scene) for each car's fitted settings.
"""

HOOD_ID = "hoodcam"
WHEEL_ID = "wheelcam"
# The garage's body parts sit on wheels that lift the body's underside this far.
BODY_FLOOR = 0.3
# Over the bonnet, a little ahead of the glass, high enough to see over the bonnet's edge.
HOOD_RISE = 0.3
HOOD_AHEAD_OF_GLASS = 0.15
# Beside the front right wheel (centred 1.35 m ahead) and far enough back to keep it in view.
WHEEL_OUT = 0.35
WHEEL_HEIGHT = 0.55
WHEEL_Z = -0.2


def add_to_car_prefab(prefab):
    components = prefab.setdefault("components", [])
    controller = next(c for c in components if c["type"] == "VehicleController")
    controller.setdefault("fields", {}).update({
        "hoodMount": "@%s#HoodCameraMount" % HOOD_ID, "wheelMount": "@%s#WheelCameraMount" % WHEEL_ID})
    if not any(c["type"] == "VehicleCameraSettings" for c in components):
        components.append({"type": "VehicleCameraSettings"})
    children = [c for c in prefab.setdefault("children", []) if c.get("id") not in (HOOD_ID, WHEEL_ID)]
    children += [
        {"id": HOOD_ID, "name": "HoodCamera", "components": [{"type": "HoodCameraMount"}]},
        {"id": WHEEL_ID, "name": "WheelCamera", "components": [{"type": "WheelCameraMount"}]},
    ]
    prefab["children"] = children
    return prefab


def mount_positions(overrides):
    """Where a car's mounts sit, from its body and cabin as the scene shapes them."""
    width, height, _ = overrides["shell.body"]["transform"]["scale"]
    cabin = overrides["shell.cabin"]["transform"]
    glass_front = cabin["position"][2] + cabin["scale"][2] / 2
    hood = [0, round(BODY_FLOOR + height + HOOD_RISE, 3), round(glass_front + HOOD_AHEAD_OF_GLASS, 3)]
    wheel = [round(width / 2 + WHEEL_OUT, 3), WHEEL_HEIGHT, WHEEL_Z]
    return hood, wheel


def cars(objects):
    """Every car instance of the garage scene, found by its body override."""
    for obj in objects:
        if "prefab" in obj and "shell.body" in obj.get("overrides", {}):
            yield obj
        yield from cars(obj.get("children", []))


def add_to_cars(scene):
    for car in cars(scene["objects"]):
        hood, wheel = mount_positions(car["overrides"])
        car["overrides"]["car#VehicleCameraSettings"] = {"hoodPosition": hood, "wheelPosition": wheel}
    return scene
