"""The garage's appearance content: rim sets, licence plates, the spoiler and plate
components, the earlier-layout appliers and the plate editor panel.

Called by tools/gen_garage_scene.py, which builds the car shell prefab, the garage scene
and the garage's assets as dicts and hands each to the matching function here before
writing it. Each function adds to the dict it is given and returns it.

The body paints and rim colours are item lists of the tuning shop as well: the shop's
colour/texture items and rim colours are BODY_PAINTS and RIM_COLOURS, in this order, so
an index saved by one component means the same item to the others.
"""
from scene_json import add_entries, button, call, image, text

CAR_COUNT = 32
CAR_WITHOUT_SPOILERS = 25
SPOILER_POSITIONS = 11
# Every car gets the same rim sets; car 29 needs 13 and car 28 at least 7, because the
# shop's defaults give them sets 12 and 6.
RIM_SETS = 13
WHEELS = [("fl", "WheelFL"), ("fr", "WheelFR"), ("rl", "WheelRL"), ("rr", "WheelRR")]
# RimMaterial of the earlier layout knows cars 0 to 19 only.
EARLIER_RIM_CARS = 20

# (asset name, colour, texture or None): plain paints first, then the textured ones.
# Items 0 and 1 are the factory paints: every car starts with one of them (the shop's
# DefaultMaterialIds), so they are the garage's first look and should read well on the floor.
BODY_PAINTS = [
    ("BodyPaint0", "#d93636", None), ("BodyPaint1", "#6c8cd9", None), ("BodyPaint2", "#c0392b", None),
    ("BodyPaint3", "#2471a3", None), ("BodyPaint4", "#f1c40f", None), ("BodyPaint5", "#27ae60", None),
    ("BodyPaint6", "#e67e22", None), ("BodyPaint7", "#8e44ad", None), ("BodyPaint8", "#95a5a6", None),
    ("BodyTexture9", "#ffffff", "BodyCarbon"), ("BodyTexture10", "#ffffff", "BodyCamouflage"),
    ("BodyTexture11", "#ffffff", "BodyFlames"), ("BodyTexture12", "#ffffff", "BodyStripes"),
]
RIM_COLOURS = [
    ("RimColour0", "#17202a"), ("RimColour1", "#f4f6f7"), ("RimColour2", "#c0392b"), ("RimColour3", "#d4ac0d"),
    ("RimColour4", "#2471a3"), ("RimColour5", "#5d6d7e"), ("RimColour6", "#27ae60"), ("RimColour7", "#c8ccd0"),
]
DEFAULT_RIM_COLOUR = "RimColour7"

# Letters the plate editor offers, as Iranian plates use them.
PLATE_LETTERS = ["ب", "ج", "د", "س", "ص", "ط", "ق", "ل", "م", "ن", "و", "ه", "ی"]
START_LETTER = "ن"
# Editor columns left to right as the plate reads: group of two, letter, group of three
# (num23 num22 num21), city code. (label id, start value, operation); None is the letter.
PLATE_COLUMNS = [
    ("num11", 1, "Num11Changevalue"), ("num12", 1, "Num12Changevalue"), None,
    ("num23", 1, "Num23Changevalue"), ("num22", 1, "Num22Changevalue"), ("num21", 1, "Num21Changevalue"),
    ("city1", 1, "City1ChangeValue"), ("city2", 0, "City2ChangeValue"),
]


def _box(material, position, scale, **extra):
    obj = {"transform": {"position": position, "scale": scale},
           "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}},
                          {"type": "MeshRenderer", "fields": {"materials": [material]}}]}
    obj.update(extra)
    return obj


def _plate_text(oid, name, x, text, size):
    return {"id": oid, "name": name, "transform": {"position": [x, 0, 0.012]},
            "components": [{"type": "TextMesh", "fields": {"text": text, "color": "#111111", "fontSize": size,
                                                           "characterSize": 0.0022}}]}


def _custom_plate(side, name):
    """One custom plate: its board and the four texts, laid out as an Iranian plate."""
    return {"id": "custom" + side, "name": name, "children": [
        dict(_box("PlateCustom", [0, 0, 0], [0.52, 0.11, 0.02]), name="Board"),
        _plate_text(side + "num1", "Num1", -0.17, "11", 40),
        _plate_text(side + "char", "Char", -0.07, START_LETTER, 40),
        _plate_text(side + "num2", "Num2", 0.06, "111", 40),
        _plate_text(side + "city", "City", 0.205, "10", 32),
    ]}


