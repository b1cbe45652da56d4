"""The garage's tuning shop content: the SportiManager component, its eight menu panels with
their item buttons and lock overlays, the shop's buy panel, the not-enough-coins notice and
the shop sounds.

Called by tools/gen_garage_scene.py on the scene and the assets before they are written.
Each function adds to the dict it is given and returns it.

The colour/texture items and rim colours are garage_appearance's BODY_PAINTS and
RIM_COLOURS, so an index saved by the shop means the same item to the earlier-layout
appliers. The plate menu is garage_appearance's plate editor panel.
"""
import garage_appearance as appearance
from scene_json import button, call, image, text

CAR_COUNT = appearance.CAR_COUNT
MENU_NAMES = ["COLOUR", "TEXTURE", "RIMS", "RIM COLOUR", "SUSPENSION", "CAMBER", "SPOILER", "PLATE"]
COLOUR_MENU, TEXTURE_MENU, RIMS_MENU, RIM_COLOUR_MENU, SUSPENSION_MENU, CAMBER_MENU, SPOILER_MENU, PLATE_MENU = range(8)
# Menus 0 and 1 share one item list: the plain paints in the first, the textures in the second.
PLAIN_PAINTS = [i for i, (_, _, texture) in enumerate(appearance.BODY_PAINTS) if texture is None]
TEXTURED_PAINTS = [i for i, (_, _, texture) in enumerate(appearance.BODY_PAINTS) if texture is not None]

# Every price is above 0: a free item would be bought by a single tap on the buy button
# and look like a fault.
COLOUR_PRICES = [300 + 50 * i if i in PLAIN_PAINTS else 1200 + 200 * i for i in range(len(appearance.BODY_PAINTS))]
RIM_PRICES = [400 + 150 * r for r in range(appearance.RIM_SETS)]
RIM_COLOUR_PRICES = [250 + 50 * i for i in range(len(appearance.RIM_COLOURS))]
SPOILER_PRICES = [200] + [600 + 150 * p for p in range(1, appearance.SPOILER_POSITIONS)]
SUSPENSION_PRICE = 800
PLATE_PRICE = 1000
# Each car starts owning one of the first two paints.
DEFAULT_MATERIAL_IDS = [c % 2 for c in range(CAR_COUNT)]

# AudioSources entries: 2 paints and rim colours, 4 rims and spoilers, 5 the plate; the
# others are the shop's spare sounds.
SOUNDS = [("OpenSound", "ShopBell"), ("CloseSound", "ShopBell"), ("PaintSound", "PurchaseChime"),
          ("SpareSound", "ShopBell"), ("PartSound", "PurchaseChime"), ("PlateSound", "PurchaseChime")]

SHOP = "@shop#SportiManager"


def _item_button(oid, name, x, label, operation, item, lock_id, color="#34495e"):
    # A strip over the foot of the button, so the item still shows; taps go through it.
    lock = {"id": lock_id, "name": "Lock",
            "components": [image(([0.5, 0], [0, 16], [105, 32]), "#000000cc", raycastTarget=False)],
            "children": [{"name": "Label", "components": [_label("LOCKED", None, 18)]}]}
    return button(oid, name, ([0.5, 0.5], [x, 0], [105, 105]), [call(SHOP, operation, item)], label=label, color=color,
                  children=[lock])


def _label(value, rect, size):
    return text(value, rect, size)


def _row_x(count, index, step=115):
    return -step * (count - 1) / 2 + step * index


def _panel(oid, name, children):
    # Right of the tuning gate, below the car.
    return {"id": oid, "name": name, "active": False,
            "components": [image(([0.5, 0], [100, 360], [1580, 220]), "#1c2833")],
            "children": children + [_close_button(oid)]}


def _close_button(panel_id):
    return button(panel_id + "close", "CloseButton", ([1, 1], [-40, -40], [70, 70]), [call(SHOP, "CloseSportiMenu")],
                  label="X", color="#922b21")


def _colour_panel(oid, name, items):
    buttons = [_item_button("%sitem%d" % (oid, i), "Item%d" % i, _row_x(len(items), n), str(i),
                            "ColorTextureBtnAction", i, "colourlock%d" % i, appearance.BODY_PAINTS[i][1])
               for n, i in enumerate(items)]
    return _panel(oid, name, buttons)


