"""The drift record's share button and the ScreenShot it calls (drift layouts only: the
record is theirs). Called by tools/gen_city_scenes.py after the driving displays."""
from scene_json import button, call, find_object

SHARE = "ﯼﺭﺍﺬﮔ ﮎﺍﺮﺘﺷﺍ"  # share


def add_to_scene(scene, layout):
    objects = scene["objects"]
    try:
        panel = find_object(objects, "driftscorepanel")
    except KeyError:
        return scene
    objects.append({"id": "sharing", "name": "Sharing", "components": [{"type": "ScreenShot"}]})
    share = button("sharerecord", "ShareRecordButton", ([0, 1], [460, -60], [150, 70]),
                   [call("@sharing#ScreenShot", "ShareRecord")], label=SHARE, color="#d35400")
    share["children"][0]["components"][0]["fields"]["fontSize"] = 24
    panel["children"].append(share)
    return scene
