"""Writes the wardrobe popup (UI/Popups/Wardrobe), its category chip and item tile
(UI/Popups/WardrobeCategory, UI/Popups/WardrobeItem) and their art (Art/wardrobe_*.svg).
python3 assets/Resources/UI/Popups/make_wardrobe.py  (standard library only)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ beside the assets
sys.path.insert(0, os.path.dirname(HERE))
from make_common import ROSE, BLUSH, LAVENDER, PLUM, CREAM, BUTTER, LAV_DARK, svg  # noqa: E402
from make_common import write as write_file, write_json as write_json_file  # noqa: E402

STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
# One per dressing step, in step order.
CATEGORIES = ["Eyes", "Mouth", "Hair", "Outfits", "Bottoms", "Coats", "Socks", "Shoes", "Gloves",
              "Head", "Extras", "Earrings"]


def write(name, text):
    write_file(os.path.join(HERE, name), text)


def write_json(name, obj):
    write_json_file(os.path.join(HERE, name + ".json"), obj)


def node(name, **kw):
    n = {"name": name}
    n.update(kw)
    return n


def img(sprite, **kw):
    c = {"type": "Image", "sprite": sprite}
    c.update(kw)
    return c


def text(s, size, color=PLUM, **kw):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color, "font": "Fonts/Comfortaa-Bold",
         "raycastTarget": False}
    c.update(kw)
    return c


def art():
    # The chip is a finger-sized target; its pill is drawn in the middle of it.
    write("Art/wardrobe_chip.svg", svg(190, 88,
        '<rect x="3" y="22" width="184" height="56" rx="28" fill="%s" fill-opacity="0.2"/>' % PLUM +
        '<rect x="3" y="16" width="184" height="56" rx="28" fill="#FFFFFF" stroke="%s" stroke-width="4"/>' % LAVENDER))
    write("Art/wardrobe_chip_on.svg", svg(190, 88,
        '<rect x="3" y="16" width="184" height="56" rx="28" fill="%s" stroke="#FFFFFF" stroke-width="4"/>' % ROSE))
    write("Art/wardrobe_tile.svg", svg(134, 134,
        '<rect x="4" y="9" width="126" height="121" rx="22" fill="%s" fill-opacity="0.2"/>' % PLUM +
        '<rect x="4" y="4" width="126" height="121" rx="22" fill="%s" stroke="#FFFFFF" stroke-width="4"/>' % CREAM))
    write("Art/wardrobe_how.svg", svg(128, 36,
        '<rect x="2" y="2" width="124" height="32" rx="16" fill="%s"/>' % LAV_DARK))


def templates():
    write_json("WardrobeCategory", node(
        "WardrobeCategory", size=[190, 88],
        components=[img("UI/Popups/Art/wardrobe_chip"), {"type": "Button", "pressedScale": 0.95}],
        children=[node("Selected", active=False, **STRETCH,
                       components=[img("UI/Popups/Art/wardrobe_chip_on", raycastTarget=False)]),
                  node("Label", pos=[0, 2], size=[176, 52], components=[text("", 24)])]))
    write_json("WardrobeItem", node(
        "WardrobeItem", size=[134, 134],
        components=[img("UI/Popups/Art/wardrobe_tile", raycastTarget=False)],
        children=[node("Img", pos=[0, 6], size=[104, 104], components=[img("", raycastTarget=False, preserveAspect=True)]),
                  node("Lock", active=False, pos=[46, 46], size=[44, 44],
                       components=[img("UI/GamePlay/Art/badge_lock", raycastTarget=False)]),
                  node("How", active=False, pos=[0, -48], size=[128, 36],
                       components=[img("UI/Popups/Art/wardrobe_how", raycastTarget=False)],
                       children=[node("Label", pos=[0, 1], size=[124, 34], components=[text("", 24, CREAM)])])]))
    root = node(
        "Wardrobe", **STRETCH,
        components=[{"type": "Wardrobe", "_mask": "Mask", "_panel": "Panel",
                     "_category_Pref": "UI/Popups/WardrobeCategory", "_item_Pref": "UI/Popups/WardrobeItem",
                     "_categoriesContent": "Panel/Categories", "_itemsContent": "Panel/Items/Grid",
                     "_closeButton": "Panel/CloseButton", "categoryNames": CATEGORIES,
                     "fromAdText": "Watch ad", "fromDailyText": "Daily gift"}],
        children=[
            node("Mask", **STRETCH, components=[{"type": "Image", "color": "#4A3B5200"}]),
            node("Panel", pos=[0, 10], size=[660, 980],
                 components=[{"type": "CanvasGroup"}, img("UI/Photos/Art/album_panel", raycastTarget=True)],
                 children=[
                     node("Title", pos=[0, 470], size=[420, 97],
                          components=[img("UI/Popups/Art/ribbon", raycastTarget=False)],
                          children=[node("Text", pos=[0, 8], size=[400, 80], components=[text("Wardrobe", 44, CREAM)])]),
                     node("CloseButton", pos=[300, 420], size=[96, 96],
                          components=[img("UI/Popups/Art/close"), {"type": "Button"}]),
                     # Twelve chips, three to a row, above the items of the chosen one.
                     node("Categories", pos=[0, 215], size=[600, 382],
                          components=[{"type": "GridLayoutGroup", "cellSize": [190, 88], "spacing": [8, 10],
                                       "constraint": "FixedColumnCount", "constraintCount": 3,
                                       "childAlignment": "UpperCenter"}]),
                     node("Items", pos=[0, -208], size=[572, 452],
                          components=[{"type": "Mask"},
                                      {"type": "ScrollRect", "content": "Panel/Items/Grid", "vertical": True,
                                       "horizontal": False}],
                          children=[node("Grid", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], size=[0, 452],
                                         components=[{"type": "GridLayoutGroup", "cellSize": [134, 134],
                                                      "spacing": [8, 14], "padding": [0, 0, 10, 10],
                                                      "constraint": "FixedColumnCount", "constraintCount": 4,
                                                      "childAlignment": "UpperCenter"},
                                                     {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])]),
                 ]),
        ])
    write_json("Wardrobe", root)


if __name__ == "__main__":
    art()
    templates()
    print("wardrobe written")
