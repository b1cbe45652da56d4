"""The adverts: the local network's catalogue (content/adverts.json) with its pictures and
icons, and the advert offers of every scene.

Garage (add_to_garage): GarageAds_Manager on /GarageAds, the coin offer under the coin
display (reward 0), the second city's offer on its lock (reward 3), the native advert card
and the stand-by card it replaces, and the waiting overlay over everything. The air
suspension's installs call the same component with 1 and 2 from the tuning shop.

Driving scenes (add_to_scene): in the cities DriveAds_Scene with the repair menu's free
repair (0) and the drift conversion panel's x5 button (1); in the level scene
ParkingAds_Scene with the success panel's extra reward (0) and the failure panel's continue
(1); in every layout the refuel panel's advert and paid refuel (RefuelOffer).

Persian labels are stored pre-shaped for display (visual order, presentation forms); the
catalogue's native texts are in logical order, as an advert network sends them.
"""
import json
import math
import os

from icons import write_png
from scene_json import add_entries, button, call, find_object, image, note_written, text

GARAGE_ADS = "@garageads#GarageAds_Manager"
DRIVE_ADS = "@driveads#DriveAds_Scene"
PARKING_ADS = "@parkingads#ParkingAds_Scene"
REFUEL = "@refueloffer#RefuelOffer"
# Coins for a full tank: a little more than a paid repair's worth of the tank's value.
FUEL_PRICE = 150

# Pre-shaped labels.
FREE_COINS = "\ufee5\ufe8e\ufb95\ufbfe\ufe8d\ufead \ufeea\ufb91\ufeb3"                 # free coins
LOADING_ADVERT = ("\ufece\ufbff\ufee0\ufe92\ufe97 \ufbfc\ufead\ufe8d\ufeac\ufb94\ufead\ufe8e\ufe91 "
                  "\ufedd\ufe8e\ufea3 \ufead\ufea9")                                    # loading the advert
FREE_REPAIR = ("\ufece\ufbff\ufee0\ufe92\ufe97 \ufe8e\ufe91 \ufee5\ufe8e\ufb95\ufbfe\ufe8d\ufead "
               "\ufeae\ufbff\ufee4\ufecc\ufe97")                                        # free repair with an advert
ADVERT = "\ufece\ufbff\ufee0\ufe92\ufe97"                                               # advert
CONTINUE_WITH_ADVERT = "\ufece\ufbff\ufee0\ufe92\ufe97 \ufe8e\ufe91 \ufeea\ufee3\ufe8d\ufea9\ufe8d"  # continue with an advert
FUEL_WITH_ADVERT = "\ufece\ufbff\ufee0\ufe92\ufe97 \ufe8e\ufe91 \ufe96\ufea7\ufeee\ufeb3"      # fuel with an advert
BUY_FUEL = "\ufe96\ufea7\ufeee\ufeb3 \ufeaa\ufbfe\ufeae\ufea7"                          # buy fuel
FOLLOW_US = "\ufeaa\ufbff\ufee8\ufb90 \ufedd\ufe8e\ufe92\ufee7\ufea9 \ufe8d\ufead \ufe8e\ufee3"  # follow us
MORE_REWARD = ("\ufece\ufbff\ufee0\ufe92\ufe97 \ufe8e\ufe91 \ufeae\ufe98\ufeb8\ufbff\ufe91 "
               "\ufee9\ufeb0\ufbfe\ufe8e\ufe9f")                                        # more reward with an advert

# ---- the catalogue

PICTURE_SIZE = (640, 360)
ICON_SIZE = 128

# Rewarded adverts: name, length in seconds, ground colours (top, bottom), shape colour, shape.
REWARDED = [
    ("TeaGarden", 15, ("#1e8449", "#a9dfbf"), "#f5f5dc", "cup"),
    ("BakeryMorning", 10, ("#b9770e", "#fad7a0"), "#6e2c00", "loaf"),
    ("RoadInsurance", 12, ("#1b4f72", "#aed6f1"), "#f4d03f", "shield"),
]
# Native adverts: icon shape and colour, advertiser, headline, call to action (logical order).
NATIVE = [
    ("cup", "#1e8449", "چای باغ سبز", "طعم بهار در هر فنجان", "خرید"),
    ("book", "#7d3c98", "کتاب‌خوان پارسی", "هزاران کتاب صوتی رایگان", "نصب"),
    ("shield", "#1b4f72", "بیمه راه امن", "سفر آسوده با بیمه بدنه خودرو", "اطلاعات بیشتر"),
]


