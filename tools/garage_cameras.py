"""The garage's orbit camera: the DragMouseOrbit on the main camera, the pivot it circles
and the look area that lets a drag or a pinch reach it.

Called by tools/gen_garage_scene.py with the garage scene as a dict; add_to_scene adds
to it and returns it.
"""

CAMERA_ID = "camera"
PIVOT_ID = "camerapivot"
LOOK_AREA_ID = "toucharea"
# The mark the orbit camera looks for under the pointer.
LOOK_AREA_TAG = "Rotate"

# Every car stands at the carrier's origin; the camera circles the middle of its body.
PIVOT_POSITION = [0, 0.75, 0]
ORBIT = {
    "GlobalDistance": 6,
    "distanceMin": 4,
    "distanceMax": 9,
    # Never below the floor, never straight down on the roof.
    "yMinLimit": 0,
    "yMaxLimit": 60,
}


def _search(objects, oid):
    for obj in objects:
        if obj.get("id") == oid:
            return obj
        found = _search(obj.get("children", []), oid)
        if found is not None:
            return found
    return None


def _find(objects, oid):
    found = _search(objects, oid)
    if found is None:
        raise KeyError(oid)
    return found


def add_to_scene(scene):
    objects = scene["objects"]
    camera = _find(objects, CAMERA_ID)
    # The camera stays the scene's first object: its Awake must run before the menu's,
    # which calls DefaultPos.
    assert objects[0] is camera, "the main camera must come first in the garage scene"
    camera["components"].append({"type": "DragMouseOrbit",
                                 "fields": dict(ORBIT, target="@%s#Transform" % PIVOT_ID)})
    objects.insert(1, {"id": PIVOT_ID, "name": "CameraPivot", "transform": {"position": PIVOT_POSITION}})

    area = _find(objects, LOOK_AREA_ID)
    area["tag"] = LOOK_AREA_TAG
    area["components"].append({"type": "BoxCollider2D", "fields": {"fitToGraphic": True}})

    menu = next(c for c in _find(objects, "menu")["components"] if c["type"] == "Menumanager")
    menu["fields"]["CameraScript"] = "@%s#DragMouseOrbit" % CAMERA_ID
    return scene
