"""Writes the daily-reward popup: its art (Art/daily_*.svg, Art/day_icon*.svg) and its templates
(DailyReward, DailyRewardGift). Each day's gifts are the catalogue items the item manifest gives
that day, shown by their preview pictures.
python3 assets/Resources/UI/Popups/make_daily_reward.py  (standard library only)."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = "UI/Popups/Art/"
sys.dont_write_bytecode = True  # no __pycache__ beside the assets
sys.path.insert(0, os.path.dirname(HERE))
from make_common import (  # noqa: E402
    ROSE, BLUSH, PEACH, BUTTER, MINT, SKY, LAVENDER, PLUM, CREAM, LINE, svg, grad)
from make_common import write as write_file, write_json as write_json_file  # noqa: E402

DAYS = 7


def write(name, text):
    write_file(os.path.join(HERE, "Art", name), text)


# The large pictures ship as PNGs: their SVGs go to tools/backdrops, whose make_backdrops.py draws them.
def write_backdrop(name, text):
    write_file(os.path.join(RES, "..", "..", "tools", "backdrops", "popups", name), text)


def write_json(name, obj):
    write_json_file(os.path.join(HERE, name), obj)


def shade(hex_colour, k):
    """k < 1 darkens, k > 1 lightens towards white."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if k <= 1:
        r, g, b = (int(c * k) for c in (r, g, b))
    else:
        t = k - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return "#%02X%02X%02X" % (r, g, b)


# ---- art -----------------------------------------------------------------------------------------

def panel(w, h):
    return svg(w, h,
               '<rect x="6" y="18" width="%d" height="%d" rx="56" fill="%s" fill-opacity="0.22"/>' % (w - 12, h - 22, PLUM) +
               '<rect x="6" y="6" width="%d" height="%d" rx="56" fill="#FFFFFF"/>' % (w - 12, h - 22) +
               '<rect x="20" y="20" width="%d" height="%d" rx="42" fill="url(#fill)"/>' % (w - 40, h - 50) +
               '<rect x="34" y="%d" width="%d" height="120" rx="44" fill="%s" fill-opacity="0.45"/>' % (h - 160, w - 68, BLUSH),
               grad("fill", CREAM, "#FFE6EE"))


def tile(w, h, top, bottom, sparkles=False):
    body = ('<rect x="4" y="10" width="%d" height="%d" rx="30" fill="%s" fill-opacity="0.2"/>' % (w - 8, h - 12, PLUM) +
            '<rect x="4" y="4" width="%d" height="%d" rx="30" fill="#FFFFFF"/>' % (w - 8, h - 12) +
            '<rect x="12" y="12" width="%d" height="%d" rx="23" fill="url(#t)"/>' % (w - 24, h - 28) +
            '<rect x="22" y="18" width="%d" height="46" rx="23" fill="#FFFFFF" fill-opacity="0.55"/>' % (w - 44))
    if sparkles:
        for x, y, r in ((w - 60, 34, 9), (w - 34, 64, 6), (40, h - 44, 7), (w - 90, h - 40, 5)):
            body += star4(x, y, r, "#FFFFFF", 0.9)
    return svg(w, h, body, grad("t", top, bottom))


def cover(w, h, lock_at):
    return svg(w, h,
               '<rect x="4" y="4" width="%d" height="%d" rx="30" fill="%s" fill-opacity="0.42"/>' % (w - 8, h - 12, PLUM) +
               padlock(*lock_at))


