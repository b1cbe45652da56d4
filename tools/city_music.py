"""The in-car music: the player of the player's own MP3 files (MusicPlayer3) with its panel in
the two cities, the radio of the game's own tracks (MusicPlayer) with its volume slider in the
FreeRoam and Torvel2 layouts, and the reduced player (NewMusicPlayer) in the parking layout,
given the radio's tracks by the scene. The panels sit on the left of the screen, clear of the
drift displays above and the health bar below."""
from scene_json import add_entries, button, call, find_object, image, text

PLAYER = "@musicplayer#MusicPlayer3"
RADIO = "@radio#MusicPlayer"
# The built-in tracks, made by tools/gen_sounds.sh: asset name, file, seconds.
RADIO_TRACKS = [
    ("RadioTrack1", "audio/radio_1.mp3", 24.0),
    ("RadioTrack2", "audio/radio_2.mp3", 24.0),
    ("RadioTrack3", "audio/radio_3.mp3", 24.0),
    ("RadioTrack4", "audio/radio_4.mp3", 24.0),
    ("RadioTrack5", "audio/radio_5.mp3", 24.0),
]
# Labels, stored shaped for display (visual order, presentation forms).
LABELS = {
    "music": "\ufbfd\ufed8\ufbff\ufeb3\ufeee\ufee3",        # music
    "radio": "\ufeee\ufbfe\ufea9\ufe8d\ufead",              # radio
    "play": "\ufeb6\ufea8\ufb58",                            # play
    "pause": "\ufe9a\ufb91\ufee3",                           # pause
    "loading": "...\ufbfc\ufead\ufe8d\ufeac\ufb94\ufead\ufe8e\ufe91",  # loading...
}
PANEL = ([0, 0.5], [260, 60], [460, 270])
# In the parking layout the level's distance and touch displays take the upper left.
LOW_PANEL = ([0, 0.5], [260, -10], [460, 200])
OPEN_BUTTON = ([0, 0.5], [90, 250], [140, 70])
# Closed, the panel slides out past the left edge of the screen, its whole width and a bit.
SLIDE_AWAY = [-(PANEL[1][0] + PANEL[2][0] / 2 + 10), 0]


def _label(oid, name, value, rect, size, color="#ffffff", active=True):
    obj = {"id": oid, "name": name, "components": [text(value, rect, size, color)]}
    if not active:
        obj["active"] = False
    return obj


def _progress(oid, rect, interactable=False, calls=()):
    slider = {"minValue": 0, "maxValue": 1, "value": 0, "interactable": interactable, "fillRect": "@%sfill#Image" % oid}
    if calls:
        slider["onValueChanged"] = {"calls": list(calls)}
    return {"id": oid, "name": "Progress" if not interactable else "Volume",
            "components": [image(rect, "#2c3e50"), {"type": "Slider", "fields": slider}],
            "children": [{"id": oid + "fill", "name": "Fill", "components": [
                {"type": "Image", "fields": {"color": "#f4d03f", "raycastTarget": False, "rect": {"stretch": True}}}]}]}


def _panel(oid, name, target, children):
    """The panel with its open and close controls; the animator slides it in and out as "Open"
    follows them."""
    close = button(oid + "close", "Close", ([1, 1], [-35, -35], [60, 60]), [call(target, "OpenClose", False)],
                   label="X", color="#7f8c8d")
    panel = {"id": oid, "name": name,
             "components": [image(PANEL, "#17202acc"),
                            {"type": "Animator", "fields": {"controller": "MusicPanel",
                                                            "parameters": [{"name": "Open", "value": True}],
                                                            "slideWhile": "Open", "slideOffset": SLIDE_AWAY,
                                                            "slideSeconds": 0.3}}],
             "children": children + [close]}
    opener = button(oid + "open", name + "Open", OPEN_BUTTON, [call(target, "OpenClose", True)], label=LABELS["music"],
                    color="#8e44ad")
    return [opener, panel]


def _transport(prefix, swapped):
    """Back, Play, Pause and Next in a row, with no calls: the players attach their actions
    when they start. The full player shows Play and Pause in one place, one at a time."""
    play_x, pause_x = (0, 0) if swapped else (-55, 55)
    return [button(prefix + "back", "Back", ([0.5, 0], [-165, 60], [100, 80]), [], label="<<"),
            button(prefix + "play", "Play", ([0.5, 0], [play_x, 60], [100, 80]), [], label=LABELS["play"], color="#27ae60"),
            button(prefix + "pause", "Pause", ([0.5, 0], [pause_x, 60], [100, 80]), [], label=LABELS["pause"],
                   color="#c0392b", active=not swapped),
            button(prefix + "next", "Next", ([0.5, 0], [165, 60], [100, 80]), [], label=">>")]


