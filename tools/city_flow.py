"""The driving scenes' set-up and flow: the set-up manager with its spawn points (chosen by the
layout's kind), the camera's aspect lock, the frame-rate counter, the horn and release
controls, the pause button and menu, and the loading screen. Added last, so the menu and the
loading screen are drawn over every other control.

    kind "city"       InGameManager: pause, restart and leaving through its own operations
    kind "torvel2"    Torvel2GamePlaymanager, the colour grading on the camera and its switches
    kind "level"      GameplayManager and Torvel2Wait, on the level's spawn points
    kind "free_roam"  the same, on the one free-roam spawn point

The manager always sits on the object with id "manager". The layouts without an
InGameManager pause and reload through a Load_level, and leave for the garage through a
dormant InGameManager (its object stays inactive, so it never sets the car up) whose
GetAndDestroyCars removes the carrier the garage sent along.
"""
import city_other_layouts
from scene_json import add_entries, button, call, component, find_object, image, text

GARAGE_BUILD_INDEX = 2
GARAGE_SCENE = "Garage"
LEVEL_SCRIPT = "@levelscript#Load_level"
CARRIER_KEEPER = "@carrierkeeper#InGameManager"

# Kinds, and the class each one's manager is.
MANAGERS = {"city": "InGameManager", "torvel2": "Torvel2GamePlaymanager",
            "level": "GameplayManager", "free_roam": "GameplayManager"}

FESTIVAL_CLIPS = {
    "FestivalDrum": {"path": "audio/festival_drum.mp3", "length": 1.2},
    "FestivalBell": {"path": "audio/festival_bell.mp3", "length": 1.5},
    "FestivalFlute": {"path": "audio/festival_flute.mp3", "length": 1.6},
    "FestivalClap": {"path": "audio/festival_clap.mp3", "length": 0.9},
}


def _horn():
    return {"type": "AudioSource", "fields": {"clip": "Horn", "playOnAwake": False}}


def _manager(layout):
    kind = layout["kind"]
    spawns = ["@" + sid for sid in layout["spawns"]]
    if kind == "city":
        components = [{"type": "InGameManager", "fields": {
            "CarPosition": spawns, "Pause_Menu": "@pausemenu", "LoadingScreenObj": "@loadingscreen"}}]
    elif kind == "torvel2":
        fields = {"CarPosition": spawns[0], "ColorEffect": "@camera#ColorGrading", "horn": "@manager#AudioSource"}
        components = [{"type": "Torvel2GamePlaymanager", "fields": fields}, _horn()]
    else:
        fields = {"Llevel_script": LEVEL_SCRIPT, "horn": "@manager#AudioSource", "IsDorDor": kind == "free_roam"}
        if kind == "free_roam":
            fields["CarPosition2"] = spawns[0]
        else:
            fields["CarPosition"] = spawns
        components = [{"type": "GameplayManager", "fields": fields},
                      {"type": "Torvel2Wait", "fields": {"gameplaymaanager": "@manager#GameplayManager"}}, _horn()]
    return {"id": "manager", "name": "GameManager", "tag": "GameController", "components": components}


def _level_script():
    return [{"id": "levelscript", "name": "LevelScript", "components": [
                {"type": "Load_level", "fields": {"menu": "@pausemenu"}}]},
            {"id": "carrierkeeper", "name": "CarrierKeeper", "active": False,
             "components": [{"type": "InGameManager"}]}]


def _pause_menu(kind):
    if kind == "city":
        manager = "@manager#InGameManager"
        resume = [call(manager, "MenuManager", 0)]
        restart = [call(manager, "RestartScene")]
        leave = [call(manager, "GetAndDestroyCars", 1), call(manager, "LoadScene", GARAGE_BUILD_INDEX)]
    else:
        resume = [call(LEVEL_SCRIPT, "Pause_menu", 0)]
        # GameplayManager's reload clears the traffic with the scene.
        restart = ([call("@manager#GameplayManager", "Destroytraffic")] if kind in ("level", "free_roam")
                   else [call(LEVEL_SCRIPT, "Restart")])
        leave = [call(CARRIER_KEEPER, "GetAndDestroyCars", 0), call(CARRIER_KEEPER, "GetAndDestroyCars", 1),
                 call(LEVEL_SCRIPT, "LoadLevel", GARAGE_SCENE)]
    return {"id": "pausemenu", "name": "PauseMenu", "active": False, "components": [image(None, "#17202aee")], "children": [
        button("resumebutton", "ResumeButton", ([0.5, 0.5], [0, 160], [420, 120]), resume, label="RESUME", color="#27ae60"),
        button("restartbutton", "RestartButton", ([0.5, 0.5], [0, 0], [420, 120]), restart, label="RESTART"),
        button("garagebutton", "GarageButton", ([0.5, 0.5], [0, -160], [420, 120]), leave, label="GARAGE", color="#c0392b"),
    ]}


