#!/usr/bin/env python3
"""Writes the garage scene, its car prefabs and the garage's assets.

    python3 tools/gen_garage_scene.py [CONTENT_DIR]

Writes content/scenes/garage.json, content/prefabs/car_shell.json, car_sport.json and
car_plain.json, and adds the garage's entries to content/assets.json (other entries stay).
The per-car lists (cars, prices, logos, paints) are long and must stay parallel, so they
are made here from one table instead of by hand. Edit this file, not its output.
"""
import colorsys
import os
import sys

from car_bodies import BODY_STYLES
from scene_json import add_entries, button, call, content_folder, image, text, toggle, write, write_assets, write_manifest

import base_assets
import car_models
import garage_air_suspension
import garage_appearance
import garage_cameras
import garage_coin_history
import garage_journey
import garage_levels
import garage_loading
import garage_mounts
import garage_parking
import garage_physics
import garage_sharing
import garage_shop
import icons
import paint_pictures
import persian_labels
import scene_looks

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

CAR_COUNT = 32
# Car 25 has no spoilers; car 31 takes its paint in the ninth body material.
CAR_WITHOUT_SPOILERS = 25
CAR_WITH_LATE_PAINT = 31
SPOILER_POSITIONS = 11  # 0 is the stock part, 1 to 10 the shop's
UPGRADE_CATEGORIES = ["Colour", "Texture", "Rims", "RimColour", "Suspension", "Camber", "Spoiler", "Plate"]
PROFILE_PICTURES = 6
FIVE_CARS = ["Pride", "Xantia", "Peg405", "Samand", "L90"]


def price(car):
    """The first car is free; each later one costs 500 more than the one before."""
    return 0 if car == 0 else 1500 + 500 * (car - 1)


TRIM = ["CarTrim", "CarGlass", "CarChrome", "CarLights", "CarInterior", "CarPlastic", "CarUnderbody", "Rubber"]


def paint(car):
    """32 distinct paints: hues around the wheel, alternating light and deep."""
    hue = (car * 0.618034) % 1.0
    sat = 0.75 if car % 2 == 0 else 0.5
    val = 0.85 if car % 4 < 2 else 0.6
    r, g, b = colorsys.hsv_to_rgb(hue, sat, val)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


# ---- prefabs

def shell_prefab():
    """What every car looks like: body, cabin, four wheels and a plate."""
    wheel = lambda oid, name, x, z: {
        "id": oid, "name": name, "tag": "Wheel",
        "transform": {"position": [x, 0.34, z], "euler": [0, 0, 90], "scale": [0.68, 0.24, 0.68]},
        "components": [{"type": "MeshFilter", "fields": {"mesh": "Wheel"}},
                       {"type": "MeshRenderer", "fields": {"materials": ["Rubber"]}}],
    }
    return {
        "id": "shell", "name": "Shell",
        "children": [
            {"id": "body", "name": "Body", "transform": {"position": [0, 0.62, 0], "scale": [1.75, 0.62, 4.4]},
             "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}},
                            {"type": "MeshRenderer", "fields": {"materials": ["CarWhite", "CarTrim"]}}]},
            {"id": "cabin", "name": "Cabin", "transform": {"position": [0, 1.18, -0.2], "scale": [1.55, 0.5, 2.1]},
             "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}},
                            {"type": "MeshRenderer", "fields": {"materials": ["CarGlass"]}}]},
            {"id": "wheels", "name": "Wheels", "children": [
                wheel("fl", "WheelFL", -0.8, 1.35), wheel("fr", "WheelFR", 0.8, 1.35),
                wheel("rl", "WheelRL", -0.8, -1.35), wheel("rr", "WheelRR", 0.8, -1.35)]},
            {"id": "plate", "name": "Plate", "transform": {"position": [0, 0.45, -2.21], "scale": [0.52, 0.11, 0.02]},
             "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}},
                            {"type": "MeshRenderer", "fields": {"materials": ["CarWhite"]}}]},
        ],
    }


