"""Head accessories (a back and a front piece on the head), neck and front accessories
(the items held in the hand are in handheld.py)."""

import math

from common import Part, smooth, closed, mix, tint, shade, PLUM, box_of
from garments import bow, heart, star, motif

TOP = 222  # head space: the top of the hair


def headacc(style, c0, c1):
    k = style["kind"]
    back = Part((-150, 120, 150, 300))
    front = Part((-150, 120, 150, 320))
    has_back = False
    if k == "headband":
        arc = smooth([(-92, 150), (-70, 208), (0, 232), (70, 208), (92, 150)])
        front.stroke(arc, PLUM, 13)
        front.stroke(arc, c0, 8)
        bow(front, 46, 222, 22, c1)
    elif k == "beret":
        b = closed([(-96, 196), (-70, 250), (0, 272), (72, 256), (104, 214), (70, 198), (0, 204)], 0.9)
        front.fill(b, front.gradient(tint(c0, 0.1), shade(c0, 0.2), angle=90))
        front.stroke(b)
        front.stroke(smooth([(-80, 204), (0, 212), (84, 206)]), c1, 6)
        front.fill(closed([(-4, 270), (4, 270), (2, 284), (-2, 284)], 0.3), c1)
    elif k == "tiara":
        pts = [(-54, 212), (-40, 240), (-24, 226), (0, 262), (24, 226), (40, 240), (54, 212), (0, 222)]
        c = [("M", pts[0])] + [("L", q) for q in pts[1:]] + [("Z",)]
        front.fill(c, front.gradient(tint(c0, 0.3), c0, angle=90))
        front.stroke(c, PLUM, 2.6)
        for x, y, col in ((0, 240, "#FF8FB1"), (-32, 224, "#9AD0F5"), (32, 224, "#9AD0F5")):
            front.ellipse(x, y, 5, 6, col, outline=PLUM, width=1.6)
    elif k == "sunhat":
        has_back = True
        brim = closed([(-150, 200), (-120, 176), (0, 164), (120, 176), (150, 200), (110, 214), (0, 222), (-110, 214)])
        back.fill(brim, back.gradient(c0, shade(c0, 0.25), angle=90))
        back.stroke(brim)
        crown = closed([(-70, 206), (-66, 262), (0, 282), (66, 262), (70, 206), (0, 214)], 0.8)
        front.fill(crown, front.gradient(tint(c0, 0.15), shade(c0, 0.12), angle=90))
        front.stroke(crown)
        front.stroke(smooth([(-70, 220), (0, 228), (70, 220)]), c1, 12, cap="butt")
        front.fill(smooth([(-150, 200), (-100, 212), (0, 220), (100, 212), (150, 200), (110, 196), (0, 206),
                           (-110, 196)], closed=True), shade(c0, 0.1))
        front.stroke(smooth([(-150, 200), (-100, 212), (0, 220), (100, 212), (150, 200)]))
        for x in (-40, 0, 40):
            front.stroke(smooth([(x * 1.2, 232), (x, 270)]), shade(c0, 0.25), 1.6, opacity=0.6)
        motif(front, "flowers", 56, 224, 8, c1)
    elif k == "catears":
        arc = smooth([(-92, 150), (-70, 208), (0, 232), (70, 208), (92, 150)])
        front.stroke(arc, PLUM, 11)
        front.stroke(arc, c1, 6)
        for s in (-1, 1):
            ear = [(s * 30, 228), (s * 62, 282), (s * 78, 206)]
            e = [("M", ear[0]), ("L", ear[1]), ("L", ear[2]), ("Z",)]
            front.fill(e, c0)
            front.stroke(e, PLUM, 3)
            inner = [("M", (s * 42, 226)), ("L", (s * 60, 262)), ("L", (s * 70, 214)), ("Z",)]
            front.fill(inner, "#FFD1DC")
    elif k == "flowercrown":
        for i in range(9):
            a = math.radians(180 - 20 * i)
            x, y = math.cos(a) * 88, 168 + math.sin(a) * 60
            front.ellipse(x, y, 12, 12, c0 if i % 2 else c1, outline=PLUM, width=2)
            front.ellipse(x, y, 4.5, 4.5, "#FFE79A")
            if i < 8:
                b = math.radians(170 - 20 * i)
                front.ellipse(math.cos(b) * 92, 170 + math.sin(b) * 64, 7, 4, "#8FD3A8", outline=PLUM, width=1.4,
                              rot=-20 * i)
    elif k == "bigbow":
        bow(front, 66, 210, 34, c0)
        front.ellipse(66, 210, 9, 10, c1, outline=PLUM, width=2)
    elif k == "clips":
        for i, (x, y) in enumerate(((-60, 196), (-40, 212), (-20, 222))):
            front.fill(star(x, y, 12, 5), c0 if i % 2 == 0 else c1)
            front.stroke(star(x, y, 12, 5), PLUM, 2)
    elif k == "beanie":
        b = closed([(-96, 180), (-88, 246), (0, 286), (88, 246), (96, 180), (0, 190)], 0.9)
        front.fill(b, front.gradient(tint(c0, 0.1), shade(c0, 0.2), angle=90))
        front.stroke(b)
        band = closed([(-98, 176), (-96, 206), (0, 214), (96, 206), (98, 176), (0, 184)], 0.6)
        front.fill(band, c1)
        front.stroke(band)
        for x in range(-84, 90, 12):
            front.stroke([("M", (x, 184)), ("L", (x, 204))], shade(c1, 0.25), 1.6)
        front.ellipse(0, 292, 20, 18, c1, outline=PLUM)
    else:  # a big flower on one side
        for k2 in range(6):
            a = math.radians(60 * k2)
            front.ellipse(70 + math.cos(a) * 16, 200 + math.sin(a) * 16, 13, 13, c0, outline=PLUM, width=2)
        front.ellipse(70, 200, 11, 11, c1, outline=PLUM, width=2)
        front.ellipse(42, 186, 12, 6, "#8FD3A8", outline=PLUM, width=1.6, rot=30)
    out = {("headaccessory", "headaccessory"): front}
    if has_back:
        out[("headaccessory_back", "headaccessory_back")] = back
    return out