def padlock(cx, cy):
    return ('<circle cx="%d" cy="%d" r="24" fill="%s" fill-opacity="0.35"/>' % (cx, cy + 3, PLUM) +
            '<circle cx="%d" cy="%d" r="24" fill="%s" stroke="#FFFFFF" stroke-width="4"/>' % (cx, cy, BUTTER) +
            '<path d="M%d %d L%d %d Q%d %d %d %d Q%d %d %d %d L%d %d" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
            % (cx - 8, cy, cx - 8, cy - 7, cx - 8, cy - 15, cx, cy - 15, cx + 8, cy - 15, cx + 8, cy - 7, cx + 8, cy, PLUM) +
            '<rect x="%d" y="%d" width="26" height="18" rx="5" fill="%s" %s/>' % (cx - 13, cy - 3, BUTTER, LINE) +
            '<circle cx="%d" cy="%d" r="3" fill="%s"/>' % (cx, cy + 6, PLUM))


def tick():
    return svg(84, 84,
               '<circle cx="42" cy="46" r="36" fill="%s" fill-opacity="0.3"/>' % PLUM +
               '<circle cx="42" cy="40" r="36" fill="url(#m)" stroke="#FFFFFF" stroke-width="5"/>' +
               '<path d="M24 41 L37 54 L61 28" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>' % PLUM +
               '<path d="M24 41 L37 54 L61 28" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>' +
               '<ellipse cx="30" cy="18" rx="10" ry="4" fill="#FFFFFF" fill-opacity="0.6"/>',
               grad("m", "#C4F0DE", "#7DD3AF"))


def button(w, h, top, bottom):
    r = h * 0.44
    return svg(w, h,
               '<rect x="3" y="9" width="%d" height="%d" rx="%.1f" fill="%s" fill-opacity="0.9"/>' % (w - 6, h - 12, r, PLUM) +
               '<rect x="3" y="3" width="%d" height="%d" rx="%.1f" fill="url(#g)" stroke="%s" stroke-width="5"/>' % (w - 6, h - 12, r, PLUM) +
               '<rect x="%d" y="14" width="%d" height="12" rx="6" fill="#FFFFFF" fill-opacity="0.5"/>' % (int(r), int(w - 2 * r)),
               grad("g", top, bottom))


def star4(cx, cy, r, fill, opacity=1.0):
    q = r * 0.3
    return ('<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" '
            'fill="%s" fill-opacity="%.2f"/>'
            % (cx, cy - r, cx + q, cy - q, cx + r, cy, cx + q, cy + q, cx, cy + r, cx - q, cy + q, cx - r, cy,
               cx - q, cy - q, cx, cy - r, fill, opacity))


def gift_box(x, y, w, h, colour, ribbon, lid_lift=0.0):
    """A wrapped box with its lid and bow; (x, y) the top-left of the box body."""
    lid_h = max(12, h * 0.28)
    lid_y = y - lid_h * 0.55 - lid_lift
    rw = max(8, w * 0.16)
    cx = x + w / 2
    bow = w * 0.3
    return ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="6" fill="%s" %s/>' % (x, y, w, h, colour, LINE) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" fill-opacity="0.25"/>' % (x + 2, y + h * 0.6, w - 4, h * 0.38, PLUM) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" %s/>' % (cx - rw / 2, y, rw, h, ribbon, LINE) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="6" fill="%s" %s/>'
            % (x - w * 0.06, lid_y, w * 1.12, lid_h, shade(colour, 1.25), LINE) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" %s/>' % (cx - rw / 2, lid_y, rw, lid_h, ribbon, LINE) +
            '<path d="M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z" fill="%s" %s/>'
            % (cx, lid_y, cx - bow * 0.4, lid_y - bow, cx - bow * 1.25, lid_y - bow * 0.55, cx - bow * 0.45, lid_y + 1,
               cx, lid_y, cx + bow * 0.4, lid_y - bow, cx + bow * 1.25, lid_y - bow * 0.55, cx + bow * 0.45, lid_y + 1,
               ribbon, LINE) +
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" %s/>' % (cx, lid_y + 1, max(4, bow * 0.18), shade(ribbon, 0.92), LINE) +
            '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFFFFF" fill-opacity="0.55"/>'
            % (x + w * 0.26, lid_y + lid_h * 0.35, w * 0.16, lid_h * 0.16))


