"""The coin history on the garage's profile panel: a title and the last three lines of the
coin ledger, newest first, each a label with its change and the balance after it. The
CoinHistory component refreshes them whenever the panel opens.

Called by tools/gen_garage_scene.py with the garage scene as a dict; add_to_scene adds the
history between the panel's pictures and its buttons.
"""
from scene_json import find_object, text

LINES = 3

# Labels, stored shaped for display (visual order, presentation forms).
TITLE = "\ufeea\ufb91\ufeb3 \ufeea\ufb7d\ufea8\ufbfe\ufead\ufe8e\ufe97"  # coin history
EMPTY = ("\ufee9\ufeaa\ufeb8\ufee7 \ufe8e\ufe9f\u200c\ufeea\ufe91\ufe8e\ufe9f "
         "\ufbfc\ufe8d\u200c\ufeea\ufb91\ufeb3 \ufeaf\ufeee\ufee8\ufeeb")  # no coins have moved yet
OTHER = "\ufeae\ufb95\ufbfe\ufea9"  # other
REFUSED = "\ufeaa\ufeb7 \ufea9\ufead"  # refused
# The ledger's operations (the game's own names) and what the player reads for each.
OPERATIONS = [
    ("BuyCar", "\ufee6\ufbff\ufeb7\ufe8e\ufee3 \ufeaa\ufbfe\ufeae\ufea7"),                        # car purchase
    ("SportiBuy", "\ufb93\ufee8\ufbff\ufee7\ufeee\ufbff\ufe97 \ufeaa\ufbfe\ufeae\ufea7"),          # tuning purchase
    ("AdCoin", "\ufece\ufbff\ufee0\ufe92\ufe97 \ufee9\ufeb0\ufbfe\ufe8e\ufe9f"),                   # advert reward
    ("ScoreChangeManager", "\ufe96\ufed4\ufbfe\ufead\ufea9 \ufeea\ufb91\ufeb3"),                 # drift coins
    ("calcBestDriftScore", "\ufe96\ufed4\ufbfe\ufead\ufea9 \ufea9\ufead\ufeee\ufb90\ufead"),     # drift record
    ("RepairGold", "\ufeca\ufbfe\ufeae\ufeb3 \ufeae\ufbff\ufee4\ufecc\ufe97"),                     # quick repair
    ("RepairBtn", "\ufeae\ufbff\ufee4\ufecc\ufe97"),                                               # repair
    ("CheckParking", "\ufb93\ufee8\ufbff\ufb90\ufead\ufe8e\ufb58 \ufee9\ufeb0\ufbfe\ufe8e\ufe9f"),  # parking reward
    ("UpdateCoin", "\ufbfc\ufea9\ufeee\ufe9f\ufeee\ufee3 \ufea1\ufefc\ufeff\ufebb\ufe8d"),         # balance corrected
    ("record opened", "\ufbfc\ufeaf\ufe8e\ufe91 \ufeaf\ufe8d \ufee5\ufeed\ufeae\ufbff\ufe91 \ufeae\ufbff\ufbff\ufed0\ufe97"),  # changed outside the game
    ("record check", "\ufbfc\ufead\ufe8e\ufb91\ufe98\ufeb3\ufea9"),                               # tampering
]


def add_to_scene(scene):
    panel = find_object(scene["objects"], "profilepanel")
    lines = [{"id": "coinline%d" % i, "name": "Line%d" % i,
              "components": [text("", ([0.5, 0.5], [0, -158 - 26 * i], [900, 26]), 22, "#d5d8dc")]}
             for i in range(LINES)]
    panel["children"].append({
        "id": "coinhistory", "name": "CoinHistory",
        "components": [{"type": "CoinHistory", "fields": {
            "Lines": ["@coinline%d#Text" % i for i in range(LINES)],
            "Operations": [name for name, _ in OPERATIONS],
            "Labels": [label for _, label in OPERATIONS],
            "OtherLabel": OTHER, "RefusedLabel": REFUSED, "EmptyText": EMPTY}}],
        "children": [{"name": "Title", "components": [text(TITLE, ([0.5, 0.5], [0, -128], [600, 30]), 24, "#f4d03f")]}]
        + lines})
    return scene
