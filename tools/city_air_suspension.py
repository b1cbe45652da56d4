"""The air suspension while driving, in every free-drive layout (the cities, Torvel2City and
free roam; not the parking levels): PneumaticManager, its button on the right beside the
camera button, and its panel with the pro mode's four wheel sliders, the simple mode's two
axle sliders, a reset to the bought heights and a close control. The panel's Animator shows
its content while "PenuMenu" is on.

The sliders span the whole spring travel, 0 (highest) to 1 (lowest), which holds every
height the shop sells (0.1 to 0.9). The simple front slider's handler waits 0.1 s before it
acts; the component does that.
"""
from scene_json import button, call, find_object, image, text

PNEUMATIC = "@airsuspension#PneumaticManager"
FREE_DRIVE_KINDS = ("city", "torvel2", "free_roam")

# Pre-shaped Persian, as the game shows it.
AIR_SUSPENSION = "ﯼﺩﺎﺑ ﻖﯿﻠﻌﺗ"  # air suspension
SUSPENSION = "ﻖﯿﻠﻌﺗ"           # suspension
RESET = "ﻪﯿﻟﻭﺍ ﻢﯿﻈﻨﺗ"          # back to the bought heights
FRONT = "ﻮﻠﺟ"
REAR = "ﺐﻘﻋ"
FRONT_RIGHT = "ﺖﺳﺍﺭ ﻮﻠﺟ"
FRONT_LEFT = "ﭗﭼ ﻮﻠﺟ"
REAR_RIGHT = "ﺖﺳﺍﺭ ﺐﻘﻋ"
REAR_LEFT = "ﭗﭼ ﺐﻘﻋ"

# Reference pixels: the button left of the camera button, clear of the right-hand column
# (pause, camera, views, colour switches); the panel opens left of it.
PANEL = ([1, 1], [-600, -380], [600, 470])
BUTTON = ([1, 1], [-240, -240], [120, 120])


def _slider(oid, name, label, y, handler):
    return {"id": oid, "name": name,
            "components": [image(([0.5, 1], [-60, y], [380, 36]), "#2c3e50"),
                           {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0.47,
                                                         "fillRect": "@%sfill#Image" % oid,
                                                         "onValueChanged": {"calls": [call(PNEUMATIC, handler)]}}}],
            "children": [{"id": oid + "fill", "name": "Fill",
                          "components": [{"type": "Image", "fields": {"color": "#5dade2", "raycastTarget": False,
                                                                      "rect": {"stretch": True}}}]},
                         {"name": "Label", "components": [text(label, ([1, 0.5], [80, 0], [150, 40]), 26)]}]}


def _mode(oid, name, sliders, active):
    obj = {"id": oid, "name": name, "children": [_slider(*s) for s in sliders]}
    if not active:
        obj["active"] = False
    return obj


def _panel():
    pro = _mode("airdrivepro", "ProMode", [
        ("airfr", "FrontRight", FRONT_RIGHT, -110, "Pro_FR_Wheel_Change"),
        ("airfl", "FrontLeft", FRONT_LEFT, -175, "Pro_FL_Wheel_Change"),
        ("airrr", "RearRight", REAR_RIGHT, -240, "Pro_RR_Wheel_Change"),
        ("airrl", "RearLeft", REAR_LEFT, -305, "Pro_RL_Wheel_Change")], True)
    simple = _mode("airdrivesimple", "SimpleMode", [
        ("airfront", "Front", FRONT, -140, "Simple_Front_Suspen_Change"),
        ("airrear", "Rear", REAR, -240, "Simple_Rear_Suspen_Change")], False)
    content = {"id": "airdrivecontent", "name": "Content", "active": False,
               "components": [image(PANEL, "#17202aee")],
               "children": [
                   {"name": "Title", "components": [text(AIR_SUSPENSION, ([0.5, 1], [0, -45], [500, 60]), 36)]},
                   pro, simple,
                   button("airdrivereset", "ResetButton", ([0.5, 0], [0, 60], [260, 80]),
                          [call(PNEUMATIC, "Penumatic_Manager", 2)], label=RESET, color="#7f8c8d"),
                   button("airdriveclose", "CloseButton", ([1, 1], [-35, -35], [60, 60]),
                          [call(PNEUMATIC, "Penumatic_Manager", 1)], label="X", color="#922b21")]}
    return {"id": "airdrivepanel", "name": "AirSuspensionPanel",
            "components": [{"type": "Animator", "fields": {
                "controller": "AirSuspensionPanel", "parameters": [{"name": "PenuMenu", "value": False}],
                "showWhile": "PenuMenu", "shows": "@airdrivecontent"}}],
            "children": [content]}


def _manager(layout):
    fields = {"Penumatic_Anim": "@airdrivepanel#Animator", "Penumatic_Btn": "@airdrivebutton#Button",
              "ProModeMenu": "@airdrivepro",
              "Pro_FR_Suspen_Slider": "@airfr#Slider", "Pro_FL_Suspen_Slider": "@airfl#Slider",
              "Pro_RR_Suspen_Slider": "@airrr#Slider", "Pro_RL_Suspen_Slider": "@airrl#Slider",
              "SimpleModeMenu": "@airdrivesimple",
              "Simple_Front_Suspen_Slider": "@airfront#Slider", "Simple_Rear_Suspen_Slider": "@airrear#Slider"}
    # The other managers hand no car over: the component drives the scene's one car then.
    if layout["kind"] == "city":
        fields["IGmangerScript"] = "@manager#InGameManager"
    return {"id": "airsuspension", "name": "AirSuspension", "components": [{"type": "PneumaticManager", "fields": fields}]}


def add_to_scene(scene, layout):
    if layout["kind"] not in FREE_DRIVE_KINDS:
        return scene
    objects = scene["objects"]
    objects.insert(objects.index(find_object(objects, "spawnpoints")), _manager(layout))
    canvas = find_object(objects, "ui")["children"]
    canvas.append(button("airdrivebutton", "AirSuspensionButton", BUTTON, [call(PNEUMATIC, "Penumatic_Manager", 0)],
                         label=SUSPENSION, color="#1f618d"))
    canvas.append(_panel())
    return scene