DAY_BOXES = [  # colour, ribbon, body size in a 128 px icon
    (ROSE, CREAM, 64), (SKY, BUTTER, 70), (MINT, ROSE, 74), (BUTTER, ROSE, 78), (LAVENDER, BUTTER, 82), (PEACH, MINT, 84),
]


def day_icon(day):
    if day < 6:
        colour, ribbon, s = DAY_BOXES[day]
        body = '<ellipse cx="64" cy="118" rx="%d" ry="7" fill="%s" fill-opacity="0.22"/>' % (s // 2 + 8, PLUM)
        body += gift_box(64 - s / 2, 114 - s * 0.78, s, s * 0.78, colour, ribbon)
        for i in range(day // 2 + 1):
            body += star4(18 + 92 * (i % 2), 30 + 34 * i, 8 - i, BUTTER)
        return svg(128, 128, body)
    # the last day: a heap of boxes with sparkles
    body = '<ellipse cx="110" cy="160" rx="96" ry="9" fill="%s" fill-opacity="0.22"/>' % PLUM
    body += gift_box(22, 104, 64, 52, SKY, BUTTER)
    body += gift_box(136, 100, 62, 56, MINT, ROSE)
    body += gift_box(66, 62, 88, 94, ROSE, BUTTER, lid_lift=4)
    for x, y, r in ((24, 40, 12), (196, 46, 10), (110, 14, 9), (180, 84, 6), (40, 82, 6)):
        body += star4(x, y, r, BUTTER)
    return svg(220, 170, body)


def art():
    write_backdrop("daily_panel.svg", panel(680, 1090))
    write("daily_tile.svg", tile(196, 252, "#FFFFFF", BLUSH))
    write("daily_tile_wide.svg", tile(612, 222, "#FFF6D6", BUTTER, sparkles=True))
    write("daily_cover.svg", cover(196, 252, (160, 112)))  # beside the icon, clear of the label
    write("daily_cover_wide.svg", cover(612, 222, (572, 40)))
    write("daily_tick.svg", tick())
    write("daily_claim.svg", button(260, 104, "#B8EED8", "#86D8B5"))
    write("daily_claim_x2.svg", button(260, 104, "#FFB3CA", "#F27DA3"))
    for day in range(DAYS):
        write("day_icon%d.svg" % (day + 1), day_icon(day))


# ---- templates -----------------------------------------------------------------------------------

def node(name, **kw):
    n = {"name": name}
    n.update(kw)
    return n


def img(sprite, **kw):
    c = {"type": "Image", "sprite": sprite if "/" in sprite else ART + sprite}
    c.update(kw)
    return c


def text(s, size, color=PLUM, **kw):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color, "font": "Fonts/Comfortaa-Bold"}
    c.update(kw)
    return c


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def gifts_by_day():
    with open(os.path.join(RES, "DefaultData", "ItemManifest.json")) as f:
        manifest = json.load(f)
    days = [[] for _ in range(DAYS)]
    for item in manifest["items"]:
        if item.get("lock") == "daily":
            days[item["dailyRewardDay"] - 1].append(item["preview"])
    return days


# Where each tile sits and how its parts are laid out: the first six in a grid, the last one wide.
SMALL = {"size": [196, 252], "label": [0, 94], "icon": [0, 20], "iconSize": [110, 110], "gifts": [0, -80],
         "giftsSize": [184, 80], "giftsScale": 1, "tick": [52, -6], "bg": "daily_tile", "cover": "daily_cover"}
WIDE = {"size": [612, 222], "label": [-190, 76], "icon": [-190, -18], "iconSize": [200, 155], "gifts": [108, -4],
        "giftsSize": [330, 80], "giftsScale": 1.15, "tick": [-110, -50], "bg": "daily_tile_wide", "cover": "daily_cover_wide"}


def tile_pos(day):
    if day == DAYS - 1:
        return [0, -210]
    return [-208 + 208 * (day % 3), 300 - 268 * (day // 3)]


def day_tile(day, gifts, base):
    t = WIDE if day == DAYS - 1 else SMALL
    return node("Day%d" % (day + 1), pos=tile_pos(day), size=t["size"],
                components=[img(t["bg"], raycastTarget=False),
                            {"type": "DailyRewardItem", "_day": day,
                             "_dayText": base + "/Label", "_icon": base + "/Icon", "_mask": base + "/Cover",
                             "_tick": base + "/Tick", "giftHolder": base + "/Gifts",
                             "giftTemplate": "UI/Popups/DailyRewardGift", "_listGift": gifts,
                             "dayLabel": "Day {n}"}],
                children=[
                    node("Label", pos=t["label"], size=[180, 48], components=[text("", 32)]),
                    node("Icon", pos=t["icon"], size=t["iconSize"],
                         components=[img("day_icon%d" % (day + 1), raycastTarget=False, preserveAspect=True)]),
                    node("Gifts", pos=t["gifts"], size=t["giftsSize"], scale=t["giftsScale"],
                         components=[{"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter"}]),
                    node("Cover", **STRETCH, components=[img(t["cover"], raycastTarget=False)]),
                    node("Tick", active=False, pos=t["tick"], size=[84, 84], components=[img("daily_tick", raycastTarget=False)]),
                ])


def button_node(name, sprite, label, colour, pos, badge=False):
    children = [node("Text", **STRETCH, pos=[0, 6], components=[text(label, 38, colour, raycastTarget=False)])]
    if badge:
        children.append(node("Ads", pos=[-112, 36], size=[56, 56],
                             components=[img("UI/GamePlay/Art/badge_ad", raycastTarget=False)]))
    return node(name, pos=pos, size=[260, 104], components=[img(sprite), {"type": "Button"}], children=children)


def templates():
    days = gifts_by_day()
    tiles = [day_tile(d, days[d], "Panel/Days/Day%d" % (d + 1)) for d in range(DAYS)]
    popup = node(
        "DailyReward", **STRETCH,
        components=[{"type": "DailyReward", "_mask": "Mask", "_panel": "Panel",
                     "_listDailyRewardItems": ["Panel/Days/Day%d" % (d + 1) for d in range(DAYS)],
                     "_listIconDaySprite": [ART + "day_icon%d" % (d + 1) for d in range(DAYS)],
                     "_listBtn": ["Panel/ClaimButton", "Panel/ClaimX2Button"],
                     "_claimButton": "Panel/ClaimButton", "_claimX2Button": "Panel/ClaimX2Button",
                     "_closeButton": "Panel/CloseButton", "noAdsText": "No Ads Available!"}],
        children=[
            node("Mask", **STRETCH, components=[{"type": "Image", "color": "#4A3B5200"}]),
            node("Panel", size=[680, 1090],
                 components=[{"type": "CanvasGroup"}, img("daily_panel", raycastTarget=True)],
                 children=[
                     node("Title", pos=[0, 520], size=[470, 108], components=[img("ribbon", raycastTarget=False)],
                          children=[node("Text", **STRETCH, pos=[0, 6],
                                         components=[text("Daily Gifts", 46, CREAM)])]),
                     node("Days", **STRETCH, children=tiles),
                     button_node("ClaimButton", "daily_claim", "Claim", PLUM, [-148, -430]),
                     button_node("ClaimX2Button", "daily_claim_x2", "Claim x2", CREAM, [148, -430], badge=True),
                     node("CloseButton", pos=[298, 496], size=[96, 96], components=[img("close"), {"type": "Button"}]),
                 ]),
        ])
    write_json("DailyReward.json", popup)
    write_json("DailyRewardGift.json", node("Gift", size=[76, 76], components=[
        {"type": "Image", "preserveAspect": True, "raycastTarget": False}]))


if __name__ == "__main__":
    art()
    templates()
