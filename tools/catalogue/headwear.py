"""Hair (back and front pieces), eyes, mouths, head accessories and earrings, on the head bones."""

import math

from common import G, Part, smooth, closed, mix, tint, shade, PLUM, box_of, mirror
from garments import bow, heart, star, motif

CROWN = [(-88, -40), (-92, 0), (-70, 34), (-24, 47), (24, 47), (70, 34), (92, 0), (88, -40)]
FRINGES = {
    "swept": [(70, -40), (40, -46), (10, -52), (-18, -50), (-34, -40), (-50, -52), (-66, -44)],
    "blunt": [(84, -62), (56, -66), (28, -68), (0, -68), (-28, -68), (-56, -66), (-84, -62)],
    "part": [(80, -74), (62, -34), (34, -4), (8, 14), (0, 6), (-8, 14), (-34, -4), (-62, -34), (-80, -74)],
    "tufts": [(70, -34), (54, -52), (38, -30), (18, -54), (0, -32), (-18, -54), (-38, -30), (-54, -50), (-70, -34)],
    "curls": [(74, -42), (56, -50), (40, -38), (22, -50), (4, -40), (-14, -50), (-32, -38), (-50, -50), (-70, -40)],
}


def hair(style, c0):
    c1 = shade(c0, 0.3)
    hi = tint(c0, 0.35)
    out = {}
    back = Part((-170, -330, 170, 120))
    kind = style["back"]
    L = style.get("length", 200)
    if kind == "afro":
        pts = []
        for k in range(22):
            a = math.radians(360 * k / 22)
            r = 138 + (10 if k % 2 else 0)
            pts.append((math.cos(a) * r * 0.98, -40 + math.sin(a) * r * 0.92))
        cmds = closed(pts, 0.9)
    elif kind in ("cap", "bun", "twinbuns", "ponytail", "twintails", "braid"):
        pts = [(0, 62), (64, 50), (100, 8), (104, -70), (84, -120), (40, -110), (0, -100), (-40, -110), (-84, -120),
               (-104, -70), (-100, 8), (-64, 50)]
        cmds = closed(pts)
    else:  # hanging hair: straight, wavy or a bob
        w = style.get("width", 110)
        side = []
        for i in range(7):
            y = 10 - (L + 10) * i / 6
            wave = (7 if kind == "wavy" and i % 2 else 0)
            side.append((w + wave + (8 if kind == "bob" and i == 5 else 0), y))
        hem = [(w * 0.6, -L - 6), (w * 0.2, -L + 6), (-w * 0.2, -L + 6), (-w * 0.6, -L - 6)] if kind != "bob" else \
            [(w * 0.4, -L + 4), (-w * 0.4, -L + 4)]
        pts = [(0, 62), (60, 52), (98, 20)] + side + hem + [(-x, y) for x, y in reversed(side)] + [(-98, 20), (-60, 52)]
        cmds = closed(pts)
    back.fill(cmds, back.gradient(c0, c1, angle=90))
    back.stroke(cmds)
    if kind in ("straight", "wavy", "bob"):
        for s in (-1, 1):
            back.stroke(smooth([(s * 74, -40), (s * 84, -L * 0.5), (s * 76, -L + 20)]), c1, 2.6, opacity=0.6)
    if kind in ("bun", "twinbuns"):
        spots = [(0, 62)] if kind == "bun" else [(-70, 40), (70, 40)]
        for x, y in spots:
            back.ellipse(x, y, 42, 36, back.gradient(tint(c0, 0.1), c1, angle=90), outline=PLUM)
            back.stroke(smooth([(x - 26, y + 6), (x, y + 18), (x + 24, y + 4)]), c1, 2.2, opacity=0.7)
    if kind in ("ponytail", "twintails"):
        tails = [(1, 0)] if kind == "ponytail" else [(-1, 0), (1, 0)]
        for s, _ in tails:
            top = (s * 70, 36) if kind == "ponytail" else (s * 92, -10)
            tp = [top, (s * 140, -30), (s * 150, -140), (s * 128, -250), (s * 112, -290), (s * 110, -220),
                  (s * 100, -110), (s * 86, -30)]
            tc = closed(tp)
            back.fill(tc, back.gradient(c0, c1, angle=90))
            back.stroke(tc)
            back.stroke(smooth([(s * 110, -20), (s * 128, -140), (s * 118, -240)]), c1, 2.4, opacity=0.6)
            back.ellipse(top[0] + s * 8, top[1] - 4, 12, 10, "#FF8FB1", outline=PLUM, width=2.2)
    out[("hair_back", "hair_back")] = back

    front = Part((-150, -330, 150, 80))
    fringe = FRINGES[style.get("fringe", "swept")]
    pts = CROWN + fringe
    tension = 0.6 if style.get("fringe") in ("tufts", "curls") else 1.0
    cmds = smooth(pts, closed=True, tension=tension)
    front.fill(cmds, front.gradient(tint(c0, 0.12), c0, angle=90))
    front.stroke(cmds)
    front.fill(smooth([(-40, 28), (-4, 36), (36, 30), (-2, 24)], closed=True), "#FFFFFF", 0.28)
    if style.get("fringe") == "blunt":
        for x in (-50, -20, 12, 44):
            front.stroke(smooth([(x + 6, 10), (x, -60)]), c1, 2.2, opacity=0.55)
    elif style.get("fringe") == "part":
        front.stroke(smooth([(0, 40), (0, 8)]), c1, 2.4, opacity=0.7)
    else:
        front.stroke(smooth([(62, 20), (30, -2), (-6, -26), (-28, -38)]), c1, 2.2, opacity=0.55)
    if style.get("locks", True):
        lock_len = style.get("lock_len", 160)
        for s in (-1, 1):
            lock = [(s * 70, -20), (s * 92, -40), (s * 96, -lock_len * 0.6), (s * 90, -lock_len + 10),
                    (s * 80, -lock_len), (s * 76, -lock_len * 0.7), (s * 74, -70), (s * 64, -36)]
            lc = closed(lock)
            front.fill(lc, front.gradient(c0, c1, angle=90))
            front.stroke(lc)
    if kind == "braid":
        s = 1
        y = -60
        for i in range(7):
            x = s * (96 + i * 3)
            bp = closed([(x - 16, y + 14), (x + 16, y + 14), (x + 18, y - 10), (x, y - 22), (x - 18, y - 10)], 0.9)
            front.fill(bp, front.gradient(c0, c1, angle=90))
            front.stroke(bp, PLUM, 2.6)
            y -= 30
        front.ellipse(s * 117, y + 6, 9, 8, "#9AD0F5", outline=PLUM, width=2.2)
        front.stroke(smooth([(s * 100, y + 4), (s * 117, y - 22), (s * 128, y - 6)]), c0, 5)
    out[("hair_front", "hair_front")] = front
    return out


