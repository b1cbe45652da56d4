"""The driving displays: the drift panels with their Drift_Manager, the score conversion
panel, and the speedometer slot. Damage and fuel displays join them here."""
from scene_json import button, call, find_object, image, text

DRIFT = "@driftmanager#Drift_Manager"
# Below this speed a slide earns nothing and the warning shows.
MIN_SPEED_TO_DRIFT = 20


def _drift_manager():
    return {"id": "driftmanager", "name": "DriftManager",
            "components": [{"type": "Drift_Manager", "fields": {
                "CollectCoinSound": "@driftmanager#AudioSource", "GP_Manager": "@manager#InGameManager",
                "MinSpeedTo_Drift": MIN_SPEED_TO_DRIFT,
                "Delay_Image": "@driftdelay#Image", "TotalDriftScore_Text": "@drifttotal#Text",
                "DriftCurrentZarib_Text": "@driftzarib#Text", "DriftCurrentScore_Text": "@driftscore#Text",
                "Speed_WarningText": "@driftwarning#Text", "Drift_RecordText": "@driftrecord#Text",
                "Drift_Panel": "@driftpanel", "DriftScorePanel": "@driftscorepanel", "ColloctCoinBtn": "@collectcoinbutton",
                "ChangeScorePanel": "@changescorepanel", "AllCoin_text": "@changecoins#Text",
                "AllScoreOnPanel_text": "@changetotal#Text", "ChangedScore_text": "@changeplain#Text",
                "DoubleChangedScore_text": "@changeadvert#Text"}},
                {"type": "AudioSource", "fields": {"clip": "CoinCredit", "playOnAwake": False}}]}


def _label(oid, name, value, rect, size, color="#ffffff", active=True):
    obj = {"id": oid, "name": name, "components": [text(value, rect, size, color)]}
    if not active:
        obj["active"] = False
    return obj


def _drift_panels():
    score_panel = {"id": "driftscorepanel", "name": "DriftScorePanel", "active": False,
                   "components": [image(None, "#00000000", raycastTarget=False)], "children": [
        _label("drifttotal", "TotalDriftScore", "0", ([0.5, 1], [0, -60], [500, 80]), 56),
        _label("driftrecord", "DriftRecord", "0", ([0, 1], [220, -60], [360, 60]), 32),
        {"id": "driftdelay", "name": "DelayImage", "active": False,
         "components": [image(([0.5, 1], [0, -130], [400, 20]), "#f1c40f", type=3, raycastTarget=False)]},
        {"id": "driftpanel", "name": "DriftPanel", "active": False,
         "components": [image(([0.5, 1], [0, -220], [420, 120]), "#17202aaa", raycastTarget=False)], "children": [
            _label("driftscore", "DriftScore", "0", ([0.35, 0.5], [0, 0], [260, 100]), 48),
            _label("driftzarib", "DriftZarib", "x1", ([0.8, 0.5], [0, 0], [140, 100]), 48, "#f39c12")]},
        _label("driftwarning", "SpeedWarning", "", ([0.5, 1], [0, -320], [500, 60]), 40, "#e74c3c", active=False),
        button("collectcoinbutton", "CollectCoinButton", ([0, 1], [220, -150], [300, 100]),
               [call(DRIFT, "ScoreChangeManager", 0)], label="COINS", color="#f39c12", active=False),
    ]}
    change_panel = {"id": "changescorepanel", "name": "ChangeScorePanel", "active": False,
                    "components": [image(None, "#17202aee")], "children": [
        _label("changecoins", "AllCoin", "0", ([0.5, 0.5], [0, 300], [600, 70]), 40),
        _label("changetotal", "AllScore", "", ([0.5, 0.5], [0, 200], [800, 70]), 40),
        _label("changeplain", "ChangedScore", "0", ([0.5, 0.5], [-220, 60], [300, 70]), 40),
        _label("changeadvert", "DoubleChangedScore", "0", ([0.5, 0.5], [220, 60], [300, 70]), 40),
        button("convertbutton", "ConvertButton", ([0.5, 0.5], [-220, -80], [300, 110]),
               [call(DRIFT, "ScoreChangeManager", 1)], label="CONVERT", color="#27ae60"),
    ]}
    return [score_panel, change_panel]


def add_to_scene(scene, layout):
    objects = scene["objects"]
    objects.insert(objects.index(find_object(objects, "spawnpoints")), _drift_manager())
    canvas = find_object(objects, "ui")["children"]
    canvas.append({"name": "Speedometer"})
    canvas.extend(_drift_panels())
    return scene
