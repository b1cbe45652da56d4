"""What the driving layouts need for a player who has only the screen, beyond what the
other modules lay out:

- every camera the layout shows through keeps the layout's aspect: the aspect lock
  (ScreenResolution) holds the free-roam view camera too, not only the chase camera.

Called by tools/gen_city_scenes.py on every driving layout, after city_flow.
"""
from scene_json import find_object


def add_to_scene(scene, layout):
    objects = scene["objects"]
    try:
        lock = find_object(objects, "screenresolution")
        find_object(objects, "carcamera")
    except KeyError:
        return scene
    # One lock per camera, on the lock's always-active object: the view camera is off
    # until the player swaps it in, and its first frame must already have the aspect.
    lock["components"].append({"type": "ScreenResolution", "fields": {"MainCamera": "@carcamera#Camera"}})
    return scene