def eyes(style, c0, c1):
    ex, ey = G.EYE_CENTRE
    shape = style.get("shape", "almond")
    h = {"round": 21, "almond": 19, "cat": 17, "sleepy": 14, "doe": 23}.get(shape, 19)
    tilt = {"cat": 7, "doe": -2}.get(shape, 2)
    dark = shade(c0, 0.5)
    out = {}
    open_ = Part((-70, 46, 70, 116))
    for s in (-1, 1):
        cx = s * ex
        white = smooth([(cx - s * 21, ey - 1), (cx - s * 12, ey + h - 2), (cx + s * 8, ey + h),
                        (cx + s * 22, ey + 4 + tilt), (cx + s * 16, ey - 14), (cx - s * 2, ey - 19),
                        (cx - s * 16, ey - 12)], closed=True)
        # eyeshadow in the accent colour
        open_.fill(smooth([(cx - s * 24, ey + 2), (cx - s * 10, ey + h + 12), (cx + s * 14, ey + h + 10),
                           (cx + s * 28, ey + 8 + tilt), (cx + s * 10, ey + h + 2), (cx - s * 10, ey + h)],
                          closed=True), c1, 0.55)
        open_.fill(white, "#FFFFFF")
        ir = 15 if shape != "doe" else 16.5
        open_.ellipse(cx + s * 1, ey - 1, ir - 1, min(ir + 2, h - 1), open_.gradient(dark, c0, angle=90))
        open_.ellipse(cx + s * 1, ey - 3, 7.5, min(9.5, h - 6), "#2E1F2A")
        open_.ellipse(cx + s * 1, ey - 9, 8, 5, tint(c0, 0.5), 0.6)
        if shape == "sparkle":
            open_.fill(star(cx - s * 4, ey + 5, 7, 3), "#FFFFFF")
        else:
            open_.ellipse(cx - s * 4 + 1, ey + 6, 4.6, 5.4, "#FFFFFF")
        open_.ellipse(cx + s * 6, ey - 6, 2.2, 2.2, "#FFFFFF")
        open_.stroke(white, PLUM, 2)
        lid = smooth([(cx - s * 22, ey - 1), (cx - s * 12, ey + h - 2), (cx + s * 8, ey + h + 1),
                      (cx + s * 22, ey + 5 + tilt), (cx + s * (30 if shape == "cat" else 27), ey + 10 + tilt * 1.4)])
        open_.stroke(lid, PLUM, 5 if shape in ("cat", "doe") else 4.4)
        if shape == "sleepy":
            open_.fill(smooth([(cx - s * 22, ey), (cx - s * 10, ey + h), (cx + s * 10, ey + h + 1),
                               (cx + s * 22, ey + 4), (cx, ey + 6)], closed=True), c1, 0.85)
            open_.stroke(smooth([(cx - s * 20, ey + 1), (cx, ey + 6), (cx + s * 20, ey + 4)]), PLUM, 2.4)
        for k in range(3 if shape in ("doe", "round") else 2):
            bx = cx + s * (12 + 6 * k)
            open_.stroke(smooth([(bx, ey + h - 3 + k * -3), (bx + s * 6, ey + h + 5 - k * 2)]), PLUM, 2.2)
        open_.stroke(smooth([(cx - s * 10, ey - 15), (cx - s * 2, ey - 20), (cx + s * 8, ey - 17)]), PLUM, 1.8,
                     opacity=0.7)
    out[("eyes", "eyes")] = open_
    closed_ = Part((-70, 46, 70, 116))
    for s in (-1, 1):
        cx = s * ex
        closed_.fill(smooth([(cx - s * 22, ey + 2), (cx, ey + 12), (cx + s * 22, ey + 4), (cx, ey - 6)],
                            closed=True), c1, 0.5)
        closed_.stroke(smooth([(cx - s * 21, ey + 2), (cx, ey - 8), (cx + s * 21, ey + 3)]), PLUM, 4.4)
        for k in (0.35, 0.7):
            x = cx - s * 21 + s * 42 * k
            closed_.stroke(smooth([(x, ey - 6 + 4 * abs(k - 0.5)), (x + s * 2, ey - 12)]), PLUM, 2)
        closed_.stroke(smooth([(cx + s * 20, ey + 3), (cx + s * 28, ey + 7 + tilt)]), PLUM, 2.6)
    out[("eyes", "eyes_closed")] = closed_
    return out