def _pause_button(kind):
    pause = call("@manager#InGameManager", "MenuManager", 0) if kind == "city" else call(LEVEL_SCRIPT, "Pause_menu", 1)
    return button("pausebutton", "PauseButton", ([1, 1], [-90, -90], [120, 120]), [pause], label="II")


def _loading_screen():
    return {"id": "loadingscreen", "name": "LoadingScreen", "active": False,
            "components": [image(None, "#0b0f14")],
            "children": [{"name": "Label", "components": [text("LOADING", size=48)]}]}


def _fps_counter():
    return {"id": "fps", "name": "FpsCounter",
            "components": [{"type": "showFPS", "fields": {"fpsText": "@fps/Label#Text"}}],
            "children": [{"name": "Label", "components": [text("", ([1, 1], [-250, -50], [140, 50]), 28, "#f1c40f")]}]}


def _car_controls(layout):
    """The horn, the release of the held car and, in the Torvel2 city, the colour switches."""
    kind = layout["kind"]
    manager = "@manager#" + MANAGERS[kind]
    controls = [button("hornbutton", "HornButton", ([1, 0], [-90, 330], [120, 120]),
                       [call(manager, "PlayHorn")], label="HORN", color="#8e44ad"),
                button("gobutton", "GoButton", ([0.5, 0], [0, 260], [300, 100]),
                       [call(manager, "FixCarSpeed")], label="GO", color="#27ae60")]
    if kind == "torvel2":
        controls += [button("effectonbutton", "EffectOnButton", ([1, 1], [-90, -390], [120, 120]),
                            [call(manager, "SetEffect", 1)], label="FX+"),
                     button("effectoffbutton", "EffectOffButton", ([1, 1], [-90, -540], [120, 120]),
                            [call(manager, "SetEffect", 0)], label="FX-")]
    return controls


def _add_colour_grading(objects):
    camera = find_object(objects, "camera")
    try:
        component(camera, "ColorGrading")
    except KeyError:
        camera.setdefault("components", []).append({"type": "ColorGrading"})


def add_to_scene(scene, layout):
    kind = layout["kind"]
    if kind not in MANAGERS:
        raise ValueError("layout %s: unknown kind %r" % (layout["name"], kind))
    scene = city_other_layouts.add_to_scene(scene, layout)
    objects = scene["objects"]
    manager = _manager(layout)
    if kind == "torvel2":
        _add_colour_grading(objects)
        try:
            find_object(objects, "traffic")
            component(manager, "Torvel2GamePlaymanager")["fields"]["TrafficManager"] = "@traffic"
        except KeyError:
            pass  # no spawner in this layout: nothing rides on the car
    at = objects.index(find_object(objects, "player")) + 1
    objects[at:at] = [manager, {"id": "screenresolution", "name": "ScreenResolution",
                                "components": [{"type": "ScreenResolution", "fields": {"MainCamera": "@camera#Camera"}}]}]
    if kind != "city":
        objects[at + 2:at + 2] = _level_script()
    canvas = find_object(objects, "ui")["children"]
    canvas.append(_fps_counter())
    if kind != "city":
        canvas.extend(_car_controls(layout))
    canvas.append(_pause_button(kind))
    canvas.extend([_pause_menu(kind), _loading_screen()])
    return scene


def add_assets(assets):
    assets = city_other_layouts.add_assets(assets)
    add_entries(assets, "audio", {"Horn": {"path": "audio/horn.mp3", "length": 0.6}})
    return add_entries(assets, "audio", FESTIVAL_CLIPS)
