"""The garage's ways out of the game: the share buttons (garage and profile), the contact
form with its SendMAil, the support mail buttons and the store buttons.

Called by tools/gen_garage_scene.py with the garage scene as a dict; add_to_scene adds to it
and returns it. The ScreenShot, SendMAil, AppRateManager and ContactuS components sit on one
root object that is active when the garage opens; the contact form is a panel of their own.
Labels are pre-shaped Persian (visual order, presentation forms), shown as stored.
"""
from scene_json import button, call, find_object, image, text

SHARING_ID = "sharing"
SHOT = "@sharing#ScreenShot"
FORM = "@sharing#SendMAil"
RATE = "@sharing#AppRateManager"
CONTACT = "@sharing#ContactuS"
MENU = "@menu#Menumanager"

SHARE = "ﯼﺭﺍﺬﮔ ﮎﺍﺮﺘﺷﺍ"        # share
CONTACT_US = "ﺎﻣ ﺎﺑ ﺱﺎﻤﺗ"      # contact us
SEND = "ﻝﺎﺳﺭﺍ"                 # send
SUPPORT = "ﯽﻧﺎﺒﯿﺘﺸﭘ"           # support
MYKET = "ﺖﮑﯾﺎﻣ ﺭﺩ ﺮﻈﻧ"         # comment on Myket
BAZAAR = "ﺭﺍﺯﺎﺑ ﺭﺩ ﺮﻈﻧ"        # comment on Bazaar
INVITE = "ﻥﺎﺘﺳﻭﺩ ﺯﺍ ﺕﻮﻋﺩ"      # invite friends
SUBJECT = "ﻉﻮﺿﻮﻣ"              # subject
YOUR_EMAIL = "ﺎﻤﺷ ﻞﯿﻤﯾﺍ"       # your e-mail
MESSAGE = "ﻡﺎﯿﭘ ﻦﺘﻣ"           # message text
CLOSE = "ﻦﺘﺴﺑ"                 # close


def _field(oid, name, placeholder, rect, limit):
    return {"id": oid, "name": name,
            "components": [image(rect, "#ecf0f1"),
                           {"type": "InputField", "fields": {"textComponent": "@%s/Text#Text" % oid,
                                                             "placeholder": "@%s/Placeholder#Text" % oid,
                                                             "characterLimit": limit}}],
            "children": [{"name": "Text", "components": [text("", size=32, color="#17202a")]},
                         {"name": "Placeholder", "components": [text(placeholder, size=32, color="#7f8c8d")]}]}


def _contact_panel():
    """Hidden until the settings' contact button opens it."""
    return {"id": "contactpanel", "name": "ContactPanel", "active": False,
            "components": [image(([0.5, 0.5], [0, 0], [1100, 800]), "#17202a")],
            "children": [
                {"name": "Title", "components": [text(CONTACT_US, ([0.5, 1], [0, -60], [600, 80]), 44)]},
                _field("contacttitle", "TitleField", SUBJECT, ([0.5, 0.5], [0, 220], [900, 90]), 60),
                _field("contactemail", "EmailField", YOUR_EMAIL, ([0.5, 0.5], [0, 100], [900, 90]), 80),
                _field("contacttext", "TextField", MESSAGE, ([0.5, 0.5], [0, -60], [900, 200]), 500),
                {"id": "contactstate", "name": "State",
                 "components": [text("", ([0.5, 0], [0, 200], [900, 60]), 32, "#f4d03f")]},
                button("contactsend", "SendButton", ([0.5, 0], [-150, 80], [240, 100]), [call(FORM, "SendMail")],
                       label=SEND, color="#27ae60"),
                button("contactclose", "CloseButton", ([0.5, 0], [150, 80], [240, 100]),
                       [call("@contactswitch#LoadCars", "onchange")], label=CLOSE)]}


def _settings_row():
    """Across the top of the settings panel."""
    entries = [("contactbutton", "ContactButton", CONTACT_US, [call("@contactswitch#LoadCars", "onchange")]),
               ("supportbutton", "SupportButton", SUPPORT, [call(MENU, "SendMail")]),
               ("myketbutton", "MyketButton", MYKET, [call(RATE, "Myket_Comment_and_Rate")]),
               ("bazaarbutton", "BazaarButton", BAZAAR, [call(RATE, "Caffe_Comment_and_Rate")]),
               ("invitebutton", "InviteButton", INVITE, [call(SHOT, "ShareFriendReagent")])]
    return [button(oid, name, ([0.5, 0.5], [-400 + 200 * i, 190], [185, 100]), calls, label=label, color="#2874a6")
            for i, (oid, name, label, calls) in enumerate(entries)]


def _relabel(obj, size):
    for child in obj.get("children", []):
        if child.get("name") == "Label":
            child["components"][0]["fields"]["fontSize"] = size
    return obj


def add_to_scene(scene):
    objects = scene["objects"]
    objects.append({"id": SHARING_ID, "name": "Sharing", "components": [
        {"type": "ScreenShot"},
        {"type": "SendMAil", "fields": {"title": "@contacttitle#InputField", "email": "@contactemail#InputField",
                                         "text": "@contacttext#InputField", "state": "@contactstate#Text"}},
        {"type": "AppRateManager"},
        {"type": "ContactuS"}]})
    objects.append({"id": "contactswitch", "name": "ContactPanelSwitch",
                    "components": [{"type": "LoadCars", "fields": {"settingmenu": "@contactpanel"}}]})
    canvas = find_object(objects, "ui")["children"]
    # Both go before the message box and the loading screen, which must cover them.
    below_messages = canvas.index(find_object(canvas, "messagebox"))
    canvas.insert(below_messages, _contact_panel())
    # The garage share sits under the profile button, on the garage view itself.
    canvas.insert(below_messages, _relabel(button("sharegarage", "ShareGarageButton", ([0, 1], [90, -240], [150, 110]),
                                                   [call(SHOT, "ShareGarage")], label=SHARE, color="#d35400"), 24))
    find_object(canvas, "profilepanel")["children"].append(
        _relabel(button("shareprofile", "ShareProfileButton", ([1, 1], [-110, -70], [180, 90]),
                        [call(SHOT, "ShareProfile")], label=SHARE, color="#d35400"), 26))
    find_object(canvas, "settingspanel")["children"].extend(_relabel(b, 24) for b in _settings_row())
    return scene