def mouth(style, c0, c1):
    lip = mix("#E8798F", c0, 0.4)
    p = Part((-28, 10, 28, 48))
    k = style["kind"]
    if k == "smile":
        lips = smooth([(-15, 34), (0, 22), (15, 34), (0, 29)], closed=True)
        p.fill(lips, lip)
        p.stroke(smooth([(-17, 35), (-8, 28), (0, 26), (8, 28), (17, 35)]), PLUM, 3)
    elif k == "grin":
        m = smooth([(-16, 33), (0, 30), (16, 33), (10, 22), (0, 19), (-10, 22)], closed=True)
        p.fill(m, "#8E3B52")
        p.fill(smooth([(-12, 31), (0, 29), (12, 31), (8, 27), (-8, 27)], closed=True), "#FFFFFF")
        p.fill(smooth([(-6, 22), (0, 20), (6, 22), (0, 24)], closed=True), mix(lip, "#FF8FB1", 0.5))
        p.stroke(m, PLUM, 2.8)
    elif k == "pout":
        lips = smooth([(-11, 30), (-5, 36), (0, 34), (5, 36), (11, 30), (5, 22), (-5, 22)], closed=True)
        p.fill(lips, lip)
        p.stroke(lips, PLUM, 2.6)
        p.stroke(smooth([(-9, 29), (0, 28), (9, 29)]), shade(lip, 0.35), 1.8)
    elif k == "kiss":
        p.fill(heart(0, 29, 9), lip)
        p.stroke(heart(0, 29, 9), PLUM, 2.4)
    elif k == "o":
        p.ellipse(0, 28, 7, 8, "#8E3B52", outline=PLUM, width=2.8)
        p.ellipse(0, 24, 4, 3, lip)
    elif k == "smirk":
        p.fill(smooth([(-12, 31), (2, 27), (16, 36), (2, 30)], closed=True), lip)
        p.stroke(smooth([(-13, 31), (0, 28), (10, 31), (17, 37)]), PLUM, 3)
    elif k == "cat":
        p.stroke(smooth([(-16, 34), (-8, 26), (0, 31), (8, 26), (16, 34)], tension=0.7), PLUM, 3)
        p.fill(smooth([(-4, 29), (0, 22), (4, 29)], closed=True), lip)
    elif k == "tongue":
        m = smooth([(-15, 33), (0, 31), (15, 33), (0, 20)], closed=True)
        p.fill(m, "#8E3B52")
        p.fill(smooth([(-6, 25), (0, 17), (6, 25), (0, 29)], closed=True), "#FF8FB1")
        p.stroke(m, PLUM, 2.8)
    elif k == "gloss":
        lips = smooth([(-16, 31), (-6, 35), (0, 33), (6, 35), (16, 31), (6, 23), (0, 22), (-6, 23)], closed=True)
        p.fill(lips, p.gradient(tint(lip, 0.2), shade(lip, 0.2), angle=90))
        p.stroke(lips, PLUM, 2.6)
        p.stroke(smooth([(-14, 30), (0, 29), (14, 30)]), shade(lip, 0.4), 1.8)
        p.ellipse(-5, 27, 4, 1.8, "#FFFFFF", 0.8)
    else:  # a little open smile
        m = smooth([(-14, 32), (0, 31), (14, 32), (0, 20)], closed=True)
        p.fill(m, "#8E3B52")
        p.fill(smooth([(-8, 25), (0, 21), (8, 25), (0, 26)], closed=True), "#FF8FB1")
        p.stroke(m, PLUM, 2.8)
    return {("mouth", "mouth"): p}


