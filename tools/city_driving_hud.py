"""The driving displays: the drift panels with their Drift_Manager and the score conversion
panel (cities only: drift scoring takes its car from InGameManager), the health bar, engine
icon, repair button and repair menu with their Damage_Manager, the quick body repair of the
GameplayManager layouts, the fuel gauge and refuel panel with FuelSystem and ShowAd, and the
speedometer slot. Every layout gets the damage and fuel displays.

The set-up manager is added later by city_flow, always on the object with id "manager";
its class comes from city_flow.MANAGERS by the layout's kind."""
import city_flow
from scene_json import button, call, find_object, image, text

DRIFT = "@driftmanager#Drift_Manager"
DAMAGE = "@damagemanager#Damage_Manager"
FUEL = "@fuelsystem#FuelSystem"
QUICK_REPAIR = "@carrepairsystem#CarRepairSystem"
# Coins for the repair menu's paid repair: about sixty drift points to a coin, so a long
# evening of drifting pays for one.
REPAIR_PRICE = 100
# Bar colours: healthy, at or below 50 %, below 30 %.
HEALTH_COLOURS = ["#2ecc71", "#f1c40f", "#e74c3c"]
# A first visit starts with a full tank.
FUEL_GAUGE_FILL = 1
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
        button("closescorebutton", "CloseButton", ([0.5, 0.5], [220, -80], [300, 110]),
               [call(DRIFT, "CloseChangeScorePanel")], label="CLOSE", color="#7f8c8d"),
    ]}
    return [score_panel, change_panel]


def _manager_class(layout):
    return city_flow.MANAGERS[layout["kind"]]


def _damage_manager(layout):
    fields = {"GoldToRepair": REPAIR_PRICE, "DamageColors": HEALTH_COLOURS,
              "NumberText": "@healthnumber#Text", "Percent": "@healthpercent#Text",
              "AllCoin": "@repaircoins#Text", "GoldToRepair_Text": "@repairprice#Text",
              "HealthSlider": "@healthbar#Image", "EngineIcon": "@engineicon", "RepaireBtn": "@repairbutton",
              "RepairMenu": "@repairmenu", "RepairSound": "@damagemanager#AudioSource"}
    # Only InGameManager hands the car over; under another manager it finds the scene's car.
    if _manager_class(layout) == "InGameManager":
        fields["GPmanager"] = "@manager#InGameManager"
    return {"id": "damagemanager", "name": "DamageManager",
            "components": [{"type": "Damage_Manager", "fields": fields},
                           {"type": "AudioSource", "fields": {"clip": "ShopBell", "playOnAwake": False}}]}


def _health_display():
    corner = [0, 0]
    bar = ([0, 0], [240, 60], [400, 34])
    return [
        {"name": "HealthBarBack", "components": [image(bar, "#17202aaa", raycastTarget=False)]},
        {"id": "healthbar", "name": "HealthBar",
         "components": [image(bar, HEALTH_COLOURS[0], type=3, raycastTarget=False)]},
        _label("healthpercent", "HealthPercent", "100%", (corner, [140, 110], [200, 50]), 32),
        _label("healthnumber", "HealthNumber", "100/100", (corner, [340, 110], [200, 50]), 28, "#bdc3c7"),
        {"id": "engineicon", "name": "EngineIcon", "active": False,
         "components": [image((corner, [500, 70], [100, 80]), "#e67e22", raycastTarget=False)],
         "children": [{"name": "Label", "components": [text("ENGINE", size=22)]}]},
        _repair_button(),
    ]


def _repair_button():
    obj = button("repairbutton", "RepairButton", ([0, 0], [660, 70], [180, 100]),
                 [call(DAMAGE, "OpenRepairMenu")], label="REPAIR", color="#c0392b", active=False)
    # It pulses at low health through its Animator, which the damage manager switches.
    obj["components"].append({"type": "Animator", "enabled": False, "fields": {"controller": "RepairPulse"}})
    return obj


def _repair_menu():
    return {"id": "repairmenu", "name": "RepairMenu", "active": False, "components": [image(None, "#17202aee")],
            "children": [
        _label("repairtitle", "Title", "REPAIR", ([0.5, 0.5], [0, 260], [600, 80]), 48),
        _label("repaircoinslabel", "CoinsLabel", "COINS", ([0.5, 0.5], [-150, 150], [300, 70]), 32, "#bdc3c7"),
        _label("repaircoins", "AllCoin", "0", ([0.5, 0.5], [150, 150], [300, 70]), 40),
        _label("repairpricelabel", "PriceLabel", "PRICE", ([0.5, 0.5], [-150, 60], [300, 70]), 32, "#bdc3c7"),
        _label("repairprice", "Price", str(REPAIR_PRICE), ([0.5, 0.5], [150, 60], [300, 70]), 40, "#f39c12"),
        button("paidrepairbutton", "PayButton", ([0.5, 0.5], [-220, -80], [300, 110]),
               [call(DAMAGE, "RepairBtn", 1)], label="PAY", color="#27ae60"),
        button("closerepairbutton", "CloseButton", ([0.5, 0.5], [220, -80], [300, 110]),
               [call(DAMAGE, "CloseRepairMenu")], label="CLOSE", color="#7f8c8d"),
    ]}