def accessory(style, c0, c1):
    """Neck pieces on the chest bone (neck base at chest y 84), front pieces on the torso."""
    k = style["kind"]
    neck = Part((-60, -40, 60, 110))
    front = Part((-80, -40, 90, 220))
    out = {}
    chain = smooth([(-22, 92), (-14, 68), (0, 60), (14, 68), (22, 92)])
    if k == "pendant":
        neck.stroke(chain, c0, 2.6)
        neck.fill(heart(0, 52, 10), c1)
        neck.stroke(heart(0, 52, 10), PLUM, 2)
        out[("accessory_neck", "accessory_neck")] = neck
    elif k == "pearls":
        for i in range(11):
            t = i / 10
            x = -24 + 48 * t
            y = 94 - 34 * math.sin(math.pi * t)
            neck.ellipse(x, y, 5, 5, c0, outline=PLUM, width=1.4)
        neck.ellipse(0, 52, 7, 7, c1, outline=PLUM, width=1.8)
        out[("accessory_neck", "accessory_neck")] = neck
    elif k == "choker":
        band = closed([(-17, 104), (17, 104), (17, 94), (-17, 94)], 0.3)
        neck.fill(band, c0)
        neck.stroke(band, PLUM, 2.2)
        neck.fill(closed([(0, 94), (-6, 86), (0, 78), (6, 86)], 0.1), c1)
        neck.stroke(closed([(0, 94), (-6, 86), (0, 78), (6, 86)], 0.1), PLUM, 1.8)
        out[("accessory_neck", "accessory_neck")] = neck
    elif k == "bowtie":
        bow(neck, 0, 82, 16, c0)
        out[("accessory_neck", "accessory_neck")] = neck
    elif k == "beads":
        for i in range(13):
            t = i / 12
            x = -30 + 60 * t
            y = 94 - 38 * math.sin(math.pi * t)
            neck.ellipse(x, y, 6, 6, c0 if i % 2 else c1, outline=PLUM, width=1.4)
        out[("accessory_neck", "accessory_neck")] = neck
    elif k == "sautoir":
        front.stroke(smooth([(-22, 204), (-18, 140), (0, 108), (18, 140), (22, 204)]), c0, 3)
        front.ellipse(0, 100, 10, 12, c1, outline=PLUM, width=2)
        front.ellipse(0, 100, 4, 5, c0)
        out[("accessory_front", "accessory_front")] = front
    elif k == "tie":
        t = closed([(0, 188), (-8, 178), (-10, 70), (0, 56), (10, 70), (8, 178)], 0.3)
        front.fill(t, front.gradient(tint(c0, 0.1), shade(c0, 0.2), angle=0))
        front.stroke(t, PLUM, 2.4)
        for y in (160, 130, 100, 78):
            front.stroke([("M", (-7, y)), ("L", (7, y + 8))], c1, 3)
        front.fill(closed([(-9, 196), (9, 196), (6, 182), (-6, 182)], 0.3), shade(c0, 0.1))
        out[("accessory_front", "accessory_front")] = front
    elif k == "scarf":
        wrap = closed([(-30, 100), (-26, 78), (0, 72), (26, 78), (30, 100), (0, 92)], 0.8)
        neck.fill(wrap, neck.gradient(tint(c0, 0.1), shade(c0, 0.2), angle=0))
        neck.stroke(wrap)
        out[("accessory_neck", "accessory_neck")] = neck
        tail = closed([(8, 196), (28, 196), (34, 84), (40, 74), (14, 70), (10, 84)], 0.5)
        front.fill(tail, front.gradient(c0, shade(c0, 0.2), angle=90))
        front.stroke(tail)
        for y in (84, 80):
            front.stroke([("M", (16, y)), ("L", (36, y))], c1, 3)
        for x in (14, 21, 28, 35):
            front.stroke([("M", (x, 72)), ("L", (x, 60))], c1, 3)
        out[("accessory_front", "accessory_front")] = front
    else:  # crossbody bag
        front.stroke(smooth([(-40, 196), (10, 110), (60, 30)]), PLUM, 7)
        front.stroke(smooth([(-40, 196), (10, 110), (60, 30)]), c0, 4)
        bag = closed([(40, 36), (82, 36), (86, -6), (36, -6)], 0.3)
        front.fill(bag, front.gradient(tint(c0, 0.1), shade(c0, 0.2), angle=90))
        front.stroke(bag)
        flap = closed([(38, 36), (84, 36), (76, 14), (46, 14)], 0.3)
        front.fill(flap, shade(c0, 0.12))
        front.stroke(flap, PLUM, 2.2)
        front.ellipse(61, 16, 5, 5, c1, outline=PLUM, width=1.6)
        out[("accessory_front", "accessory_front")] = front
    return out
