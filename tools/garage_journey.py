"""The garage's ways out to a drive, laid out for a player who has only the screen:

- DRIVE and PARKING show only for a car the player owns (CarsLockSystem.drive_controls);
- the city panel offers the two cities with their drift switches, the second city's lock
  with its unlock offer (the advert module binds the offer button), and the two other
  layouts, free roam and the Torvel 2 city;
- the city and level panels are modal: a dim backdrop over the whole screen takes the taps
  that would otherwise page to another car behind an open panel;
- the drift switches show a check mark while on;
- a car lifted by its showing settles back onto the floor (CarSettle);
- the orbit camera turns about half a circle for a drag across the screen.

Called by tools/gen_garage_scene.py after every module that adds to the canvas.
"""
import json
import os

from scene_json import button, call, component, find_object, image, text

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MENU = "@menu#Menumanager"
LOADING = "@loading#Loading"
BACKDROP = "#000000b0"
PANEL = "#17202a"
# The orbit camera: each frame of a drag adds gain x pixels x 0.02 (x the distance for the
# yaw) to a turning speed that keeps 1 - dt x smoothTime of itself a frame, so one pixel
# turns gain x 0.02 / (dt x smoothTime) degrees in all. A drag across the screen (1920
# pixels) turns half a circle; one from bottom to top covers the whole pitch range.
SCREEN = (1920, 1080)
COAST = 1 / ((1 / 60) * 2)  # frames of a 60 fps frame's speed, with smoothTime 2


def orbit_gains(distance, pitch_range):
    return {"xSpeed": round(180 / (SCREEN[0] * distance * 0.02 * COAST), 5),
            "ySpeed": round(pitch_range / (SCREEN[1] * 0.02 * COAST), 5)}


UPGRADE_LABELS = ["Col", "Tex", "Rim", "RimC", "Sus", "Cam", "Spo", "Pla"]


def build_index(name):
    with open(os.path.join(ROOT, "content", "build.json"), encoding="utf-8") as source:
        scenes = json.load(source)["scenes"]
    return next(i for i, scene in enumerate(scenes) if scene["name"] == name)


def _modal(panel, size):
    """The panel's own picture becomes a backdrop over the whole screen; its frame is drawn
    by a first child, so the paths of the panel's controls stay as they were."""
    picture = component(panel, "Image")["fields"]
    picture["rect"] = {"stretch": True}
    picture["color"] = BACKDROP
    panel.setdefault("children", []).insert(0, {"name": "Frame", "components": [
        image(([0.5, 0.5], [0, 0], size), PANEL, raycastTarget=False)]})


def _check_mark(toggle):
    oid = toggle["id"]
    box = component(toggle, "Image")["fields"]
    width, height = box["rect"]["size"]
    box["color"] = "#566573"
    component(toggle, "Toggle")["fields"]["graphic"] = "@%scheck#Image" % oid
    label = toggle["children"][0]["components"][0]["fields"]
    label["rect"] = {"anchor": [0.5, 0.5], "position": [-height / 2, 0], "size": [width - height, height]}
    label["fontSize"] = 30
    toggle["children"].append({"name": "Box", "components": [
        image(([1, 0.5], [-height / 2, 0], [height - 16, height - 16]), "#ecf0f1", raycastTarget=False)]})
    toggle["children"].append({"id": oid + "check", "name": "Checkmark", "components": [
        image(([1, 0.5], [-height / 2, 0], [height - 30, height - 30]), "#27ae60", raycastTarget=False)]})


def _layout_button(oid, name, x, scene_name, label, colour):
    """A drive in another layout: normal mode, the chosen car carried, the scene behind the
    loading screen, as the level buttons do."""
    calls = [call(MENU, "LoadLevel_ModeManager", 0), call(MENU, "downDestroy"),
             call(LOADING, "LoadScreen", build_index(scene_name))]
    return button(oid, name, ([0.5, 0.5], [x, -290], [420, 100]), calls, label=label, color=colour)


