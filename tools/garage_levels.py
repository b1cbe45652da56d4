"""The garage's level menu of the parking mode: a control that opens it, and a panel with a
button and a lock picture per level, in rows. MenuLevel sits on its own object, active when
the garage opens, and opens exactly the unlocked levels; a level's button stores the level
and the mode, keeps the chosen car for the drive and loads the level scene behind the
loading screen.

Called by tools/gen_garage_scene.py with the garage scene as a dict; add_to_scene adds to
it, placing the panel under the message box and the loading screen.
"""
from parking_levels import LEVEL_COUNT, PARKING_BUILD_INDEX
from scene_json import button, call, find_object, image, text

MENU_ID = "levelmenu"
COLUMNS = 6


def _level_button(i):
    col, row = i % COLUMNS, i // COLUMNS
    rect = ([0.5, 0.5], [-375 + 150 * col, 150 - 130 * row], [130, 110])
    lock = {"id": "levellock%d" % i, "name": "Lock",
            "components": [image(None, "#000000bb")],
            # Along the bottom, so the level's number still shows through.
            "children": [{"name": "Label", "components": [text("LOCKED", ([0.5, 0], [0, 16], [120, 28]), 18, "#aab7b8")]}]}
    calls = [call("@%s#MenuLevel" % MENU_ID, "LevelSet", i), call("@menu#Menumanager", "downDestroy"),
             call("@loading#Loading", "LoadScreen", PARKING_BUILD_INDEX)]
    return button("levelbutton%d" % i, "Level%d" % (i + 1), rect, calls, label=str(i + 1), color="#1f618d",
                  children=[lock])


def add_to_scene(scene):
    objects = scene["objects"]
    objects.append({"id": MENU_ID, "name": "LevelMenu", "components": [{"type": "MenuLevel", "fields": {
        "Mmanager_Script": "@menu#Menumanager",
        "LevelsLock": ["@levellock%d" % i for i in range(LEVEL_COUNT)],
        "LoadLevelButton": ["@levelbutton%d#Button" % i for i in range(LEVEL_COUNT)]}}]})
    objects.append({"id": "levelpanelswitch", "name": "LevelPanelSwitch",
                    "components": [{"type": "LoadCars", "fields": {"settingmenu": "@levelpanel"}}]})
    toggle_panel = [call("@levelpanelswitch#LoadCars", "onchange")]
    panel = {"id": "levelpanel", "name": "LevelPanel", "active": False,
             "components": [image(([0.5, 0.5], [0, 0], [1100, 700]), "#17202a")],
             "children": [{"name": "Title", "components": [text("PARKING", ([0.5, 1], [0, -50], [600, 70]), 44)]}]
             + [_level_button(i) for i in range(LEVEL_COUNT)]
             + [button("levelback", "BackButton", ([1, 1], [-70, -70], [100, 100]), toggle_panel, label="X")]}
    canvas = find_object(objects, "ui")["children"]
    at = canvas.index(find_object(canvas, "messagebox"))
    canvas[at:at] = [button("parkingbutton", "ParkingButton", ([1, 0], [-170, 270], [260, 130]), toggle_panel,
                            label="PARKING", color="#1f618d"), panel]
    return scene
