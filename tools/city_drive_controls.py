"""The on-screen driving controls and the speedometer, in every driving layout: steering
buttons at the bottom left, the throttle pedal at the bottom right with the brake and the
handbrake beside it, as phone driving games place them under the thumbs. Each control is
an image with an EventTrigger whose pointer down holds it and pointer up lets it go, on
DriveControls; the speedometer fills the HUD's Speedometer slot.

Called by tools/gen_city_scenes.py after city_driving_hud (which makes the slot) and before
icons (which puts the pictures on the controls).
"""
from scene_json import find_object, image, text

CONTROLS = "@drivecontrols#DriveControls"
THROTTLE, BRAKE, STEER_LEFT, STEER_RIGHT, HANDBRAKE = range(5)
POINTER_DOWN, POINTER_UP = 2, 3

# Pre-shaped Persian, as the game shows it.
THROTTLE_LABEL = "ﺯﺎﮔ"          # throttle
BRAKE_LABEL = "ﺰﻣﺮﺗ"            # brake
HANDBRAKE_LABEL = "ﯽﺘﺳﺩ ﺰﻣﺮﺗ"   # handbrake
KMH = "ﺖﻋﺎﺳ ﺮﺑ ﺮﺘﻣﻮﻠﯿﮐ"          # kilometres an hour

# A held control takes this colour, so the thumb sees its press took (the controls' own
# colour is a dark glass that darkens no further).
HELD_COLOUR = "#2e86c1cc"

# Reference pixels, above the health bar and the fuel gauge.
LAYOUT = {
    STEER_LEFT: ("steerleft", "SteerLeft", ([0, 0], [150, 300], [190, 190]), None),
    STEER_RIGHT: ("steerright", "SteerRight", ([0, 0], [370, 300], [190, 190]), None),
    THROTTLE: ("throttlepedal", "Throttle", ([1, 0], [-120, 310], [170, 270]), THROTTLE_LABEL),
    BRAKE: ("brakepedal", "Brake", ([1, 0], [-320, 270], [200, 190]), BRAKE_LABEL),
    HANDBRAKE: ("handbrake", "Handbrake", ([1, 0], [-510, 250], [150, 150]), HANDBRAKE_LABEL),
}


def _control(control):
    oid, name, rect, label = LAYOUT[control]
    hold = lambda event, method: {"eventID": event, "callback": {"calls": [
        {"target": CONTROLS, "method": method, "argument": control}]}}
    obj = {"id": oid, "name": name,
           "components": [image(rect, "#17202a99"),
                          {"type": "EventTrigger", "fields": {"triggers": [hold(POINTER_DOWN, "Hold"),
                                                                           hold(POINTER_UP, "Release")]}}]}
    if label:
        obj["children"] = [{"name": "Label", "components": [text(label, size=28)]}]
    return obj


def _speedometer(slot):
    slot.update({"id": "speedometer",
                 "components": [image(([0.5, 0], [0, 110], [300, 150]), "#17202aaa", raycastTarget=False)],
                 "children": [
                     {"name": "DialBack", "components": [image(([0.5, 0], [0, 25], [260, 16]), "#2c3e50",
                                                               raycastTarget=False)]},
                     {"id": "speeddial", "name": "Dial",
                      "components": [image(([0.5, 0], [0, 25], [260, 16]), "#5dade2", type=3, fillAmount=0,
                                           raycastTarget=False)]},
                     {"id": "speedtext", "name": "Speed", "components": [text("0", ([0.5, 1], [0, -45], [260, 70]), 56)]},
                     {"name": "Unit", "components": [text(KMH, ([0.5, 0], [0, 55], [260, 34]), 22, "#bdc3c7")]}]})


def add_to_scene(scene, layout):
    objects = scene["objects"]
    objects.insert(objects.index(find_object(objects, "spawnpoints")),
                   {"id": "drivecontrols", "name": "DriveControls", "components": [{"type": "DriveControls", "fields": {
                       "SpeedText": "@speedtext#Text", "SpeedDial": "@speeddial#Image",
                       "Looks": ["@%s#Image" % LAYOUT[c][0] for c in range(len(LAYOUT))], "HeldColor": HELD_COLOUR}}]})
    canvas = find_object(objects, "ui")["children"]
    _speedometer(next(c for c in canvas if c.get("name") == "Speedometer"))
    # Before the panels that open over the drive, so a panel covers the controls.
    at = next((i for i, c in enumerate(canvas) if c.get("name") == "Speedometer"), len(canvas)) + 1
    canvas[at:at] = [_control(c) for c in (STEER_LEFT, STEER_RIGHT, THROTTLE, BRAKE, HANDBRAKE)]
    return scene
