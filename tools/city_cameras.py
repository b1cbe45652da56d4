"""The driving scenes' cameras: the chase rig (rig, pivot, camera) with its look area and
change-camera button in every layout, a trackside camera where the layout gives a
"trackside" position, and in the free-roam layout a CarCamera beside the rig, swapped in by
a view button."""
from scene_json import button, call, find_object

# Layers the CarCamera's wall test looks through: "Ignore Raycast" and the user interface.
IGNORED_LAYERS = (1 << 2) | (1 << 5)


def _rig():
    return {"id": "camerarig", "name": "CameraRig",
            "components": [{"type": "Torvel2_Camera", "fields": {"pivot": "@camerapivot", "GR": "@ui#GraphicRaycaster"}}],
            "transform": {"position": [0, 3, -7], "euler": [12, 0, 0]},
            "children": [{"id": "camerapivot", "name": "pivot", "children": [
                {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]}]}


def _car_camera():
    """A high follow view over the car, off until the view button swaps it in."""
    return {"id": "carcamera", "name": "CarCamera", "tag": "MainCamera", "active": False,
            "components": [{"type": "Camera"},
                           {"type": "CarCamera", "fields": {
                               "Follow": True, "ignoreLayers": IGNORED_LAYERS, "CamraState": "Prespective_View",
                               "OffsetCamY": 1, "maxDistance": 7, "yMinLimit": 0, "yMaxLimit": 8, "y": 2}}],
            "transform": {"position": [0, 3, -7]}}


def add_to_scene(scene, layout):
    objects = scene["objects"]
    # The rig comes first so its camera is the scene's main camera from the first frame.
    objects.insert(0, _rig())
    if "trackside" in layout:
        objects.insert(1, {"id": "trackside", "name": "TracksideCamera", "components": [{"type": "TracksideCamera"}],
                           "transform": {"position": layout["trackside"]}})
    canvas = find_object(objects, "ui")["children"]
    # The look area lies under every other control, so taps on them never turn the camera.
    canvas.insert(0, {"id": "lookarea", "name": "LookArea", "tag": "Rotate", "components": [
        {"type": "Image", "fields": {"color": [0, 0, 0, 0], "raycastTarget": False, "rect": {"stretch": True}}},
        {"type": "BoxCollider2D", "fields": {"fitToGraphic": True}}]})
    canvas.append(button("camerabutton", "CameraButton", ([1, 1], [-90, -240], [120, 120]),
                         [call("@camerarig#Torvel2_Camera", "ChangeCamera")], label="CAM"))
    if layout.get("kind") == "free_roam":
        # After the rig, so the rig's camera is still the first main camera while the CarCamera is off.
        rig = find_object(objects, "camerarig")
        objects.insert(objects.index(rig) + 1, _car_camera())
        rig["components"].append({"type": "CarCameraSwitch", "fields": {"carCamera": "@carcamera#CarCamera",
                                                                        "chaseCamera": "@camera"}})
        canvas.append(button("viewbutton", "ViewButton", ([1, 1], [-90, -390], [120, 120]),
                             [call("@camerarig#CarCameraSwitch", "Toggle")], label="VIEW"))
        canvas.append(button("topbutton", "TopButton", ([1, 1], [-90, -540], [120, 120]),
                             [call("@carcamera#CarCamera", "SwitchCamera")], label="TOP"))
    return scene