def _rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def _shape(kind):
    """Signed distance in -1..1 coordinates (y up), negative inside."""
    def cup(x, y):
        body = max(abs(x) - 0.42, abs(y + 0.1) - 0.38)
        handle = abs(math.hypot(x - 0.5, y - 0.0) - 0.17) - 0.06
        return min(body, handle if x > 0.42 else 9)

    def loaf(x, y):
        return math.hypot(x / 0.75, (y + 0.05) / 0.42) - 1.0

    def shield(x, y):
        top = max(abs(x) - 0.5, y - 0.5)
        point = abs(x) + max(-y, 0) * 0.9 - 0.5
        return max(top, point, -y - 0.65)

    def book(x, y):
        return max(abs(x) - 0.55, abs(y) - 0.6) if abs(x) > 0.04 else 9

    return {"cup": cup, "loaf": loaf, "shield": shield, "book": book}[kind]


def _picture(width, height, ground, colour, kind, scale):
    top, bottom = _rgb(ground[0]), _rgb(ground[1])
    ink = _rgb(colour)
    shape = _shape(kind)
    rows = []
    for j in range(height):
        t = j / max(height - 1, 1)
        sky = [round(a + (b - a) * t) for a, b in zip(top, bottom)]
        row = bytearray()
        for i in range(width):
            x = ((i + 0.5) / width * 2 - 1) * width / height / scale
            y = (1 - (j + 0.5) / height * 2) / scale
            cover = max(0.0, min(1.0, 0.5 - shape(x, y) * height * scale / 3))
            row += bytes([round(s + (c - s) * cover) for s, c in zip(sky, ink)] + [255])
        rows.append(bytes(row))
    return rows


def _picture_path(name):
    return "textures/adverts/%s.png" % name.lower()


def write_files(content):
    """The pictures, the icons and content/adverts.json."""
    width, height = PICTURE_SIZE
    for name, _, ground, colour, kind in REWARDED:
        write_png(os.path.join(content, _picture_path(name)), _picture(width, height, ground, colour, kind, 0.8), width, height)
    for k, (kind, colour, *_texts) in enumerate(NATIVE):
        rows = _picture(ICON_SIZE, ICON_SIZE, (colour, colour), "#ffffff", kind, 0.7)
        write_png(os.path.join(content, _picture_path("icon%d" % k)), rows, ICON_SIZE, ICON_SIZE)
    catalogue = {
        "rewarded": [{"name": name, "picture": "Advert" + name, "seconds": seconds} for name, seconds, *_ in REWARDED],
        "native": [{"icon": "AdvertIcon%d" % k, "advertiser": advertiser, "headline": headline, "call_to_action": action}
                   for k, (_, _, advertiser, headline, action) in enumerate(NATIVE)],
    }
    path = os.path.join(content, "adverts.json")
    with open(path, "w", encoding="utf-8") as out:
        out.write(json.dumps(catalogue, ensure_ascii=False, indent=2) + "\n")
    note_written(path)


def add_assets(assets):
    width, height = PICTURE_SIZE
    textures = {"Advert" + name: {"path": _picture_path(name), "width": width, "height": height} for name, *_ in REWARDED}
    textures.update({"AdvertIcon%d" % k: {"path": _picture_path("icon%d" % k), "width": ICON_SIZE, "height": ICON_SIZE}
                     for k in range(len(NATIVE))})
    return add_entries(assets, "textures", textures)


# ---- widgets

def _label(value, rect=None, size=32, color="#ffffff", oid=None, name="Label"):
    obj = {"name": name, "components": [text(value, rect, size, color)]}
    if oid:
        obj["id"] = oid
    return obj