def _city_panel(canvas):
    panel = find_object(canvas, "citypanel")
    _modal(panel, [1100, 760])
    for oid, y in (("city1", 110), ("city2", 110)):
        rect = component(find_object(panel["children"], oid), "Image")["fields"]["rect"]
        rect["position"][1], rect["size"] = y, [420, 240]
    for oid in ("city1drift", "city2drift"):
        toggle = find_object(panel["children"], oid)
        component(toggle, "Image")["fields"]["rect"]["position"][1] = -70
        _check_mark(toggle)
    lock = find_object(panel["children"], "city2lock")
    lock_rect = component(lock, "Image")["fields"]["rect"]
    lock_rect["position"][1], lock_rect["size"] = 110, [420, 240]
    lock["children"] = [
        {"name": "Label", "components": [text("LOCKED", ([0.5, 1], [0, -50], [400, 60]), 40, "#f4d03f")]},
        # Bound to the garage's rewarded advert by the advert module.
        button("city2offer", "OfferButton", ([0.5, 0], [0, 42], [360, 72]), [], label="WATCH TO UNLOCK",
               color="#d35400")]
    at = panel["children"].index(find_object(panel["children"], "cityback"))
    panel["children"][at:at] = [
        _layout_button("freeroam", "FreeRoamButton", -260, "FreeRoam", "FREE ROAM", "#117a65"),
        _layout_button("torvel2city", "Torvel2CityButton", 260, "Torvel2City", "TORVEL 2 CITY", "#9a7d0a")]
    back = component(find_object(panel["children"], "cityback"), "Image")["fields"]["rect"]
    back["anchor"], back["position"] = [0.5, 0.5], [500, 330]


def add_to_scene(scene):
    objects = scene["objects"]
    canvas = find_object(objects, "ui")["children"]
    lock_system = component(find_object(objects, "menu"), "CarsLockSystem")["fields"]
    lock_system["drive_controls"] = ["@drive", "@parkingbutton"]
    # Each showing lifts a car by the menu's pos; this puts it back down on the floor.
    cars = component(find_object(objects, "menu"), "Menumanager")["fields"]["Cars"]
    objects.append({"id": "carsettle", "name": "CarSettle", "components": [
        {"type": "CarSettle", "fields": {"Cars": cars, "Floor": "@floor#Transform"}}]})
    orbit = component(find_object(objects, "camera"), "DragMouseOrbit")["fields"]
    orbit.update(orbit_gains(orbit["GlobalDistance"], orbit["yMaxLimit"] - orbit["yMinLimit"]))
    _city_panel(canvas)
    level_panel = find_object(canvas, "levelpanel")
    _modal(level_panel, [1100, 700])
    # Over every other control, under the message box and the loading screen.
    for panel in (find_object(canvas, "citypanel"), level_panel):
        canvas.remove(panel)
        canvas.insert(canvas.index(find_object(canvas, "messagebox")), panel)
    title = next(c for c in level_panel["children"] if c.get("name") == "Title")
    component(title, "Text")["fields"]["rect"] = {"anchor": [0.5, 0.5], "position": [0, 300], "size": [600, 70]}
    back = component(find_object(level_panel["children"], "levelback"), "Image")["fields"]["rect"]
    back["anchor"], back["position"] = [0.5, 0.5], [480, 280]
    # The spoiler category is tinted with the menu's "usable" colour: a white label needs a
    # dark one to be read.
    component(find_object(objects, "menu"), "Menumanager")["fields"]["EnableBtnColor"] = "#34495e"
    # The two rim categories share their first letters; each gets its own key.
    for i, key in enumerate(UPGRADE_LABELS):
        upgrade = find_object(canvas, "upgrade%d" % i)
        label = next(c for c in upgrade["children"] if c.get("name") == "Label")
        component(label, "Text")["fields"]["text"] = key
    return scene