def _slider(oid, name, y, low, high, value, handler):
    # The handler runs as the slider moves: a height is offered for sale, a camber saved.
    return {"id": oid, "name": name,
            "components": [image(([0.5, 0.5], [0, y], [900, 40]), "#2c3e50"),
                           {"type": "Slider", "fields": {"minValue": low, "maxValue": high, "value": value,
                                                         "fillRect": "@%sfill#Image" % oid,
                                                         "onValueChanged": {"calls": [call(SHOP, handler)]}}}],
            "children": [{"id": oid + "fill", "name": "Fill",
                          "components": [{"type": "Image", "fields": {"color": "#f4d03f", "raycastTarget": False,
                                                                      "rect": {"stretch": True}}}]},
                         {"name": "Label", "components": [_label(name.upper(), ([0.5, 0.5], [-560, 0], [200, 40]), 24)]}]}


def _panels():
    """The eight menus by number; menu 7 is the plate editor's panel, added by the appearance module."""
    rims = [_item_button("rimitem%d" % r, "Item%d" % r, _row_x(appearance.RIM_SETS, r), "R%d" % r,
                         "RimsBtnAction", r, "rimlock%d" % r) for r in range(appearance.RIM_SETS)]
    rim_colours = [_item_button("rimcolouritem%d" % i, "Item%d" % i, _row_x(len(appearance.RIM_COLOURS), i), str(i),
                                "RimsColorBtnAction", i, "rimcolourlock%d" % i, colour)
                   for i, (_, colour) in enumerate(appearance.RIM_COLOURS)]
    spoilers = [_item_button("spoileritem%d" % p, "Item%d" % p, _row_x(appearance.SPOILER_POSITIONS, p), "S%d" % p,
                             "SpoilerBtnAction", p, "spoilerlock%d" % p) for p in range(appearance.SPOILER_POSITIONS)]
    suspension = [_slider("frontsuspension", "Front", 50, 0.1, 0.9, 0.47, "FrontWheelSuspention"),
                  _slider("rearsuspension", "Rear", -30, 0.1, 0.9, 0.47, "RearWheelSuspention"),
                  {"name": "Price", "components": [_label("%d" % SUSPENSION_PRICE, ([0.5, 0.5], [0, -85], [300, 40]), 28)]}]
    camber = [_slider("frontcamber", "Front", 40, -10, 10, 1, "ChnageFrontCamner"),
              _slider("rearcamber", "Rear", -40, -10, 10, 1, "ChnageRearCamber")]
    return [
        _colour_panel("colourmenu", "ColourMenu", PLAIN_PAINTS),
        _colour_panel("texturemenu", "TextureMenu", TEXTURED_PAINTS),
        _panel("rimsmenu", "RimsMenu", rims),
        _panel("rimcolourmenu", "RimColourMenu", rim_colours),
        _panel("suspensionmenu", "SuspensionMenu", suspension),
        _panel("cambermenu", "CamberMenu", camber),
        _panel("spoilermenu", "SpoilerMenu", spoilers),
    ]


def _buy_panel():
    return {"id": "shopbuy", "name": "ShopBuyPanel", "active": False,
            "components": [image(([0.5, 0], [0, 120], [520, 150]), "#1c2833")],
            "children": [
                {"id": "shopprice", "name": "Price", "components": [text("0", ([0.5, 0.5], [-120, 0], [220, 100]), 44, "#f4d03f")]},
                button("shopbuybutton", "BuyButton", ([0.5, 0.5], [130, 0], [220, 110]), [call(SHOP, "SportiBuyBtnAction")],
                       label="BUY", color="#27ae60")]}


