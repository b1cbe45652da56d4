"""The driving scenes' cameras: the chase rig (rig, pivot, camera) with its look area and
change-camera button, and a trackside camera beside the road."""
from scene_json import button, call, find_object


def add_to_scene(scene, layout):
    objects = scene["objects"]
    # The rig comes first so its camera is the scene's main camera from the first frame.
    objects.insert(0, {"id": "camerarig", "name": "CameraRig",
                       "components": [{"type": "Torvel2_Camera", "fields": {"pivot": "@camerapivot", "GR": "@ui#GraphicRaycaster"}}],
                       "transform": {"position": [0, 3, -7], "euler": [12, 0, 0]},
                       "children": [{"id": "camerapivot", "name": "pivot", "children": [
                           {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]}]})
    objects.insert(1, {"id": "trackside", "name": "TracksideCamera", "components": [{"type": "TracksideCamera"}],
                       "transform": {"position": layout["trackside"]}})
    canvas = find_object(objects, "ui")["children"]
    # The look area lies under every other control, so taps on them never turn the camera.
    canvas.insert(0, {"id": "lookarea", "name": "LookArea", "tag": "Rotate", "components": [
        {"type": "Image", "fields": {"color": [0, 0, 0, 0], "raycastTarget": False, "rect": {"stretch": True}}},
        {"type": "BoxCollider2D", "fields": {"fitToGraphic": True}}]})
    canvas.append(button("camerabutton", "CameraButton", ([1, 1], [-90, -240], [120, 120]),
                         [call("@camerarig#Torvel2_Camera", "ChangeCamera")], label="CAM"))
    return scene
