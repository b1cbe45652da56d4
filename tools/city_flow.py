"""The driving scenes' set-up and flow: the set-up manager with its spawn points, the pause
button and menu, and the loading screen. Added last, so the menu and the loading screen are
drawn over every other control."""
from scene_json import button, call, find_object, image, text

MANAGER = "@manager#InGameManager"
GARAGE_BUILD_INDEX = 2


def _manager(layout):
    return {"id": "manager", "name": "GameManager", "tag": "GameController",
            "components": [{"type": "InGameManager", "fields": {
                "CarPosition": ["@" + sid for sid in layout["spawns"]],
                "Pause_Menu": "@pausemenu", "LoadingScreenObj": "@loadingscreen"}}]}


def _pause_menu():
    return {"id": "pausemenu", "name": "PauseMenu", "active": False, "components": [image(None, "#17202aee")], "children": [
        button("resumebutton", "ResumeButton", ([0.5, 0.5], [0, 160], [420, 120]),
               [call(MANAGER, "MenuManager", 0)], label="RESUME", color="#27ae60"),
        button("restartbutton", "RestartButton", ([0.5, 0.5], [0, 0], [420, 120]),
               [call(MANAGER, "RestartScene")], label="RESTART"),
        button("garagebutton", "GarageButton", ([0.5, 0.5], [0, -160], [420, 120]),
               [call(MANAGER, "GetAndDestroyCars", 1), call(MANAGER, "LoadScene", GARAGE_BUILD_INDEX)],
               label="GARAGE", color="#c0392b"),
    ]}


def _loading_screen():
    return {"id": "loadingscreen", "name": "LoadingScreen", "active": False,
            "components": [image(None, "#0b0f14")],
            "children": [{"name": "Label", "components": [text("LOADING", size=48)]}]}


def add_to_scene(scene, layout):
    objects = scene["objects"]
    objects.insert(objects.index(find_object(objects, "player")) + 1, _manager(layout))
    canvas = find_object(objects, "ui")["children"]
    canvas.append(button("pausebutton", "PauseButton", ([1, 1], [-90, -90], [120, 120]),
                         [call(MANAGER, "MenuManager", 0)], label="II"))
    canvas.extend([_pause_menu(), _loading_screen()])
    return scene