def car_prefab(with_spoilers):
    children = [{"prefab": "car_shell", "id": "shell"}]
    if with_spoilers:
        # Only the stock part shows until the shop restores the saved choice.
        children.append({"id": "spoilers", "name": "Spoilers", "transform": {"position": [0, 1.02, -2.0]}, "children": [
            {"id": "sp%d" % p, "name": "Spoiler%d" % p, "active": p == 0,
             "transform": {"position": [0, 0.04 * p, 0], "scale": [1.5, 0.05 + 0.01 * p, 0.3]},
             "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}},
                            {"type": "MeshRenderer", "fields": {"materials": ["CarTrim"]}}]}
            for p in range(SPOILER_POSITIONS)]})
    return {"id": "car", "name": "Car", "components": [{"type": "VehicleController"}], "children": children}


# ---- the scene

def car_instance(car):
    style, body, cabin = BODY_STYLES[car % len(BODY_STYLES)]
    materials = ["CarPaint%d" % car, "CarTrim"]
    if car == CAR_WITH_LATE_PAINT:
        materials = TRIM + ["CarPaint%d" % car]
    cabin_height, cabin_length, cabin_back = cabin
    return {
        "prefab": "car_plain" if car == CAR_WITHOUT_SPOILERS else "car_sport",
        "id": "car%d" % car, "name": "Car%d" % car, "active": car == 0,
        "transform": {"euler": [0, 150, 0]},
        "overrides": {
            "shell.body": {"transform": {"position": [0, 0.3 + body[1] / 2, 0], "scale": body}},
            "shell.body#MeshRenderer": {"materials": materials},
            "shell.cabin": {"transform": {"position": [0, 0.3 + body[1] + cabin_height / 2, cabin_back],
                                          "scale": [body[0] - 0.15, cabin_height, cabin_length]}},
            "shell.plate": {"transform": {"position": [0, 0.45, -body[2] / 2 - 0.01], "scale": [0.52, 0.11, 0.02]}},
        },
    }