def _music_player3():
    # The component attaches the four buttons' actions itself when it starts.
    children = [_label("musicname", "NameMusic", "", ([0.5, 1], [0, -50], [400, 60]), 30),
                _progress("musicprogress", ([0.5, 0.5], [0, 15], [400, 24])),
                _label("musicloading", "Loading", LABELS["loading"], ([0.5, 0.5], [0, 60], [300, 40]), 24, "#f1c40f",
                       active=False)]
    children += _transport("music", True)
    system = {"id": "musicplayer", "name": "MusicPlayer", "components": [
        {"type": "MusicPlayer3", "fields": {
            "Play": "@musicplay#Button", "Next": "@musicnext#Button", "Back": "@musicback#Button",
            "Pause": "@musicpause#Button", "NameMusic": "@musicname#Text", "PlayBtn": "@musicplay",
            "PauseBtn": "@musicpause", "Loading": "@musicloading", "MusicLength": "@musicprogress#Slider",
            "anim": "@musicpanel#Animator"}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}}]}
    system["components"][0]["fields"]["source"] = "@musicplayer#AudioSource"
    return system, _panel("musicpanel", "MusicPanel", PLAYER, children)


def _radio():
    tracks = [name for name, _, _ in RADIO_TRACKS]
    children = [_label("radiotitle", "Title", LABELS["radio"], ([0.5, 1], [0, -45], [300, 50]), 30),
                _progress("radioprogress", ([0.5, 0.5], [0, 40], [400, 24])),
                _progress("radiovolume", ([0.5, 0.5], [0, -10], [400, 24]), interactable=True,
                          calls=[call(RADIO, "AudioVolume")]),
                button("radioback", "Back", ([0.5, 0], [-165, 60], [100, 80]),
                       [call(RADIO, "StartAudio", -1), call(RADIO, "MusiclegthTozero")], label="<<"),
                button("radioplay", "Play", ([0.5, 0], [-55, 60], [100, 80]), [call(RADIO, "StartAudio", 0)],
                       label=LABELS["play"], color="#27ae60"),
                button("radiopause", "Pause", ([0.5, 0], [55, 60], [100, 80]), [call(RADIO, "StopAudio")],
                       label=LABELS["pause"], color="#c0392b"),
                button("radionext", "Next", ([0.5, 0], [165, 60], [100, 80]),
                       [call(RADIO, "StartAudio", 1), call(RADIO, "MusiclegthTozero")], label=">>")]
    children[2]["components"][1]["fields"]["value"] = 0.24
    system = {"id": "radio", "name": "Radio", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "MusicPlayer", "fields": {"Music": tracks, "MusicLength": "@radioprogress#Slider",
                                           "VolumeChange": "@radiovolume#Slider", "anim": "@radiopanel#Animator"}}]}
    return system, _panel("radiopanel", "RadioPanel", RADIO, children)


def _reduced_player():
    children = [_label("reducedname", "NameMusic", "", ([0.5, 1], [0, -50], [400, 60]), 30)]
    children += _transport("reduced", False)
    system = {"id": "reducedplayer", "name": "ReducedMusicPlayer", "components": [
        {"type": "NewMusicPlayer", "fields": {
            "Play": "@reducedplay#Button", "Next": "@reducednext#Button", "Back": "@reducedback#Button",
            "Pause": "@reducedpause#Button", "NameMusic": "@reducedname#Text",
            "clips": [name for name, _, _ in RADIO_TRACKS]}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}}]}
    system["components"][0]["fields"]["source"] = "@reducedplayer#AudioSource"
    # The reduced player has no open and close of its own: its panel stays out.
    panel = {"id": "reducedpanel", "name": "ReducedMusicPanel", "components": [image(LOW_PANEL, "#17202acc")],
             "children": children}
    return system, [panel]


BY_LAYOUT = {"City1": _music_player3, "City2": _music_player3, "FreeRoam": _radio, "Torvel2City": _radio,
             "Parking": _reduced_player}


def add_to_scene(scene, layout):
    make = BY_LAYOUT.get(layout["name"])
    if make is None:
        return scene
    system, widgets = make()
    scene["objects"].append(system)
    find_object(scene["objects"], "ui")["children"].extend(widgets)
    return scene


def add_assets(assets):
    return add_entries(assets, "audio", {name: {"path": path, "length": seconds} for name, path, seconds in RADIO_TRACKS})
