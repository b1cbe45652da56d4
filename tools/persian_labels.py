"""The scenes' own labels in Persian, stored shaped for display as the game stores every
Persian text it shows: presentation forms in visual order, drawn left to right as stored.

The shaping is FriBidi's, the library behind the game's run-time text shaper
(platform/text_shaper.h), reached here through ctypes so the generators need no build.
Each line is shaped on its own with a right-to-left base unless its first strong letter is
Latin, as the run-time shaper does.

    shape(logical)          -> the display form of one text
    translate(scene)        -> every Text and TextMesh whose text is in LABELS, shaped
    label(key)              -> the display form of LABELS[key]

Called last by tools/gen_garage_scene.py and tools/gen_city_scenes.py on every scene, so
the modules that lay out the widgets keep their English keys.
"""
import ctypes
import ctypes.util
import re

_FRIBIDI = ctypes.CDLL(ctypes.util.find_library("fribidi") or "libfribidi.so.0")
_PAR_WRTL = 0x00000121  # FRIBIDI_PAR_WRTL: right to left unless a Latin letter comes first
_FRIBIDI.fribidi_log2vis.restype = ctypes.c_int

# The English key each layout module writes, and what the player reads.
LABELS = {
    # garage
    "BUY": "خرید",
    "DRIVE": "رانندگی",
    "CITY 1": "شهر ۱",
    "CITY 2": "شهر ۲",
    "FREE ROAM": "گشت آزاد",
    "TORVEL 2 CITY": "شهر Torvel 2",
    "drift": "دریفت",
    "LOCKED": "قفل",
    "UNLOCK": "باز کردن",
    "PAINT": "رنگ",
    "SUSP": "تعلیق",
    "CLOSE": "بستن",
    "SAVE": "ذخیره",
    "QUIT": "خروج",
    "PARKING": "پارک",
    "LOADING": "در حال بارگذاری",
    "FRONT": "جلو",
    "REAR": "عقب",
    "STOCK PLATE": "پلاک ساده",
    "NOT ENOUGH COINS": "سکه کافی ندارید!",
    "Pride": "پراید",
    "Xantia": "زانتیا",
    "Peg405": "پژو ۴۰۵",
    "Samand": "سمند",
    "L90": "ال ۹۰",
    "WATCH TO UNLOCK": "باز کردن با تبلیغ",
    # the shop's menu titles
    "COLOUR": "رنگ بدنه",
    "TEXTURE": "طرح بدنه",
    "RIMS": "رینگ",
    "RIM COLOUR": "رنگ رینگ",
    "SUSPENSION": "ارتفاع",
    "CAMBER": "کمبر",
    "SPOILER": "اسپویلر",
    "PLATE": "پلاک",
    # the upgrade bar's categories
    "Col": "رنگ",
    "Tex": "طرح",
    "Rim": "رینگ",
    "RimC": "رنگ رینگ",
    "Sus": "ارتفاع",
    "Cam": "کمبر",
    "Spo": "اسپویلر",
    "Pla": "پلاک",
    # driving scenes
    "CAM": "دوربین",
    "COINS": "سکه",
    "CONVERT": "تبدیل",
    "ENGINE": "موتور",
    "FUEL": "سوخت",
    "OUT OF FUEL": "سوخت تمام شد",
    "THE ENGINE HAS STOPPED": "موتور خاموش شد",
    "GARAGE": "گاراژ",
    "PAY": "پرداخت",
    "PRICE": "قیمت",
    "REPAIR": "تعمیر",
    "FIX BODY": "تعمیر بدنه",
    "BODY 25": "بدنه: ۲۵ سکه",
    "RESTART": "شروع دوباره",
    "RESUME": "ادامه",
    "GO": "حرکت",
    "HORN": "بوق",
    "TOP": "بالا",
    "VIEW": "نما",
    "FX+": "جلوه روشن",
    "FX-": "جلوه خاموش",
    "AD BONUS": "جایزه تبلیغ",
    "DIST": "فاصله",
    "HIT": "برخورد",
    "NEXT LEVEL": "مرحله بعد",
    "PARKED": "پارک شد!",
    "START": "شروع",
}

# The close sign that stands where a Latin X stood.
CLOSE_SIGN = "×"
# Labels a phone shows as a picture alone: the button's icon says it.
ICON_ONLY = {"II"}
# The shop's rim sets and spoilers are numbered: "R3" reads as the number alone.
NUMBERED = re.compile(r"^[RS](\d+)$")
# Menu titles kept as lists of strings on components, by component and field.
TITLE_LISTS = {("SportiManager", "SportiMenu_Names")}


def shape(logical):
    """The display form of a text, line by line."""
    lines = []
    for line in logical.split("\n"):
        if not line:
            lines.append("")
            continue
        n = len(line)
        source = (ctypes.c_uint32 * n)(*[ord(c) for c in line])
        shown = (ctypes.c_uint32 * n)()
        base = ctypes.c_uint32(_PAR_WRTL)
        if not _FRIBIDI.fribidi_log2vis(source, n, ctypes.byref(base), shown, None, None, None):
            raise RuntimeError("FriBidi could not shape %r" % line)
        lines.append("".join(chr(c) for c in shown))
    return "\n".join(lines)


def label(key):
    return shape(LABELS[key])


def digits(number):
    """A whole number in Persian digits."""
    return str(number).translate(str.maketrans("0123456789", "۰۱۲۳۴۵۶۷۸۹"))


def _walk(objects):
    for obj in objects:
        yield obj
        yield from _walk(obj.get("children", []))


def shown(value):
    """What the player reads for a label the layout modules wrote."""
    if value in LABELS:
        return label(value)
    if value == "X":
        return CLOSE_SIGN
    if value in ICON_ONLY:
        return ""
    numbered = NUMBERED.match(value)
    if numbered:
        return digits(int(numbered.group(1)))
    return value


def translate(scene):
    for obj in _walk(scene["objects"]):
        for comp in obj.get("components", []):
            fields = comp.get("fields", {})
            if comp["type"] in ("Text", "TextMesh") and isinstance(fields.get("text"), str):
                fields["text"] = shown(fields["text"])
            for kind, name in TITLE_LISTS:
                if comp["type"] == kind and name in fields:
                    fields[name] = [shown(v) for v in fields[name]]
    return scene


def add_to_scene(scene, layout=None):
    """The driving scenes' entry: tools/gen_city_scenes.py runs it last."""
    return translate(scene)