def _quick_repair(layout):
    fields = {"GPmanager": "@manager#" + _manager_class(layout), "RepiarBtn": "@quickrepairbutton",
              "RepairPanel": "@quickrepairpanel", "State": "@quickrepairstate#Text",
              "GoldValue": "@quickrepaircoins#Text"}
    system = {"id": "carrepairsystem", "name": "CarRepairSystem",
              "components": [{"type": "CarRepairSystem", "fields": fields}]}
    state = _label("quickrepairstate", "QuickRepairState", "", ([0.5, 0.5], [0, -140], [800, 60]), 40, "#e74c3c")
    state["components"][0]["enabled"] = False
    widgets = [
        {"id": "quickrepairpanel", "name": "QuickRepairPanel",
         "components": [image(([0, 0], [1240, 150], [220, 40]), "#17202aaa", raycastTarget=False)],
         "children": [{"name": "Label", "components": [text("BODY 25", size=24)]}]},
        button("quickrepairbutton", "QuickRepairButton", ([0, 0], [1240, 70], [220, 100]),
               [call(QUICK_REPAIR, "RepairGold")], label="FIX BODY", color="#d35400", active=False),
        _label("quickrepaircoins", "QuickRepairCoins", "0", ([0, 0], [1240, 200], [220, 50]), 28, "#f1c40f"),
        state,
    ]
    return system, widgets


def _fuel_system():
    return {"id": "fuelsystem", "name": "FuelSystem", "components": [
        {"type": "FuelSystem", "fields": {"fill": "@fuelgauge#Image", "ADpanel": "@refuelpanel"}},
        {"type": "ShowAd", "fields": {"FuellSys": FUEL, "ADpanell": "@refuelpanel"}}]}


def _fuel_display():
    gauge = ([1, 0], [-300, 60], [360, 34])
    return [
        {"name": "FuelGaugeBack", "components": [image(gauge, "#17202aaa", raycastTarget=False)]},
        # Tapping the gauge brings the refuel panel back while the tank is empty.
        {"id": "fuelgauge", "name": "FuelGauge", "components": [
            image(gauge, "#f39c12", type=3, fillAmount=FUEL_GAUGE_FILL),
            {"type": "Button", "fields": {"targetGraphic": "@fuelgauge#Image",
                                          "onClick": {"calls": [call(FUEL, "OnActiveAdpanel")]}}}]},
        _label("fuellabel", "FuelLabel", "FUEL", ([1, 0], [-300, 110], [200, 50]), 28),
        {"id": "refuelpanel", "name": "RefuelPanel", "active": False,
         "components": [image(([0.5, 0.5], [0, 140], [760, 200]), "#17202aee", raycastTarget=False)], "children": [
            _label("refueltitle", "Title", "OUT OF FUEL", ([0.5, 0.5], [0, 30], [700, 80]), 48, "#e74c3c"),
            _label("refuelhint", "Hint", "THE ENGINE HAS STOPPED", ([0.5, 0.5], [0, -45], [700, 50]), 28, "#bdc3c7"),
        ]},
    ]


def _insert_before_spawn_points(objects, new):
    try:
        at = objects.index(find_object(objects, "spawnpoints"))
    except (KeyError, ValueError):
        at = len(objects)
    objects[at:at] = new


def add_to_scene(scene, layout):
    objects = scene["objects"]
    drift = _manager_class(layout) == "InGameManager"
    systems = ([_drift_manager()] if drift else []) + [_damage_manager(layout), _fuel_system()]
    canvas = find_object(objects, "ui")["children"]
    canvas.append({"name": "Speedometer"})
    if drift:
        canvas.extend(_drift_panels())
    canvas.extend(_health_display())
    if _manager_class(layout) == "GameplayManager":
        system, widgets = _quick_repair(layout)
        systems.append(system)
        canvas.extend(widgets)
    canvas.extend(_fuel_display())
    canvas.append(_repair_menu())
    _insert_before_spawn_points(objects, systems)
    return scene
