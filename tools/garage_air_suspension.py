"""The garage's air-suspension panel: a ninth button on the upgrade bar opens it; two cards,
pro mode (a slider per wheel) and simple mode (one per axle), each with its border, install
button, installed mark and the adverts it still needs. The fields go on the tuning shop's
SportiManager.

Called by tools/gen_garage_scene.py after garage_shop (it needs the shop and the upgrade
bar) and before icons (whose picture the bar's new button takes).
"""
from scene_json import button, call, find_object, image, text

SHOP = "@shop#SportiManager"

# Pre-shaped Persian, as the game shows it.
AIR_SUSPENSION = "ﯼﺩﺎﺑ ﻖﯿﻠﻌﺗ"   # air suspension
PRO = "ﯼﺍﻪﻓﺮﺣ"                  # professional
SIMPLE = "ﻩﺩﺎﺳ"                 # simple
INSTALL = "ﺐﺼﻧ"                 # install
INSTALLED = "ﺪﺷ ﺐﺼﻧ"            # installed
ADVERTS_NEEDED = "ﻡﺯﻻ ﻎﯿﻠﺒﺗ"      # adverts needed
FOUR_WHEELS = "ﺍﺪﺟ ﺥﺮﭼ ﺭﺎﻬﭼ"     # four wheels apart
FRONT_AND_REAR = "ﺐﻘﻋ ﻭ ﻮﻠﺟ"     # front and rear

# PenumaticMenuColors: border of a mode not installed, of the installed one; the bar's label
# on a car without and with an air suspension.
COLOURS = ["#5d6d7e", "#2ecc71", "#bdc3c7", "#2ecc71"]
ADVERTS = {"pro": 2, "simple": 1}
BAR_STEP = 130


def _card(mode, x, name, kind, install_call):
    """One mode's card: its border (coloured by the shop) round the card, name, what it
    gives, install button, installed mark and adverts-needed display."""
    count_label = {"id": "air%scount" % mode, "name": "Count",
                   "components": [text(str(ADVERTS[mode]), ([0.5, 0.5], [110, 0], [80, 60]), 44, "#f4d03f")]}
    needed = {"id": "air%sadverts" % mode, "name": "AdvertsNeeded",
              "components": [image(([0.5, 0], [0, 185], [420, 70]), "#17202a", raycastTarget=False)],
              "children": [count_label,
                           {"name": "Label", "components": [text(ADVERTS_NEEDED, ([0.5, 0.5], [-40, 0], [240, 60]), 30)]}]}
    card = {"name": "Card", "components": [image(([0.5, 0.5], [0, 0], [470, 450]), "#1c2833", raycastTarget=False)],
            "children": [
                {"name": "Name", "components": [text(name, ([0.5, 1], [0, -55], [440, 70]), 48)]},
                {"name": "Kind", "components": [text(kind, ([0.5, 1], [0, -120], [440, 50]), 28, "#bdc3c7")]},
                needed,
                button("air%sinstall" % mode, "InstallButton", ([0.5, 0], [0, 75], [300, 100]), [install_call],
                       label=INSTALL, color="#27ae60"),
                {"id": "air%sinstalled" % mode, "name": "InstalledMark", "active": False,
                 "components": [image(([0.5, 0], [0, 75], [300, 100]), "#145a32", raycastTarget=False)],
                 "children": [{"name": "Label", "components": [text(INSTALLED, size=36, color="#2ecc71")]}]}]}
    return {"id": "air%sborder" % mode, "name": mode.capitalize() + "Mode",
            "components": [image(([0.5, 0.5], [x, -30], [490, 470]), COLOURS[0], raycastTarget=False)],
            "children": [card]}


def _panel():
    close = button("airclose", "CloseButton", ([1, 1], [-40, -40], [70, 70]), [call(SHOP, "PenumaticManager", 1)],
                   label="X", color="#922b21")
    # Reading from the right: pro first.
    return {"id": "airpanel", "name": "AirSuspensionMenu", "active": False,
            "components": [image(([0.5, 0.5], [0, -20], [1140, 640]), "#17202aee")],
            "children": [{"name": "Title", "components": [text(AIR_SUSPENSION, ([0.5, 1], [0, -45], [600, 70]), 48)]},
                         _card("pro", 270, PRO, FOUR_WHEELS, call(SHOP, "PenumaticManager", 3)),
                         _card("simple", -270, SIMPLE, FRONT_AND_REAR, call(SHOP, "PenumaticManager", 4)),
                         close]}


def _bar_button():
    # Its label is the installed label: the shop colours it by the selected car.
    obj = button("airbutton", "AirSuspensionButton", ([0.5, 0.5], [0, 0], [120, 120]),
                 [call(SHOP, "PenumaticManager", 0)], label=AIR_SUSPENSION)
    obj["children"][0]["id"] = "airlabel"
    obj["children"][0]["components"][0]["fields"]["color"] = COLOURS[2]
    return obj


def _fields():
    return {
        "PenumaticManager_Menu": "@airpanel",
        "Penumatic_InstallSound": "@airinstallsound#AudioSource",
        "Penumatic_ProModeBorder": "@airproborder#Image",
        "Penumatic_SimpleModeBorder": "@airsimpleborder#Image",
        "PenumaticMenuColors": COLOURS,
        "Pro_Install_Btn": "@airproinstall",
        "Pro_Installed_Btn": "@airproinstalled",
        "Simple_Install_Btn": "@airsimpleinstall",
        "Simple_Installed_Btn": "@airsimpleinstalled",
        "Penumatic_Menu_IsInstalled": "@airlabel#Text",
        "ProAdsCount": "@airprocount#Text",
        "ProAdsCount_Obj": "@airproadverts",
        "SimpleAdsCount_Obj": "@airsimpleadverts",
    }


def add_to_scene(scene):
    objects = scene["objects"]
    shop = find_object(objects, "shop")
    next(c for c in shop["components"] if c["type"] == "SportiManager")["fields"].update(_fields())
    shop["children"][0]["children"].append(
        {"id": "airinstallsound", "name": "AirInstallSound",
         "components": [{"type": "AudioSource", "fields": {"clip": "PurchaseChime", "playOnAwake": False}}]})

    # The bar grows by one button, kept centred.
    bar = find_object(objects, "upgradepanel")
    bar["children"].append(_bar_button())
    count = len(bar["children"])
    for i, upgrade in enumerate(bar["children"]):
        upgrade["components"][0]["fields"]["rect"]["position"][0] = -BAR_STEP * (count - 1) / 2 + BAR_STEP * i
    bar["components"][0]["fields"]["rect"]["size"][0] = BAR_STEP * count + 40

    canvas = find_object(objects, "ui")["children"]
    # With the shop's menus, under the message box.
    at = next((i for i, c in enumerate(canvas) if c.get("id") == "messagebox"), len(canvas))
    canvas.insert(at, _panel())
    return scene