def earrings(style, c0, c1, apart=None):
    """Both earrings at the ear lobes; `apart` puts their centres that far from the middle instead
    (the tile shows the pair side by side)."""
    out = {}
    ex, ey = G.EAR
    k = style["kind"]
    for s, name in ((-1, "earring_L"), (1, "earring_R")):
        x, y = s * (ex + 4 if apart is None else apart), ey - 20
        p = Part((x - 26, y - 66, x + 26, y + 16))
        if k != "stud":
            p.ellipse(x, y, 3.2, 3.2, c1, outline=PLUM, width=1.6)
        if k == "hoop":
            p.stroke(smooth([(x, y), (x - 15, y - 18), (x, y - 36), (x + 15, y - 18), (x, y)]), PLUM, 7)
            p.stroke(smooth([(x, y), (x - 15, y - 18), (x, y - 36), (x + 15, y - 18), (x, y)]), c0, 4)
        elif k == "stud":
            # A jewel big enough to read beside the face, with a light rim and a glint.
            p.ellipse(x, y - 2, 11, 11, "#FFFFFF", outline=PLUM, width=2.6)
            p.ellipse(x, y - 2, 8, 8, p.gradient(tint(c0, 0.35), c0, angle=90))
            p.ellipse(x - 3, y + 1, 2.6, 2.6, "#FFFFFF")
        else:
            p.stroke([("M", (x, y)), ("L", (x, y - 14))], PLUM, 2)
            cy = y - 28
            if k == "drop":
                dc = smooth([(x, y - 12), (x - 9, cy - 6), (x, cy - 16), (x + 9, cy - 6)], closed=True)
                p.fill(dc, p.gradient(tint(c0, 0.3), c0, angle=90))
                p.stroke(dc, PLUM, 2)
            elif k == "star":
                p.fill(star(x, cy, 13, 5.5), c0)
                p.stroke(star(x, cy, 13, 5.5), PLUM, 2)
            elif k == "heart":
                p.fill(heart(x, cy, 10), c0)
                p.stroke(heart(x, cy, 10), PLUM, 2)
            elif k == "pearls":
                for i in range(3):
                    p.ellipse(x, y - 12 - i * 12, 5.5, 5.5, c0, outline=PLUM, width=1.6)
                    p.ellipse(x - 2, y - 10 - i * 12, 1.6, 1.6, "#FFFFFF")
            elif k == "tassel":
                t = closed([(x - 4, y - 14), (x + 4, y - 14), (x + 9, y - 50), (x - 9, y - 50)], 0.3)
                p.fill(t, c0)
                p.stroke(t, PLUM, 2)
                for dx in (-4, 0, 4):
                    p.stroke([("M", (x + dx, y - 20)), ("L", (x + dx * 1.6, y - 48))], shade(c0, 0.3), 1.4)
            elif k == "moon":
                mc = smooth([(x - 4, cy + 13), (x - 13, cy), (x - 3, cy - 13), (x + 2, cy - 10), (x - 4, cy),
                             (x + 2, cy + 10)], closed=True)
                p.fill(mc, c0)
                p.stroke(mc, PLUM, 2)
            else:  # cherries
                for dx in (-7, 7):
                    p.stroke(smooth([(x, y - 14), (x + dx, cy + 2)]), "#6FAF6F", 2)
                    p.ellipse(x + dx, cy - 3, 6.5, 6.5, c0, outline=PLUM, width=1.8)
        out[(name, name)] = p
    return out
