"""The garage's loading screen: the Loading component the menu hands a city to, and the
screen with its progress bar that covers the garage while the city loads.

Called by tools/gen_garage_scene.py with the garage scene as a dict; add_to_scene adds
to it and returns it.
"""

LOADING_ID = "loading"


def _loading_screen():
    """Covers the whole canvas; hidden until a load starts."""
    return {
        "id": "loadingscreen", "name": "LoadingScreen", "active": False,
        "components": [{"type": "Image", "fields": {"color": "#0b0f14", "rect": {"stretch": True}}}],
        "children": [
            {"name": "Label", "components": [{"type": "Text", "fields": {
                "text": "LOADING", "fontSize": 48, "alignment": 4, "color": "#ecf0f1", "raycastTarget": False,
                "rect": {"anchor": [0.5, 0], "position": [0, 260], "size": [800, 80]}}}]},
            {"id": "loadingbar", "name": "ProgressBar",
             "components": [
                 {"type": "Image", "fields": {"color": "#2c3e50",
                                              "rect": {"anchor": [0.5, 0], "position": [0, 160], "size": [1200, 40]}}},
                 # The player cannot drag it: it only shows the load.
                 {"type": "Slider", "fields": {"interactable": False, "minValue": 0, "maxValue": 1, "value": 0,
                                               "fillRect": "@loadingfill#Image"}}],
             "children": [{"id": "loadingfill", "name": "Fill", "components": [
                 {"type": "Image", "fields": {"color": "#f4d03f", "raycastTarget": False, "rect": {"stretch": True}}}]}]},
        ],
    }


def add_to_scene(scene):
    objects = scene["objects"]
    by_id = {o.get("id"): o for o in objects}
    menu = next(c for c in by_id["menu"]["components"] if c["type"] == "Menumanager")
    menu["fields"]["Loading_Script"] = "@%s#Loading" % LOADING_ID
    objects.append({"id": LOADING_ID, "name": "Loading", "components": [
        {"type": "Loading", "fields": {"LoadingScreenObj": "@loadingscreen", "slider": "@loadingbar#Slider"}}]})
    # Last on the canvas, so it covers every panel.
    by_id["ui"]["children"].append(_loading_screen())
    return scene