def _rim(car_side, rim_set):
    """Rim set r of one wheel; sets differ in size and shape."""
    mesh = ["Cylinder", "Wheel", "Cylinder"][rim_set % 3]
    size = 0.62 + 0.025 * (rim_set % 5)
    return {"id": "rim_%s_%d" % (car_side, rim_set), "name": "Rim%d" % rim_set, "active": rim_set == 0,
            "transform": {"scale": [size, 1.06, size]},
            "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                           {"type": "MeshRenderer", "fields": {"materials": [DEFAULT_RIM_COLOUR]}}]}


def add_to_shell(shell):
    """Rim sets on the wheels, and the stock and custom plates front and rear."""
    children = shell["children"]
    wheels = next(c for c in children if c["id"] == "wheels")
    for wheel in wheels["children"]:
        side = wheel["id"]
        wheel["children"] = [_rim(side, r) for r in range(RIM_SETS)]
    wheels["components"] = [{"type": "RimInput", "fields": {"RimsInputs": [
        {"Rims": ["@rim_%s_%d" % (side, r) for side, _ in WHEELS]} for r in range(RIM_SETS)]}}]

    # The plates replace the shell's plain plate board. Positions per car body come from
    # add_to_scene; these are the default body's.
    children[:] = [c for c in children if c["id"] != "plate"]
    children.append({"id": "plates", "name": "Plates",
                     "components": [{"type": "PelakInput", "fields": {
                         "DefultPelak": "@stockplate", "CustomPelak": "@customplate",
                         "FCustomCity": "@frontcity", "FCustomNum1": "@frontnum1",
                         "FCustomChar": "@frontchar", "FCustomNum2": "@frontnum2",
                         "RCustomCity": "@rearcity", "RCustomNum1": "@rearnum1",
                         "RCustomChar": "@rearchar", "RCustomNum2": "@rearnum2"}}],
                     "children": [
                         {"id": "stockplate", "name": "Stock", "children": [
                             _box("PlateStock", [0, 0.45, 2.21], [0.52, 0.11, 0.02], id="stockfront", name="Front"),
                             _box("PlateStock", [0, 0.45, -2.21], [0.52, 0.11, 0.02], id="stockrear", name="Rear")]},
                         {"id": "customplate", "name": "Custom", "active": False, "children": [
                             _custom_plate("front", "Front"), _custom_plate("rear", "Rear")]}]})
    return shell


def _plate_overrides(car):
    """Moves the four plates onto the ends of this car's body; the rear ones face back."""
    overrides = car["overrides"]
    board = overrides.pop("shell.plate")
    z = -board["transform"]["position"][2]
    front = {"position": [0, 0.45, z]}
    rear = {"position": [0, 0.45, -z], "euler": [0, 180, 0]}
    # A transform override replaces the whole pose, so the boards keep their scale here.
    board_scale = board["transform"]["scale"]
    overrides.update({"shell.stockfront": {"transform": dict(front, scale=board_scale)},
                      "shell.stockrear": {"transform": dict(rear, scale=board_scale)},
                      "shell.customfront": {"transform": front}, "shell.customrear": {"transform": rear}})


def _spoiler_lists():
    """Position p of car c is entry c of the p-th list; car 25 has none."""
    lists = {}
    for p in range(SPOILER_POSITIONS):
        name = "defult" if p == 0 else "sp%d" % p
        lists[name] = [None if c == CAR_WITHOUT_SPOILERS else "@car%d.sp%d" % (c, p) for c in range(CAR_COUNT)]
    return lists


def _plate_panel():
    """The plate editor: up and down buttons per digit, the letter buttons and the way back
    to the stock plate. The shop opens it as its plate menu and sells the plate."""
    editor = "@pelak#SetPelak"
    columns = []
    x = -455
    for column in PLATE_COLUMNS:
        if column is None:
            columns.append({"id": "harf", "name": "Letter",
                            "components": [text(START_LETTER, ([0.5, 0.5], [x, 90], [110, 110]), 60, "#17202a")]})
        else:
            oid, start, operation = column
            columns.append({"id": oid + "column", "name": oid.capitalize(), "children": [
                button(oid + "up", "Up", ([0.5, 0.5], [x, 200], [100, 80]), [call(editor, operation, True)], label="+"),
                {"id": oid + "text", "name": "Value",
                 "components": [text(str(start), ([0.5, 0.5], [x, 90], [100, 110]), 60, "#17202a")]},
                button(oid + "down", "Down", ([0.5, 0.5], [x, -20], [100, 80]), [call(editor, operation, False)],
                       label="-")]})
        x += 130
    letters = [button("letter%d" % i, "Letter%d" % i, ([0.5, 0.5], [-540 + 90 * i, -150], [80, 80]),
                      [call(editor, "SetHarf", letter)], label=letter)
               for i, letter in enumerate(PLATE_LETTERS)]
    return {"id": "platepanel", "name": "PlatePanel", "active": False,
            "components": [image(([0.5, 0.5], [0, 80], [1240, 560]), "#d0d3d4")],
            "children": columns + [{"id": "letters", "name": "Letters", "children": letters},
                                   button("platestock", "StockPlateButton", ([0.5, 0], [0, 60], [360, 90]),
                                          [call(editor, "ReturnToDefult")], label="STOCK PLATE")]}


def add_to_scene(scene):
    """The spoiler and plate components, the earlier-layout appliers and the plate panel."""
    objects = scene["objects"]
    by_id = {o.get("id"): o for o in objects}
    cars = by_id["cars"]["children"]
    for car in cars:
        _plate_overrides(car)

    menu = next(c for c in by_id["menu"]["components"] if c["type"] == "Menumanager")
    menu["fields"]["Spoiler"] = "@spoilersystem#SpoilerSystem"
    menu["fields"]["setPelak"] = "@pelak#SetPelak"

    labels = {c[0]: "@%stext#Text" % c[0] for c in PLATE_COLUMNS if c is not None}
    # The tuning shop fills in SportiManagerScript when it joins the scene.
    spoilers = {"type": "SpoilerSystem", "fields": dict(_spoiler_lists(), SportiManagerScript=None)}
    pelak = {"type": "SetPelak", "fields": {
        "PlakInput": ["@car%d.shell.plates#PelakInput" % c for c in range(CAR_COUNT)],
        "City1text": labels["city1"], "City2text": labels["city2"],
        "num21text": labels["num21"], "num22text": labels["num22"], "num23text": labels["num23"],
        "num11text": labels["num11"], "num12text": labels["num12"], "Harf": "@harf#Text"}}
    rim_material = {"carmat%d" % (c + 1): ["@car%d.shell.rim_%s_0" % (c, side) for side, _ in WHEELS]
                    for c in range(EARLIER_RIM_CARS)}
    rim_material.update(color=[name for name, _ in RIM_COLOURS])
    objects.extend([
        {"id": "spoilersystem", "name": "SpoilerSystem", "components": [spoilers]},
        {"id": "pelak", "name": "PlateEditor", "components": [pelak]},
        # Earlier save layout: they show a paint or rim colour saved under the old keys.
        {"id": "earlierlayout", "name": "EarlierLayout", "components": [
            {"type": "ChangeMterial", "fields": {"body": ["@car%d.shell.body" % c for c in range(CAR_COUNT)],
                                                 "bodyMaterial": [name for name, _, _ in BODY_PAINTS]}},
            {"type": "RimMaterial", "fields": rim_material}]},
    ])
    canvas = by_id["ui"]["children"]
    # Before the message box, so a message shows over the panel.
    at = next((i for i, c in enumerate(canvas) if c.get("id") == "messagebox"), len(canvas))
    canvas.insert(at, _plate_panel())
    return scene


def add_assets(assets):
    for name, colour, texture in BODY_PAINTS:
        add_entries(assets, "materials", {name: dict({"color": colour}, **({"texture": texture} if texture else {}))})
        if texture:
            add_entries(assets, "textures", {texture: {"width": 256, "height": 256}})
    add_entries(assets, "materials", {name: {"color": colour} for name, colour in RIM_COLOURS})
    add_entries(assets, "materials", {"PlateStock": {"color": "#f8f9f9"}, "PlateCustom": {"color": "#fdfefe"}})
    return add_entries(assets, "meshes", {"Cylinder": {"primitive": "cylinder"}})