def garage_scene():
    cars = list(range(CAR_COUNT))
    menu_fields = {
        "Cars": ["@car%d" % c for c in cars],
        "CarsLogo": ["CarLogo%d" % c for c in cars],
        "CarsLogoMaterial": "CarLogoBadge",
        "carsDestroy": "@cars",
        "ErrorDialog": "@messagebox",
        "carlocksystem": "@menu#CarsLockSystem",
        "coinmanager": "@coins#CoinManager",
        # Raised a little each time a car is shown; the physics car settles it back down.
        "pos": [0, 0.02, 0],
        "CarsPrice": [price(c) for c in cars],
        "GoldText": "@price#Text",
        "OnItemPursh": "@purchasesound#AudioSource",
        "UI_UpgradeBtns": ["@upgrade%d#Button" % i for i in range(len(UPGRADE_CATEGORIES))],
        "EnableBtnColor": "#ecf0f1",
        "DisableBtnColor": "#5d6d7e",
        "CarPrevBtn": "@prev#Button",
        "CarNextBtn": "@next#Button",
        "City1_Drift_Toggle": "@city1drift#Toggle",
        "City2_Drift_Toggle": "@city2drift#Toggle",
        "City2_LockPanel": "@city2lock",
    }
    menu = "@menu#Menumanager"
    profile = "@profile#ProfileManager"

    upgrades = [button("upgrade%d" % i, name + "Button", ([0.5, 0.5], [-455 + 130 * i, 0], [120, 120]), [], label=name[:3])
                for i, name in enumerate(UPGRADE_CATEGORIES)]
    pictures = [button("picture%d" % i, "Picture%d" % i, ([0.5, 0.5], [-375 + 150 * i, -40], [130, 130]),
                       [call(profile, "ProfileChange", i)], color="#ffffff")
                for i in range(PROFILE_PICTURES)]
    for i, picture in enumerate(pictures):
        picture["components"][0]["fields"]["sprite"] = "ProfilePicture%d" % i
    five_cars = []
    for i, name in enumerate(FIVE_CARS):
        lock = [] if i == 0 else [{"id": name.lower() + "lock", "name": name + "Lock",
                                   "components": [image(([0.5, 0.5], [0, 0], [150, 150]), "#000000aa")]}]
        five_cars.append(button("five" + name.lower(), name, ([0.5, 0.5], [-340 + 170 * i, 0], [150, 150]),
                                [call("@fivecars#Active", "SetCarID", i)], label=name, children=lock))

    canvas_children = [
        # Under everything: the drag area of the orbit camera, hidden while the profile is open.
        {"id": "toucharea", "name": "TouchArea",
         "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0], "rect": {"stretch": True}}}]},
        {"id": "coins", "name": "CoinDisplay",
         "components": [image(([1, 1], [-190, -60], [300, 80]), "#1c2833"),
                        {"type": "CoinManager", "fields": {"CoinText": "@coins/CoinText#Text",
                                                           "RiwardCoinSound": "@coinsound#AudioSource"}}],
         "children": [{"name": "CoinText", "components": [text("0", size=40, color="#f4d03f")]}]},
        # One parent, so the tuning shop can hide the car selection while a menu is open.
        {"id": "selectcar", "name": "CarSelection", "children": [
            button("prev", "PrevButton", ([0, 0.5], [120, 0], [140, 140]), [call(menu, "PrevCar")], label="<"),
            button("next", "NextButton", ([1, 0.5], [-120, 0], [140, 140]), [call(menu, "NextCar")], label=">")]},
        {"id": "buypanel", "name": "BuyPanel", "components": [image(([0.5, 0], [0, 120], [520, 150]), "#1c2833")],
         "children": [
             {"id": "price", "name": "Price", "components": [text("0", ([0.5, 0.5], [-120, 0], [220, 100]), 44, "#f4d03f")]},
             button("buy", "BuyButton", ([0.5, 0.5], [130, 0], [220, 110]), [call(menu, "BuyCar")], label="BUY",
                    color="#27ae60")]},
        {"id": "upgradepanel", "name": "UpgradePanel", "components": [image(([0.5, 0], [0, 120], [1080, 150]), "#1c2833")],
         "children": upgrades},
        {"id": "sporti", "name": "TuningGate",
         "components": [image(([0, 0], [160, 330], [260, 300]), "#1c2833"),
                        {"type": "unlocksporti", "fields": {"unlockBtn": "@sportiunlock", "suspenBtn": "@sportisuspension",
                                                            "ColorBtn": "@sporticolour"}}],
         "children": [
             button("sportiunlock", "UnlockButton", ([0.5, 0.5], [0, 0], [220, 90]), [call("@sporti#unlocksporti", "unlockk")],
                    label="UNLOCK"),
             button("sportisuspension", "SuspensionButton", ([0.5, 0.5], [0, 60], [220, 90]), [], label="SUSP", active=False),
             button("sporticolour", "ColourButton", ([0.5, 0.5], [0, -60], [220, 90]), [], label="PAINT", active=False)]},
        button("drive", "DriveButton", ([1, 0], [-170, 120], [260, 130]),
               [call("@cityswitch#LoadCars", "onchange"), call(menu, "CheckCityUnlocked")], label="DRIVE", color="#c0392b"),
        {"id": "citypanel", "name": "CityPanel", "active": False,
         "components": [image(([0.5, 0.5], [0, 0], [1100, 600]), "#17202a")],
         "children": [
             button("city1", "City1Button", ([0.5, 0.5], [-260, 40], [420, 300]), [call(menu, "LoadScene_City", 0)],
                    label="CITY 1", color="#2874a6"),
             toggle("city1drift", "City1DriftToggle", ([0.5, 0.5], [-260, -190], [200, 70])),
             button("city2", "City2Button", ([0.5, 0.5], [260, 40], [420, 300]), [call(menu, "LoadScene_City", 1)],
                    label="CITY 2", color="#7d3c98"),
             toggle("city2drift", "City2DriftToggle", ([0.5, 0.5], [260, -190], [200, 70])),
             # Locked until the second city is unlocked; the drive button refreshes it.
             {"id": "city2lock", "name": "City2Lock",
              "components": [image(([0.5, 0.5], [260, 40], [420, 300]), "#000000cc")],
              "children": [{"name": "Label", "components": [text("LOCKED", size=40)]}]},
             button("cityback", "BackButton", ([1, 1], [-70, -70], [100, 100]), [call("@cityswitch#LoadCars", "onchange")],
                    label="X")]},
        button("profilebutton", "ProfileButton", ([0, 1], [90, -90], [130, 130]), [call(profile, "ProfileMenuManager", 0)],
               color="#ffffff"),
        {"id": "playername", "name": "PlayerName", "components": [text("", ([0, 1], [330, -90], [320, 80]), 36)]},
        {"id": "profilepanel", "name": "ProfilePanel", "active": False,
         "components": [image(([0.5, 0.5], [0, 0], [1100, 700]), "#17202a")],
         "children": [
             {"id": "chooser", "name": "Chooser", "components": [image(([0.5, 0.5], [-380, 220], [170, 170]), "#ffffff")]},
             {"id": "namefield", "name": "NameField",
              "components": [image(([0.5, 0.5], [60, 250], [520, 90]), "#ecf0f1"),
                             {"type": "InputField", "fields": {"textComponent": "@namefield/Text#Text",
                                                               "placeholder": "@namefield/Placeholder#Text",
                                                               "characterLimit": 20}}],
              "children": [{"name": "Text", "components": [text("", size=36, color="#17202a")]},
                           {"name": "Placeholder", "components": [text("...", size=36, color="#7f8c8d")]}]},
             {"id": "driftrecord", "name": "DriftRecord", "components": [text("0", ([0.5, 0.5], [60, 150], [520, 70]), 36)]},
             {"id": "pictures", "name": "Pictures", "children": pictures},
             button("profilesave", "SaveButton", ([0.5, 0], [-150, 80], [240, 100]), [call(profile, "ProfileMenuManager", 3)],
                    label="SAVE", color="#27ae60"),
             button("profileclose", "CloseButton", ([0.5, 0], [150, 80], [240, 100]), [call(profile, "ProfileMenuManager", 1)],
                    label="CLOSE")]},
        {"id": "profile", "name": "Profile",
         "components": [{"type": "ProfileManager", "fields": {
             "UserName": "@namefield#InputField",
             "PlayerName": "@playername#Text",
             "Drift_RecordText": "@driftrecord#Text",
             "UIProfileImage": "@profilebutton#Image",
             "CurrentProfileImage": "@chooser#Image",
             "ProfileImages": ["ProfilePicture%d" % i for i in range(PROFILE_PICTURES)],
             "ProfileMenu": "@profilepanel",
             "UITouchTrigger": "@toucharea"}}]},
        button("settingsbutton", "SettingsButton", ([1, 1], [-90, -180], [110, 110]),
               [call("@settingsswitch#LoadCars", "onchange")], label="="),
        {"id": "settingspanel", "name": "SettingsPanel", "active": False,
         "components": [image(([0.5, 0.5], [0, 0], [1000, 560]), "#17202a")],
         "children": [
             {"id": "fivecars", "name": "FiveCarSelector",
              "components": [{"type": "Active"},
                             {"type": "CarUnlock", "fields": {
                                 "Xantia": "@fivexantia#Button", "Peg405": "@fivepeg405#Button",
                                 "Samand": "@fivesamand#Button", "L90": "@fivel90#Button",
                                 "XantiaL": "@xantialock", "Peg405L": "@peg405lock",
                                 "SamandL": "@samandlock", "L90L": "@l90lock"}}],
              "children": five_cars},
             button("quit", "QuitButton", ([0.5, 0], [0, 70], [240, 90]), [call(menu, "Quit")], label="QUIT")]},
        {"id": "messagebox", "name": "MessageBox", "active": False,
         "components": [image(([0.5, 0.5], [0, 200], [900, 140]), "#922b21ee")],
         "children": [{"name": "Text", "components": [text("", size=40)]}]},
    ]

    return {"objects": [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": [0, 1.7, -6.5], "euler": [9, 0, 0]},
         "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}, {"type": "AudioListener"}]},
        {"id": "light", "name": "Directional Light", "transform": {"euler": [50, -30, 0]},
         "components": [{"type": "Light", "fields": {"intensity": 1.1}}]},
        {"id": "floor", "name": "GarageFloor", "transform": {"scale": [20, 1, 20]},
         "components": [{"type": "MeshFilter", "fields": {"mesh": "Plane"}},
                        {"type": "MeshRenderer", "fields": {"materials": ["GarageFloor"]}}]},
        {"id": "logobadge", "name": "LogoBadge", "transform": {"position": [0, 3.2, 3], "scale": [1.2, 1.2, 1]},
         "components": [{"type": "MeshFilter", "fields": {"mesh": "Quad"}},
                        {"type": "MeshRenderer", "fields": {"materials": ["CarLogoBadge"]}}]},
        # The carrier: a root object, so it can be kept for the driving scene.
        {"id": "cars", "name": "Cars", "tag": "All_Cars", "children": [car_instance(c) for c in cars]},
        {"id": "menu", "name": "GarageMenu", "tag": "Manager",
         "components": [{"type": "Menumanager", "fields": menu_fields},
                        {"type": "CarsLockSystem", "fields": {"upgrade_menu": "@upgradepanel", "lock_menu": "@buypanel"}}]},
        {"id": "cityswitch", "name": "CityPanelSwitch", "components": [{"type": "LoadCars", "fields": {"settingmenu": "@citypanel"}}]},
        {"id": "settingsswitch", "name": "SettingsSwitch",
         "components": [{"type": "LoadCars", "fields": {"settingmenu": "@settingspanel"}}]},
        {"id": "sounds", "name": "Sounds", "children": [
            {"id": "purchasesound", "name": "PurchaseSound",
             "components": [{"type": "AudioSource", "fields": {"clip": "PurchaseChime", "playOnAwake": False}}]},
            {"id": "coinsound", "name": "CoinSound",
             "components": [{"type": "AudioSource", "fields": {"clip": "CoinCredit", "playOnAwake": False}}]}]},
        {"id": "ui", "name": "Canvas", "layer": 5,
         "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": canvas_children},
    ]}


def garage_assets():
    textures = {"CarLogo%d" % c: {"width": 128, "height": 128} for c in range(CAR_COUNT)}
    sprites = {"ProfilePicture%d" % i: {"tint": paint(i * 5 + 3)} for i in range(PROFILE_PICTURES)}
    materials = {"CarPaint%d" % c: {"color": paint(c)} for c in range(CAR_COUNT)}
    materials.update({
        "CarTrim": {"color": "#1b1b1b"},
        "CarInterior": {"color": "#3b2f2a"}, "CarPlastic": {"color": "#2e2e2e"},
        "CarUnderbody": {"color": "#111111"}, "CarLogoBadge": {"color": "#ffffff", "texture": "CarLogo0"},
    })
    # Files made by tools/gen_sounds.sh; the lengths are theirs, for headless runs that do
    # not decode.
    audio = {"PurchaseChime": {"path": "audio/purchase.mp3", "length": 0.6},
             "CoinCredit": {"path": "audio/coin.mp3", "length": 0.4}}
    meshes = {"Quad": {"primitive": "quad"}}
    return {"textures": textures, "sprites": sprites, "materials": materials, "audio": audio, "meshes": meshes}


# ---- output

def main():
    content = content_folder(ROOT)
    write(os.path.join(content, "prefabs", "car_shell.json"),
          car_models.add_to_shell(garage_appearance.add_to_shell(shell_prefab())))
    for name, with_spoilers in (("car_sport", True), ("car_plain", False)):
        prefab = garage_mounts.add_to_car_prefab(garage_physics.add_to_car_prefab(car_prefab(with_spoilers)))
        prefab = garage_parking.add_to_car_prefab(prefab)
        write(os.path.join(content, "prefabs", name + ".json"), car_models.add_to_car_prefab(prefab))
    scene = garage_loading.add_to_scene(garage_appearance.add_to_scene(garage_cameras.add_to_scene(garage_scene())))
    scene = garage_shop.add_to_scene(scene)
    scene = garage_air_suspension.add_to_scene(scene)
    scene = garage_sharing.add_to_scene(scene)
    scene = garage_mounts.add_to_cars(scene)
    scene = garage_parking.add_to_cars(scene)
    scene = garage_levels.add_to_scene(scene)
    scene = garage_coin_history.add_to_scene(scene)
    scene = garage_journey.add_to_scene(scene)
    scene = icons.add_to_garage(scene_looks.add_to_garage(car_models.add_to_scene(scene)))
    scene = persian_labels.translate(scene)
    write(os.path.join(content, "scenes", "garage.json"), scene)
    assets = garage_shop.add_assets(garage_appearance.add_assets(base_assets.add_assets(garage_assets())))
    assets = icons.add_assets(scene_looks.add_garage_assets(car_models.add_assets(assets)))
    assets = paint_pictures.add_assets(assets)
    write_assets(os.path.join(content, "assets.json"), assets)
    car_models.write_meshes(content)
    paint_pictures.write_pictures(content)
    # The driving scenes' icons too: one writer for the folder.
    icons.write_icons(content)
    write_manifest(content, "tools/gen_garage_scene.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