def _waiting(oid, target):
    """Full screen over the scene: it takes every tap until an advert shows or the player gives up."""
    return {"id": oid, "name": "AdvertWaiting", "active": False,
            "components": [image(None, "#000000cc"), {"type": "WaitingMenu"}],
            "children": [
                _label(LOADING_ADVERT, ([0.5, 0.5], [0, 40], [900, 90]), 48),
                _label("...", ([0.5, 0.5], [0, -40], [300, 80]), 56, "#f4d03f"),
                button(oid + "close", "CloseButton", ([1, 1], [-90, -90], [110, 110]),
                       [call("@%s#WaitingMenu" % oid, "Close")], label="X", color="#7f8c8d")]}


def _message(oid):
    return {"id": oid, "name": "AdvertMessage", "active": False,
            "components": [image(([0.5, 0.5], [0, 200], [900, 140]), "#922b21ee", raycastTarget=False)],
            "children": [_label("", None, 40)]}


def add_to_garage(scene):
    objects = scene["objects"]
    objects.append({"id": "garageads", "name": "GarageAds", "components": [{"type": "GarageAds_Manager", "fields": {
        "Mmanager": "@menu#Menumanager", "Waiting_Menu": "@adwaiting",
        "Social_Obj": "@adsocial", "Ads_obj": "@adcard",
        "AdsTitle": "@adcardtitle#Text", "AdsDescription": "@adcarddesc#Text", "icon": "@adcardicon#RawImage",
        "AdsBtn": "@adcardbutton#Button", "AdsBtnText": "@adcardbutton/Label#Text"}}]})
    # The shop's air-suspension installs ask this manager for their advert.
    shop = next(c for c in find_object(objects, "shop")["components"] if c["type"] == "SportiManager")
    shop["fields"]["GarageAds_Script"] = GARAGE_ADS
    canvas = find_object(objects, "ui")["children"]
    coin_offer = button("coinadvert", "CoinAdvertButton", ([1, 1], [-270, -180], [200, 110]),
                        [call(GARAGE_ADS, "Show_RewardedAd", 0)], color="#b7950b",
                        children=[_label(FREE_COINS, ([0.5, 0.5], [0, 18], [190, 50]), 28),
                                  _label("+500", ([0.5, 0.5], [0, -25], [190, 44]), 30, "#fdfefe", name="Amount")])
    # Between the previous-car arrow and the car on the stand: over the arrow it would take
    # the taps meant for it, and the arrow would cover the card's own button.
    card = ([0, 1], [440, -450], [480, 230])
    social = {"id": "adsocial", "name": "SocialCard", "components": [image(card, "#1c2833dd", raycastTarget=False)],
              "children": [_label(FOLLOW_US, ([0.5, 0.5], [0, 0], [440, 70]), 40)]}
    native = {"id": "adcard", "name": "NativeAdCard", "active": False,
              "components": [image(card, "#fdfefe", raycastTarget=False)],
              "children": [
                  {"id": "adcardicon", "name": "Icon",
                   "components": [{"type": "RawImage", "fields": {"rect": {"anchor": [1, 0.5], "position": [-80, 15],
                                                                            "size": [130, 130]}, "raycastTarget": False}}]},
                  _label("", ([0.5, 0.5], [-75, 70], [310, 50]), 30, "#1c2833", oid="adcardtitle", name="Title"),
                  _label("", ([0.5, 0.5], [-75, 15], [310, 50]), 26, "#515a5a", oid="adcarddesc", name="Description"),
                  button("adcardbutton", "CallToAction", ([0.5, 0.5], [-75, -60], [280, 70]), [], label="",
                         color="#2874a6"),
                  _label(ADVERT, ([0, 1], [40, -22], [80, 40]), 26, "#b7950b", name="AdTag")]}
    # Beside the coin display, so the menus and panels opened over the garage cover them.
    at = canvas.index(find_object(canvas, "coins")) + 1
    canvas[at:at] = [coin_offer, social, native]
    # The lock's offer button is the journey module's; the advert is bound to it here.
    offer = find_object(find_object(canvas, "city2lock")["children"], "city2offer")
    offer["components"][1]["fields"]["onClick"]["calls"] = [call(GARAGE_ADS, "Show_RewardedAd", 3)]
    canvas.append(_waiting("adwaiting", GARAGE_ADS))
    return scene


