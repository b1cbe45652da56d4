"""The driving screen's menus over its controls. A menu that opens over the whole screen
with a backdrop that takes the taps (the repair menu, the drift conversion) is drawn over
every control of the driving screen, whichever module added it: the HUD, the driving
controls, the air suspension and the music panel, so that an open menu hides them all as a
phone game's menu does. The pause menu, the loading screen and the advert overlays stay
above it. Run after the modules that add widgets to the canvas."""
from scene_json import find_object

# The first widget that stays above every menu.
ABOVE_MENUS = "pausemenu"


def _opens_over_everything(widget):
    """Starts hidden, and its own picture fills the screen and catches the taps."""
    if widget.get("active", True):
        return False
    picture = next((c for c in widget.get("components", []) if c["type"] == "Image"), None)
    if picture is None:
        return False
    fields = picture.get("fields", {})
    return fields.get("rect", {}).get("stretch", False) and fields.get("raycastTarget", True)


def add_to_scene(scene, layout):
    canvas = find_object(scene["objects"], "ui")["children"]
    top = canvas.index(find_object(canvas, ABOVE_MENUS))
    menus = [widget for widget in canvas[:top] if _opens_over_everything(widget)]
    for menu in menus:
        canvas.remove(menu)
    top = canvas.index(find_object(canvas, ABOVE_MENUS))
    canvas[top:top] = menus
    return scene
