"""Writes the authoring tool's screen: its art (Art/*.svg) and its templates (Tool, the four tile
kinds, the category buttons and the settings popup). Reuses the game's step icons, badges and tiles
so the tool looks like the game.
python3 assets/Resources/UI/Tool/make_tool.py  (standard library only)."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "Art")
sys.dont_write_bytecode = True  # no __pycache__ beside the assets
sys.path.insert(0, os.path.dirname(HERE))
from make_common import (  # noqa: E402
    ROSE, BLUSH, PEACH, BUTTER, MINT, SKY, LAVENDER, PLUM, CREAM, LINE, svg, grad)


ART_FILES = {
    # The skin category: a face in the three designer skin tones.
    "skin_icon": svg(70, 70,
                     '<circle cx="35" cy="37" r="27" fill="#E8B48A" %s/>'
                     '<path d="M35 10 A27 27 0 0 0 12 50 Q30 44 35 10 Z" fill="#FFE0CC" %s/>'
                     '<path d="M35 10 A27 27 0 0 1 58 50 Q40 44 35 10 Z" fill="#9C6B4E" %s/>'
                     '<circle cx="26" cy="40" r="3" fill="%s"/><circle cx="44" cy="40" r="3" fill="%s"/>'
                     '<path d="M28 50 Q35 55 42 50" fill="none" %s/>'
                     '<ellipse cx="20" cy="47" rx="5" ry="3" fill="%s" fill-opacity="0.7"/>'
                     '<ellipse cx="50" cy="47" rx="5" ry="3" fill="%s" fill-opacity="0.7"/>'
                     % (LINE, LINE, LINE, PLUM, PLUM, LINE, ROSE, ROSE)),
    # The tick of a listed or worn item.
    "tick": svg(56, 56,
                '<circle cx="28" cy="31" r="23" fill="%s" fill-opacity="0.3"/>'
                '<circle cx="28" cy="27" r="23" fill="%s" stroke="#FFFFFF" stroke-width="4"/>'
                '<path d="M17 27 L25 35 L40 19" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" '
                'stroke-linejoin="round"/>' % (PLUM, ROSE)),
    # The rim of a listed or worn tile (the game's worn rim, without its corner tick: the tool's
    # tick sits top right).
    "tile_rim": svg(130, 130, '<rect x="5" y="5" width="120" height="118" rx="27" fill="none" stroke="%s" '
                              'stroke-width="8"/>' % ROSE),
    # The position of a listed item in its catalogue list.
    "index_pill": svg(60, 40,
                      '<rect x="2" y="4" width="56" height="34" rx="17" fill="%s" fill-opacity="0.25"/>'
                      '<rect x="2" y="2" width="56" height="34" rx="17" fill="%s" stroke="%s" stroke-width="3"/>'
                      % (PLUM, BUTTER, PLUM)),
    # Panels: white rim over blush, the game's panel look; sliced.
    "panel": svg(96, 104, '<rect x="4" y="12" width="88" height="88" rx="34" fill="%s" fill-opacity="0.14"/>'
                          '<rect x="4" y="4" width="88" height="88" rx="34" fill="url(#pg)" stroke="#FFFFFF" '
                          'stroke-width="6"/>' % PLUM, grad("pg", "#FFF1F5", BLUSH)),
    "panel_cream": svg(96, 104, '<rect x="4" y="12" width="88" height="88" rx="34" fill="%s" fill-opacity="0.14"/>'
                                '<rect x="4" y="4" width="88" height="88" rx="34" fill="%s" stroke="#FFFFFF" '
                                'stroke-width="6"/>' % (PLUM, CREAM)),
    "backdrop": svg(64, 256, '<rect x="0" y="0" width="64" height="256" fill="url(#bd)"/>',
                    grad("bd", "#F1E6FB", "#FFF4F0")),
    # The selected category: the game's worn rim, round.
    "category_bg": svg(104, 108, '<circle cx="52" cy="58" r="46" fill="%s" fill-opacity="0.15"/>'
                                 '<circle cx="52" cy="52" r="46" fill="url(#cg)" stroke="#FFFFFF" stroke-width="5"/>'
                                 % PLUM, grad("cg", "#FFFFFF", BLUSH)),
    "category_mask": svg(104, 104, '<circle cx="52" cy="52" r="46" fill="none" stroke="%s" stroke-width="7"/>'
                                   '<circle cx="52" cy="52" r="39" fill="none" stroke="#FFFFFF" stroke-width="2" '
                                   'stroke-opacity="0.8"/>' % ROSE),
    # Buttons: rose (save), mint (new), lavender (others); sliced pills.
    "button_rose": svg(120, 80, '<rect x="3" y="9" width="114" height="68" rx="34" fill="%s" fill-opacity="0.85"/>'
                                '<rect x="3" y="3" width="114" height="68" rx="34" fill="url(#br)" stroke="%s" '
                                'stroke-width="4"/><rect x="30" y="12" width="60" height="10" rx="5" fill="#FFFFFF" '
                                'fill-opacity="0.45"/>' % (PLUM, PLUM), grad("br", "#FFB0C8", "#F27CA1")),
    "button_mint": svg(120, 80, '<rect x="3" y="9" width="114" height="68" rx="34" fill="%s" fill-opacity="0.85"/>'
                                '<rect x="3" y="3" width="114" height="68" rx="34" fill="url(#bm)" stroke="%s" '
                                'stroke-width="4"/><rect x="30" y="12" width="60" height="10" rx="5" fill="#FFFFFF" '
                                'fill-opacity="0.45"/>' % (PLUM, PLUM), grad("bm", "#C2F0DD", "#86D8B5")),
    "button_lavender": svg(120, 80, '<rect x="3" y="9" width="114" height="68" rx="34" fill="%s" fill-opacity="0.85"/>'
                                    '<rect x="3" y="3" width="114" height="68" rx="34" fill="url(#bl)" stroke="%s" '
                                    'stroke-width="4"/><rect x="30" y="12" width="60" height="10" rx="5" '
                                    'fill="#FFFFFF" fill-opacity="0.45"/>' % (PLUM, PLUM),
                           grad("bl", "#DCD0F0", "#AE98D6")),
    "gear": svg(80, 80, '<circle cx="40" cy="44" r="34" fill="%s" fill-opacity="0.85"/>'
                        '<circle cx="40" cy="40" r="34" fill="%s" stroke="%s" stroke-width="4"/>'
                        '<path d="M40 18 L45 24 L53 22 L54 30 L61 34 L57 40 L61 46 L54 50 L53 58 L45 56 L40 62 L35 56 '
                        'L27 58 L26 50 L19 46 L23 40 L19 34 L26 30 L27 22 L35 24 Z" fill="#FFFFFF" %s/>'
                        '<circle cx="40" cy="40" r="7" fill="%s" %s/>' % (PLUM, LAVENDER, PLUM, LINE, BLUSH, LINE)),
    "switch_off": svg(112, 64, '<rect x="4" y="8" width="104" height="52" rx="26" fill="%s" fill-opacity="0.2"/>'
                               '<rect x="4" y="4" width="104" height="52" rx="26" fill="#E6DDF1" stroke="%s" '
                               'stroke-width="4"/><circle cx="32" cy="30" r="19" fill="#FFFFFF" stroke="%s" '
                               'stroke-width="3"/>' % (PLUM, PLUM, PLUM)),
    "switch_on": svg(112, 64, '<rect x="4" y="8" width="104" height="52" rx="26" fill="%s" fill-opacity="0.2"/>'
                              '<rect x="4" y="4" width="104" height="52" rx="26" fill="url(#so)" stroke="%s" '
                              'stroke-width="4"/><circle cx="80" cy="30" r="19" fill="#FFFFFF" stroke="%s" '
                              'stroke-width="3"/><path d="M24 30 L30 36 L40 24" fill="none" stroke="#FFFFFF" '
                              'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % (PLUM, PLUM, PLUM),
                  grad("so", "#FFB0C8", ROSE)),
}

CATEGORY_ICONS = ["UI/Tool/Art/skin_icon"] + ["UI/GamePlay/Art/Steps/%s_on" % s for s in [
    "eyes", "mouth", "hair", "dress_top", "bottom", "coat", "socks", "shoes", "hand", "head_accessory", "accessory",
    "earring"]]


def node(name, **kw):
    n = {"name": name}
    n.update(kw)
    return n


def img(sprite=None, **kw):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def text(s, size, color=PLUM, align="MiddleCenter", **kw):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "wrap": False}
    c.update(kw)
    return c


def sliced(sprite, border, **kw):
    return img(sprite, imageType="Sliced", sliceBorder=border, **kw)


def button(name, label, sprite, pos, size, anchor=(0, 0.5), font=28):
    return node(name, anchorMin=list(anchor), anchorMax=list(anchor), pivot=[anchor[0], 0.5], pos=list(pos),
                size=list(size),
                components=[sliced("UI/Tool/Art/" + sprite, 34), {"type": "Button"}],
                children=[node("Label", anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0], pos=[0, 2],
                               components=[text(label, font, raycastTarget=False)])])


def stretch(**kw):
    d = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    d.update(kw)
    return d


def tile(kind, marker_children, component):
    """A tile of 150 x 150: the game's tile, the picture, the name, and the kind's marker."""
    return node(kind, size=[150, 150],
                components=[img("UI/GamePlay/Art/tile"), {"type": "Button", "pressedScale": 0.95}, component],
                children=[node("Item", pos=[0, 12], size=[100, 100], components=[img(raycastTarget=False)]),
                          node("Name", anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], pos=[0, 6],
                               size=[-12, 30], components=[text("", 24, raycastTarget=False)])]
                + marker_children)


def tick_marker(name="Tick", with_index=False):
    children = [node("Border", **stretch(), components=[img("UI/Tool/Art/tile_rim", raycastTarget=False)]),
                node("Check", anchorMin=[1, 1], anchorMax=[1, 1], pos=[-20, -20], size=[52, 52],
                     components=[img("UI/Tool/Art/tick", raycastTarget=False)])]
    if with_index:
        children.append(node("Index", anchorMin=[0, 1], anchorMax=[0, 1], pos=[30, -22], size=[54, 36],
                             components=[img("UI/Tool/Art/index_pill", raycastTarget=False)],
                             children=[node("Text", **stretch(pos=[0, 2]),
                                            components=[text("0", 24, raycastTarget=False)])]))
    return node(name, active=False, **stretch(), children=children)


def badge(name, sprite):
    return node(name, active=False, anchorMin=[1, 1], anchorMax=[1, 1], pos=[-22, -22], size=[52, 52],
                components=[img(sprite, raycastTarget=False)])


def templates():
    out = {}
    out["ItemTool"] = tile("ItemTool", [tick_marker(with_index=True)],
                           {"type": "ItemTool", "_itemImg": "Item", "_nameText": "Name", "_tick": "Tick",
                            "_indexText": "Tick/Index/Text"})
    out["RewardTool"] = tile("RewardTool", [badge("RewardIcon", "UI/GamePlay/Art/badge_ad")],
                             {"type": "RewardTool", "_itemImg": "Item", "_nameText": "Name",
                              "_rewardIcon": "RewardIcon"})
    out["DailyRewardTool"] = tile("DailyRewardTool", [badge("Lock", "UI/GamePlay/Art/badge_lock")],
                                  {"type": "DailyRewardTool", "_itemImg": "Item", "_nameText": "Name",
                                   "_lock": "Lock"})
    out["DefaultItemTool"] = tile("DefaultItemTool", [tick_marker()],
                                  {"type": "DefaultItemTool", "_img": "Item", "_nameText": "Name", "_tick": "Tick"})

    categories = []
    for i in range(13):
        categories.append(node("Category%02d" % i, size=[104, 104],
                               components=[img("UI/Tool/Art/category_bg"), {"type": "Button"},
                                           {"type": "CatalogueToolBtn", "_progress": i,
                                            "_icon": "Categories/Content/Category%02d/Icon" % i,
                                            "_mask": "Categories/Content/Category%02d/Mask" % i}],
                               children=[node("Icon", size=[70, 70], components=[img(raycastTarget=False)]),
                                         node("Mask", active=False, **stretch(),
                                              components=[img("UI/Tool/Art/category_mask", raycastTarget=False)])]))

    rows = []
    for i, (key, label, save, save_label) in enumerate([
            ("DefaultSkin", "Default skin", "SaveDefaultSkin", "Save skin"),
            ("Reward", "Reward", "SaveReward", "Save reward"),
            ("DailyReward", "Daily reward", "SaveDailyReward", "Save daily"),
            ("TrySkin", "Try skin only", None, None)]):
        children = [node("Label", anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], pos=[0, 0],
                         size=[260, 60], components=[text(label, 30, align="MiddleLeft")]),
                    node("Toggle", anchorMin=[0, 0.5], anchorMax=[0, 0.5], pos=[318, 0], size=[112, 64],
                         components=[img("UI/Tool/Art/switch_off"),
                                     {"type": "Toggle", "graphic": "Panel/%sRow/Toggle/On" % key, "pressedScale": 0.95}],
                         children=[node("On", **stretch(),
                                        components=[img("UI/Tool/Art/switch_on", raycastTarget=False)])])]
        if save:
            children.append(button("Save", save_label, "button_mint", (400, 0), (190, 72), font=26))
        rows.append(node(key + "Row", anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 0.5], pos=[50, -150 - i * 96],
                         size=[600, 80], children=children))
    out["SettingToolPopup"] = node("SettingToolPopup", **stretch(),
                 components=[{"type": "SettingToolPopup",
                              "_setDefaultSkinToggle": "Panel/DefaultSkinRow/Toggle",
                              "_setRewardToggle": "Panel/RewardRow/Toggle",
                              "_setDailyRewardToggle": "Panel/DailyRewardRow/Toggle",
                              "_setTrySkinToggle": "Panel/TrySkinRow/Toggle",
                              "_saveDefaultSkinButton": "Panel/DefaultSkinRow/Save",
                              "_saveRewardButton": "Panel/RewardRow/Save",
                              "_saveDailyRewardButton": "Panel/DailyRewardRow/Save",
                              "_closeButton": "Panel/CloseButton"}],
                 children=[node("Dim", **stretch(), components=[img(color="#4A3B5288")]),
                           node("Panel", size=[680, 560], components=[sliced("UI/Tool/Art/panel_cream", 40)],
                                children=[node("Title", anchorMin=[0.5, 1], anchorMax=[0.5, 1], pos=[0, -8],
                                               size=[380, 96], components=[img("UI/Popups/Art/ribbon")],
                                               children=[node("Text", **stretch(pos=[0, 6]),
                                                              components=[text("Modes", 40, CREAM)])])]
                                + rows + [node("Hint", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pos=[0, 44],
                                               size=[600, 40],
                                               components=[text("Default skin wins over the reward modes", 24,
                                                                "#4A3B52B0")]),
                                          node("CloseButton", anchorMin=[1, 1], anchorMax=[1, 1], pos=[-20, -20],
                                               size=[84, 84], components=[img("UI/Popups/Art/close"),
                                                                          {"type": "Button"}])])])

    top = 24
    left_w = 460
    right = {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]}
    inset_l, inset_r = left_w + 48, 24

    def right_band(name, y, h, **kw):
        d = dict(right)
        d.update(pos=[(inset_l - inset_r) / 2, -y], size=[-(inset_l + inset_r), h])
        d.update(kw)
        return node(name, **d)

    def top_left(name, pos, size, **kw):
        return node(name, anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], pos=list(pos), size=list(size), **kw)

    topbar = right_band("TopBar", top, 104, components=[sliced("UI/Tool/Art/panel", 40)], children=[
        button("SaveDoll", "Save doll", "button_rose", (22, 0), (180, 76)),
        button("NewDoll", "New doll", "button_mint", (216, 0), (180, 76)),
        node("Mode", anchorMin=[0, 0], anchorMax=[1, 1], pos=[105, 0], size=[-650, 0],
             components=[text("", 26, align="MiddleCenter", wrap=True)]),
        node("Check", anchorMin=[1, 0.5], anchorMax=[1, 0.5], pivot=[1, 0.5], pos=[-22, 0], size=[170, 76],
             components=[sliced("UI/Tool/Art/button_lavender", 34), {"type": "Button"}],
             children=[node("Label", **stretch(pos=[0, 2]), components=[text("Check", 28, raycastTarget=False)])]),
    ])
    dollbar = [
        top_left("DollSelect", (24, -24), (250, 72), template="UI/Common/Dropdown"),
        node("Settings", anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], pos=[-24, -20], size=[80, 80],
             components=[img("UI/Tool/Art/gear"), {"type": "Button"}]),
        top_left("CurVerData", (28, -116), (200, 32), components=[text("CurVerData: 0", 24, align="MiddleLeft")]),
        top_left("NextLabel", (28, -152), (80, 30), components=[text("next", 24, "#4A3B52B0", align="MiddleLeft")]),
        top_left("DataVersion", (96, -140), (100, 56),
                 components=[sliced("UI/Common/field", 24),
                             {"type": "InputField", "textComponent": "DollPanel/DataVersion/TextArea/Text",
                              "contentType": "IntegerNumber", "characterLimit": 6}],
                 children=[node("TextArea", **stretch(size=[-28, 0]), components=[{"type": "Mask"}],
                                children=[node("Text", **stretch(),
                                               components=[text("", 26, align="MiddleLeft")])])]),
        node("SetVersion", anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], pos=[-24, -122], size=[190, 76],
             components=[sliced("UI/Tool/Art/button_lavender", 34), {"type": "Button"}],
             children=[node("Label", **stretch(pos=[0, 2]),
                            components=[text("Set version", 26, raycastTarget=False)])]),
    ]
    catrow = right_band("Categories", top + 120, 124, components=[
        sliced("UI/Tool/Art/panel_cream", 40), {"type": "Mask"},
        {"type": "ScrollRect", "content": "Categories/Content", "horizontal": True, "vertical": False}],
        children=[node("Content", anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], pos=[0, 0], size=[1500, 0],
                       components=[{"type": "HorizontalLayoutGroup", "spacing": 10, "padding": [16, 16, 10, 10],
                                    "childAlignment": "MiddleLeft"},
                                   {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
                       children=categories)])
    items_top = top + 262
    items = node("Items", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                 pos=[(inset_l - inset_r) / 2, -(items_top - 24) / 2], size=[-(inset_l + inset_r), -(items_top + 24)],
                 components=[sliced("UI/Tool/Art/panel", 40)],
                 children=[node("View", **stretch(size=[-24, -28]),
                                components=[img(color="#FFFFFF00"), {"type": "Mask"},
                                            {"type": "ScrollRect", "content": "View/Content", "viewport": "View"}],
                                children=[node("Content", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                                               size=[0, 0],
                                               components=[{"type": "GridLayoutGroup", "cellSize": [150, 150],
                                                            "spacing": [14, 14], "padding": [14, 14, 14, 14],
                                                            "childAlignment": "UpperLeft"},
                                                           {"type": "ContentSizeFitter",
                                                            "verticalFit": "PreferredSize"}])])])
    # The scroll view is the Items node's child: fix the content binding path.
    items["children"][0]["components"][2] = {"type": "ScrollRect", "content": "Items/View/Content",
                                             "viewport": "Items/View"}
    check = node("CheckPanel", active=False, anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                 pos=[(inset_l - inset_r) / 2, 40], size=[-(inset_l + inset_r) - 40, 420],
                 components=[sliced("UI/Tool/Art/panel_cream", 40)],
                 children=[node("Title", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -18],
                                size=[-60, 40], components=[text("Data check", 32, align="MiddleLeft")]),
                           node("Text", anchorMin=[0, 0], anchorMax=[1, 1], pos=[0, -24], size=[-60, -88],
                                components=[text("", 24, align="UpperLeft", wrap=True)])])
    doll = node("DollPanel", anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], pos=[24, 0], size=[left_w, -48],
                components=[sliced("UI/Tool/Art/panel", 40)],
                children=[node("Floor", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pos=[0, 84], size=[420, 134],
                               components=[img("UI/GamePlay/Art/stage_floor", raycastTarget=False)]),
                          node("Shadow", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pos=[0, 72], size=[280, 60],
                               components=[img("UI/GamePlay/Art/doll_shadow", raycastTarget=False)]),
                          node("Doll", template="UI/Home/DollFigure", anchorMin=[0.5, 0], anchorMax=[0.5, 0],
                               pos=[0, 62], scale=0.63)] + dollbar)
    dolls_canvas = node("Tool", **stretch(), components=[
        {"type": "CanvasScaler", "referenceResolution": [1440, 900], "matchWidthOrHeight": 1},
        {"type": "Canvas"},
        {"type": "ToolDataController", "_listCatalogueSprite": CATEGORY_ICONS},
        {"type": "ToolManager", "_doll": "DollPanel/Doll", "_itemsHolder": "Items/View/Content",
         "_itemTool_Pref": "UI/Tool/ItemTool", "_rewardTool_Pref": "UI/Tool/RewardTool",
         "_dailyRewardTool_Pref": "UI/Tool/DailyRewardTool", "_defaultItemTool_Pref": "UI/Tool/DefaultItemTool",
         "_dollSelect": "DollPanel/DollSelect",
         "_listCatalogue": ["Categories/Content/Category%02d" % i for i in range(13)],
         "_catalogueScrollView": "Categories", "_dataVersion": "DollPanel/DataVersion",
         "_curVerData": "DollPanel/CurVerData", "_settingToolPopup": "SettingToolPopup",
         "_currentData": "Catalogues/Normal", "_rewardData": "Catalogues/Reward",
         "_dailyRewardData": "Catalogues/DailyReward", "_modeText": "TopBar/Mode",
         "_checkPanel": "CheckPanel", "_checkText": "CheckPanel/Text",
         "_saveDollButton": "TopBar/SaveDoll", "_newDollButton": "TopBar/NewDoll",
         "_setVersionButton": "DollPanel/SetVersion", "_settingButton": "DollPanel/Settings",
         "_checkButton": "TopBar/Check"}],
        children=[node("Background", **stretch(), components=[img("UI/Tool/Art/backdrop", raycastTarget=False)]),
                  node("Catalogues", children=[
                      node("Normal", components=[{"type": "ItemDataController", "_itemType": "NORMAL"}]),
                      node("Reward", components=[{"type": "ItemDataController", "_itemType": "REWARD"}]),
                      node("DailyReward", components=[{"type": "ItemDataController", "_itemType": "DAILY_REWARD"}])]),
                  doll, topbar, catrow, items, check,
                  node("SettingToolPopup", template="UI/Tool/SettingToolPopup")])
    dolls_canvas["children"][0]["components"][0]["raycastTarget"] = False
    out["Tool"] = dolls_canvas
    return out


def main():
    os.makedirs(ART, exist_ok=True)
    for name, body in ART_FILES.items():
        with open(os.path.join(ART, name + ".svg"), "w") as f:
            f.write(body)
    for name, t in templates().items():
        with open(os.path.join(HERE, name + ".json"), "w") as f:
            json.dump(t, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