# ---- driving scenes

def _refuel_controls(panel):
    panel["children"] += [
        button("refueladvert", "AdvertButton", ([0.5, 0], [-170, -60], [320, 90]), [call(REFUEL, "ShowRefuelAd")],
               color="#b7950b", children=[_label(FUEL_WITH_ADVERT, None, 30)]),
        button("refuelbuy", "BuyButton", ([0.5, 0], [170, -60], [320, 90]), [call(REFUEL, "BuyFuel")],
               color="#27ae60", children=[_label(BUY_FUEL, ([0.5, 0.5], [-40, 0], [200, 80]), 30),
                                          _label(str(FUEL_PRICE), ([0.5, 0.5], [110, 0], [90, 80]), 30, "#f4d03f",
                                                 name="Price")])]
    # The panel now takes taps: its buttons are on it.
    panel["components"][0]["fields"]["raycastTarget"] = True


def add_to_scene(scene, layout):
    objects = scene["objects"]
    canvas = find_object(objects, "ui")["children"]
    kind = layout["kind"]
    refuel_fields = {"Waiting_Menu": "@adwaiting", "ErrorDialog": "@admessage", "FuelPrice": FUEL_PRICE}
    if kind == "city":
        refuel_fields["DriveAds"] = DRIVE_ADS
        objects.append({"id": "driveads", "name": "DriveAds", "components": [{"type": "DriveAds_Scene", "fields": {
            "Damage_Manager": "@damagemanager#Damage_Manager", "Drift_Manager": "@driftmanager#Drift_Manager",
            "Waiting_Menu": "@adwaiting", "ErrorDialog": "@admessage"}}]})
        repair = find_object(canvas, "repairmenu")
        repair["children"].append(button("advertrepairbutton", "AdvertButton", ([0.5, 0.5], [0, -230], [520, 100]),
                                         [call(DRIVE_ADS, "Show_RewardedAd", 0)], color="#b7950b",
                                         children=[_label(FREE_REPAIR, None, 32)]))
        change = find_object(canvas, "changescorepanel")
        change["children"].append(button("advertconvertbutton", "AdvertConvertButton", ([0.5, 0.5], [220, -210], [300, 110]),
                                         [call(DRIVE_ADS, "Show_RewardedAd", 1)], color="#b7950b",
                                         children=[_label("x5", ([0.5, 0.5], [-70, 0], [100, 90]), 40, "#f4d03f"),
                                                   _label(ADVERT, ([0.5, 0.5], [50, 0], [160, 90]), 32)]))
    if kind == "level":
        objects.append({"id": "parkingads", "name": "ParkingAds", "components": [{"type": "ParkingAds_Scene", "fields": {
            "lvlManager": "@levelmanager#LevelManager", "timer": "@leveltimer#LevelTimer",
            "GPmanager": "@manager#GameplayManager", "RewardAdMenu": "@rewardadmenu",
            "Waiting_Menu": "@adwaiting", "ErrorDialog": "@admessage"}}]})
        offer = find_object(canvas, "rewardadmenu")
        offer["components"].append({"type": "Button", "fields": {
            "targetGraphic": "@rewardadmenu#Image", "onClick": {"calls": [call(PARKING_ADS, "Show_RewardedAd", 0)]}}})
        offer["children"][0] = _label(MORE_REWARD, ([0, 0.5], [180, 0], [340, 70]), 28)
        failure = find_object(canvas, "faildmenu")
        failure["children"].append(button("continueadvert", "ContinueButton", ([0.5, 0.5], [0, 20], [520, 100]),
                                          [call(PARKING_ADS, "Show_RewardedAd", 1)], color="#b7950b",
                                          children=[_label(CONTINUE_WITH_ADVERT, None, 34)]))
    objects.append({"id": "refueloffer", "name": "RefuelOffer",
                    "components": [{"type": "RefuelOffer", "fields": refuel_fields}]})
    _refuel_controls(find_object(canvas, "refuelpanel"))
    canvas += [_message("admessage"), _waiting("adwaiting", None)]
    return scene