def _shop_fields():
    def locks(prefix, count):
        return ["@%s%d" % (prefix, i) for i in range(count)]
    return {
        "SportiMenu_Names": MENU_NAMES,
        "UpgradeItems_menu": ["@colourmenu", "@texturemenu", "@rimsmenu", "@rimcolourmenu", "@suspensionmenu",
                              "@cambermenu", "@spoilermenu", "@platepanel"],
        "Buyitem_Menu": "@shopbuy",
        "selectcar": "@selectcar",
        "Upmenu": "@upgradepanel",
        "ErrorObject": "@shopnotice",
        "ItemPrice_text": "@shopprice#Text",
        "ItemName_text": "@shoptitle#Text",
        "coinmanager": "@coins#CoinManager",
        "MenuManagerScript": "@menu#Menumanager",
        "AudioSources": ["@shopsound%d#AudioSource" % i for i in range(len(SOUNDS))],
        "ColorAndTexture_Price": COLOUR_PRICES,
        "DefaultMaterialIds": DEFAULT_MATERIAL_IDS,
        "ColorAndTexture_Material": [name for name, _, _ in appearance.BODY_PAINTS],
        "Carbody": ["@car%d.shell.body" % c for c in range(CAR_COUNT)],
        "ColorAndTtxtureBtn_LockItem": locks("colourlock", len(appearance.BODY_PAINTS)),
        "RimsInput": ["@car%d.shell.wheels#RimInput" % c for c in range(CAR_COUNT)],
        "RimBtn_LockItem": locks("rimlock", appearance.RIM_SETS),
        "Rims_Price": RIM_PRICES,
        "RimsColor_Price": RIM_COLOUR_PRICES,
        "RimColorBtn_LockItem": locks("rimcolourlock", len(appearance.RIM_COLOURS)),
        "RimsColorMaterial": [name for name, _ in appearance.RIM_COLOURS],
        "SuspenIsLasted": False,
        "WheelSuspentionPrice": SUSPENSION_PRICE,
        "FrontSuspentionSlider": "@frontsuspension#Slider",
        "RearSuspentionSlider": "@rearsuspension#Slider",
        "FrontCamberSlider": "@frontcamber#Slider",
        "RearCamberSlider": "@rearcamber#Slider",
        "SpoilerPrice": SPOILER_PRICES,
        "SpoilerBtn_LockItem": locks("spoilerlock", appearance.SPOILER_POSITIONS),
        "SpoilerManager": "@spoilersystem#SpoilerSystem",
        "PelakPrice": PLATE_PRICE,
        "PelakScriptManager": "@pelak#SetPelak",
    }


def add_to_scene(scene):
    """Needs the appearance module's objects (spoiler system, plate editor and panel) first."""
    objects = scene["objects"]
    by_id = {o.get("id"): o for o in objects}

    menu = next(c for c in by_id["menu"]["components"] if c["type"] == "Menumanager")
    menu["fields"]["SportiManagerScript"] = SHOP
    menu["fields"]["SPT_ManagerScript"] = SHOP
    spoilers = next(c for c in by_id["spoilersystem"]["components"] if c["type"] == "SpoilerSystem")
    spoilers["fields"]["SportiManagerScript"] = SHOP

    sounds = [{"id": "shopsound%d" % i, "name": name,
               "components": [{"type": "AudioSource", "fields": {"clip": clip, "playOnAwake": False}}]}
              for i, (name, clip) in enumerate(SOUNDS)]
    objects.append({"id": "shop", "name": "TuningShop",
                    "components": [{"type": "SportiManager", "fields": _shop_fields()}],
                    "children": [{"id": "shopsounds", "name": "Sounds", "children": sounds}]})

    canvas = by_id["ui"]["children"]
    upgrades = next(c for c in canvas if c.get("id") == "upgradepanel")["children"]
    for number, upgrade in enumerate(upgrades):
        upgrade["components"][1]["fields"]["onClick"]["calls"].append(call(SHOP, "SportiMenuBtn", number))
    plate_panel = next(c for c in canvas if c.get("id") == "platepanel")
    plate_panel["children"].append(_close_button("platepanel"))

    title = {"id": "shoptitle", "name": "ShopTitle", "components": [text("", ([0.5, 1], [0, -60], [600, 80]), 44)]}
    notice = {"id": "shopnotice", "name": "NotEnoughCoins", "active": False,
              "components": [image(([0.5, 0.5], [0, 260], [800, 120]), "#922b21ee")],
              "children": [{"name": "Text", "components": [text("NOT ENOUGH COINS", size=40)]}]}
    # Before the message box, so a message shows over the shop; the notice over the menus.
    at = next((i for i, c in enumerate(canvas) if c.get("id") == "messagebox"), len(canvas))
    canvas[at:at] = [title] + _panels() + [_buy_panel(), notice]
    return scene


def add_assets(assets):
    assets.setdefault("audio", {})["ShopBell"] = {"path": "audio/shop.mp3", "length": 0.5}
    return assets
