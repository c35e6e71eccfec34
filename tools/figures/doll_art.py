"""Base art of the doll: bodies per skin tone, the plain face and hair, basics, dirt overlays.

Every function returns {(slot, attachment name): Part or None}; None is an attachment that draws
nothing (it still replaces what an earlier skin put under that name).
"""

import math

import doll_geometry as G
from shapes import (Part, smooth, mix, tint, shade, PLUM, OUTLINE, limb_outline, widen, box_of,
                    draw_limb, mirror, skin_fill)

# Skin tones: the designer dolls' tones from the item manifest, and the light tone of the plain
# body. Shadow tones are the base darkened towards plum.
TONES = {
    "light": "#FFE0CC",
    "porcelain": "#FBE3D3",
    "honey": "#E8B98F",
    "tan": "#C98E63",
    "deep": "#7B4B32",
}


def tone(name):
    base = TONES[name]
    return {"base": base, "shadow": shade(base, 0.28), "blush": mix(base, "#FF8FB1", 0.45),
            "line": PLUM}


# --- body -------------------------------------------------------------------------------------

def _limb(profile, t, margin=4):
    pts = limb_outline(profile)
    p = Part(box_of(pts, margin))
    draw_limb(p, profile, skin_fill(p, t))
    return p


def _upperarm(t):
    """The upper arm with a round shoulder cap: it sits in front of the torso's shoulder."""
    prof = G.UPPERARM
    left = [(xl, y) for y, xl, _ in prof]
    right = [(xr, y) for y, _, xr in reversed(prof)]
    y, xl, xr = prof[-1]
    pts = [(0, G.UPPERARM_CAP)] + left + [((xl + xr) / 2, y - (xr - xl) / 2 * 0.7)] + right
    p = Part(box_of(pts, 4))
    cmds = smooth(pts, closed=True)
    p.fill(cmds, skin_fill(p, t))
    p.stroke(cmds, PLUM)
    return p


def _knee(p, t):
    p.stroke(smooth([(-6, 2), (0, -2), (6, 2)]), t["shadow"], 2.2, opacity=0.6)


def _hand(t, side):
    sgn = 1 if side == "L" else -1  # the thumb points towards the body's centre line
    prof = [(6, -8.5, 8.5), (-10, -11, 11), (-32, -11.5, 11.5), (-46, -9, 9), (-50, -7, 7)]
    pts = limb_outline(prof, cap=0.9)
    p = Part(box_of(pts + [(sgn * 16, -20)], 5))
    draw_limb(p, prof, skin_fill(p, t))
    thumb = smooth([(sgn * 8, -12), (sgn * 14.5, -18), (sgn * 13, -30), (sgn * 7, -31)])
    p.fill(thumb + [("Z",)], mix(t["base"], t["shadow"], 0.2))
    p.stroke(thumb, PLUM, 2.4)
    p.stroke(smooth([(-sgn * 4, -36), (-sgn * 2, -46)]), t["shadow"], 1.8, opacity=0.7)
    return p


def _foot(t):
    pts = limb_outline(G.FOOT, cap=1.0)
    p = Part(box_of(pts, 4))
    draw_limb(p, G.FOOT, skin_fill(p, t))
    p.stroke(smooth([(-3, -30), (-3, -38)]), t["shadow"], 1.6, opacity=0.6)
    p.stroke(smooth([(3, -30), (3, -38)]), t["shadow"], 1.6, opacity=0.6)
    return p


def _torso(t):
    left = [(-x, y) for y, x in G.TORSO_SIDE] + [(-x, y) for x, y in G.SHOULDER_TOP]
    pts = left + mirror(left)
    p = Part(box_of(pts, 4))
    fill = smooth(pts) + [("Z",)]
    p.fill(fill, skin_fill(p, t))
    lside = smooth(left)
    p.stroke(lside, PLUM)
    p.stroke(smooth(mirror(left)), PLUM)
    # collarbones and a soft waist shade
    for s in (-1, 1):
        p.stroke(smooth([(s * 12, 184), (s * 24, 181), (s * 36, 184)]), t["shadow"], 2, opacity=0.5)
        p.fill(smooth([(s * 36, 62), (s * 41, 100), (s * 44, 140), (s * 30, 110)]) + [("Z",)], t["shadow"], 0.18)
    return p


def _hip(t):
    left = [(-x, y) for y, x in G.HIP_SIDE] + [(x, y) for x, y in G.HIP_BOTTOM]
    pts = left + mirror(left)[1:]
    p = Part(box_of(pts, 4))
    p.fill(smooth(pts) + [("Z",)], skin_fill(p, t))
    p.stroke(smooth(pts), PLUM)
    return p


def _neck(t):
    prof = G.NECK
    left = [(xl, y) for y, xl, _ in prof]
    right = [(xr, y) for y, _, xr in reversed(prof)]
    pts = left + right
    p = Part(box_of(pts, 4))
    p.fill(smooth(pts) + [("Z",)], skin_fill(p, t))
    p.stroke(smooth(left[:-1]), PLUM)
    p.stroke(smooth(right[1:]), PLUM)
    # shade under the jaw
    p.fill(smooth([(-14, 52), (0, 34), (14, 52)]) + [("Z",)], t["shadow"], 0.45)
    return p


def _head(t):
    left = [(-x, y) for y, x in G.FACE_SIDE]
    pts = left + mirror(left)[1:]
    ex, ey = G.EAR
    allpts = pts + [(-ex - 14, ey), (ex + 14, ey)]
    p = Part(box_of(allpts, 5))
    for s in (-1, 1):  # ears behind the face outline
        ear = [(s * (ex - 6), ey + 20), (s * (ex + 9), ey + 16), (s * (ex + 12), ey - 2), (s * (ex + 4), ey - 20),
               (s * (ex - 8), ey - 18)]
        cmds = smooth(ear, closed=True)
        p.fill(cmds, mix(t["base"], t["shadow"], 0.25))
        p.stroke(cmds, PLUM)
        p.stroke(smooth([(s * (ex + 2), ey + 8), (s * (ex + 6), ey - 4), (s * ex, ey - 10)]), t["shadow"], 2)
    face = smooth(pts, closed=True)
    p.fill(face, p.gradient(tint(t["base"], 0.18), mix(t["base"], t["shadow"], 0.3), radial=True))
    p.stroke(face, PLUM)
    for s in (-1, 1):
        p.ellipse(s * 48, 48, 15, 9, t["blush"], 0.55)
    p.stroke(smooth([(-3, 54), (0, 51), (4, 54)]), t["shadow"], 2.4)  # nose
    return p


def body(tone_name):
    t = tone(tone_name)
    out = {}
    for s in G.SIDES:
        thigh = _limb(G.THIGH[s], t)
        shin = _limb(G.SHIN, t)
        _knee(shin, t)
        out[("body_thigh_%s" % s, "body_thigh_%s" % s)] = thigh
        out[("body_shin_%s" % s, "body_shin_%s" % s)] = shin
        out[("body_foot_%s" % s, "body_foot_%s" % s)] = _foot(t)
        out[("body_upperarm_%s" % s, "body_upperarm_%s" % s)] = _upperarm(t)
        out[("body_forearm_%s" % s, "body_forearm_%s" % s)] = _limb(G.FOREARM, t)
        out[("body_hand_%s" % s, "body_hand_%s" % s)] = _hand(t, s)
    out[("body_torso", "body_torso")] = _torso(t)
    out[("body_hip", "body_hip")] = _hip(t)
    out[("body_neck", "body_neck")] = _neck(t)
    out[("body_head", "body_head")] = _head(t)
    return out


def shadow():
    p = Part((-150, -24, 150, 24))
    p.ellipse(8, -2, 130, 17, PLUM, 0.16)
    p.ellipse(8, -2, 90, 11, PLUM, 0.12)
    return {("shadow", "shadow"): p}


def brows():
    out = {}
    for name, lift in (("brows", 0), ("brows_sad", 1)):
        p = Part((-66, 100, 66, 136))
        for s in (-1, 1):
            inner, outer = (s * 18, 118 + 7 * lift), (s * 52, 117 - 5 * lift)
            mid = (s * 35, 124 + 1 * lift)
            p.stroke(smooth([inner, mid, outer]), "#6B4A4A", 4.2)
        out[("brows", name)] = p
    return out


# --- face items ---------------------------------------------------------------------------------

def eyes00(iris="#8A5A3C", iris_dark="#4A2E22"):
    ex, ey = G.EYE_CENTRE
    open_ = Part((-66, 50, 66, 112))
    for s in (-1, 1):
        cx = s * ex
        # almond white, taller than wide: the doll's large eyes
        white = smooth([(cx - s * 21, ey - 1), (cx - s * 12, ey + 17), (cx + s * 8, ey + 19), (cx + s * 22, ey + 6),
                        (cx + s * 16, ey - 14), (cx - s * 2, ey - 19), (cx - s * 16, ey - 12)], closed=True)
        open_.fill(white, "#FFFFFF")
        open_.ellipse(cx + s * 1, ey - 1, 14, 17, open_.gradient(iris_dark, iris, angle=90))
        open_.ellipse(cx + s * 1, ey - 3, 7.5, 9.5, "#2E1F2A")
        open_.ellipse(cx + s * 1, ey - 9, 8, 5, tint(iris, 0.45), 0.55)
        open_.ellipse(cx - s * 4 + 1, ey + 6, 4.6, 5.4, "#FFFFFF")
        open_.ellipse(cx + s * 6, ey - 6, 2.2, 2.2, "#FFFFFF")
        open_.stroke(white, PLUM, 2)
        # upper lash line with a flick at the outer corner
        lid = smooth([(cx - s * 22, ey - 1), (cx - s * 12, ey + 17), (cx + s * 8, ey + 20), (cx + s * 22, ey + 7),
                      (cx + s * 28, ey + 12)])
        open_.stroke(lid, PLUM, 4.6)
        open_.stroke(smooth([(cx + s * 20, ey + 4), (cx + s * 28, ey + 3)]), PLUM, 2.6)
        open_.stroke(smooth([(cx - s * 10, ey - 15), (cx - s * 2, ey - 20), (cx + s * 8, ey - 17)]), PLUM, 1.8,
                     opacity=0.7)
    closed = Part((-66, 50, 66, 112))
    for s in (-1, 1):
        cx = s * ex
        closed.stroke(smooth([(cx - s * 21, ey + 2), (cx, ey - 8), (cx + s * 21, ey + 3)]), PLUM, 4.4)
        for k in (0.35, 0.7):
            x = cx - s * 21 + s * 42 * k
            closed.stroke(smooth([(x, ey - 6 + 4 * abs(k - 0.5)), (x + s * 2, ey - 12)]), PLUM, 2)
        closed.stroke(smooth([(cx + s * 20, ey + 3), (cx + s * 27, ey + 7)]), PLUM, 2.6)
    return {("eyes", "eyes"): open_, ("eyes", "eyes_closed"): closed}


def mouth00():
    p = Part((-24, 14, 24, 44))
    lips = smooth([(-13, 33), (0, 24), (13, 33), (0, 29)], closed=True)
    p.fill(lips, "#E8798F")
    p.fill(smooth([(-6, 28), (0, 25.5), (6, 28), (0, 27)], closed=True), "#FFB3C1", 0.8)
    p.stroke(smooth([(-15, 34), (-7, 28), (0, 26), (7, 28), (15, 34)]), PLUM, 3)
    return {("mouth", "mouth"): p}


# --- hair ---------------------------------------------------------------------------------------

HAIR00 = ("#A0653F", "#6E3E26")


def hair00(colors=HAIR00):
    c0, c1 = colors
    back = Part((-112, -300, 112, 70))   # hair_back bone: at head y 150
    pts = [(0, 62), (60, 52), (98, 10), (108, -60), (104, -140), (112, -200), (98, -260), (70, -290),
           (40, -270), (20, -290), (-20, -290), (-40, -270), (-70, -290), (-98, -260), (-112, -200),
           (-104, -140), (-108, -60), (-98, 10), (-60, 52)]
    cmds = smooth(pts, closed=True)
    back.fill(cmds, back.gradient(c0, c1, angle=90))
    back.stroke(cmds, PLUM)
    for s in (-1, 1):
        back.stroke(smooth([(s * 78, -80), (s * 86, -170), (s * 72, -250)]), c1, 2.6, opacity=0.6)
    front = Part((-98, -170, 98, 52))  # hair_front bone: at head y 170
    crown = [(-80, -62), (-88, -10), (-70, 28), (-20, 44), (30, 42), (72, 24), (90, -14), (84, -66)]
    # side-swept fringe: a long sweep from the right over the forehead, short on the left
    fringe = [(84, -66), (72, -50), (44, -40), (14, -42), (-14, -38), (-32, -28), (-48, -40), (-64, -38),
              (-80, -62)]
    pts = crown + fringe[1:]
    cmds = smooth(pts, closed=True)
    front.fill(cmds, front.gradient(tint(c0, 0.1), c0, angle=90))
    front.stroke(cmds, PLUM)
    front.stroke(smooth([(62, 20), (30, 0), (0, -20), (-22, -28)]), c1, 2.2, opacity=0.55)
    front.stroke(smooth([(-30, 30), (-52, 6), (-66, -36)]), c1, 2.2, opacity=0.5)
    front.fill(smooth([(-40, 26), (-4, 34), (36, 28), (-2, 22)], closed=True), "#FFFFFF", 0.28)
    return {("hair_back", "hair_back"): back, ("hair_front", "hair_front"): front}


# --- basics: the plain top and bottom --------------------------------------------------------------

def top00():
    p = Part((-52, 18, 52, 204))
    side = [(-x - 1.5, y) for y, x in G.TORSO_SIDE if y <= 160]
    left = [(-45.5, 24)] + side[1:] + [(-47, 168), (-40, 190), (-31, 196), (-27, 166)]
    neck = [(-14, 150), (0, 146), (14, 150)]
    pts = left + neck + mirror(left)
    cmds = smooth(pts) + [("Z",)]
    p.fill(cmds, p.gradient("#FFE4EC", "#FFC2D4", angle=90))
    p.stroke(smooth(pts + [pts[0]]), PLUM)
    p.stroke(smooth([(-43, 34), (0, 30), (43, 34)]), "#FF8FB1", 2.4)
    # a small bow at the neckline
    for s in (-1, 1):
        bow = smooth([(0, 150), (s * 9, 157), (s * 11, 147), (0, 150)], closed=True)
        p.fill(bow, "#FF8FB1")
        p.stroke(bow, PLUM, 2)
    return {("top_torso", "top_torso"): p}


def bottom00():
    p = Part((-66, -72, 66, 66))
    left = [(-45, 60), (-52, 30), (-59, 0), (-60, -30), (-60, -58), (-30, -62), (-4, -52)]
    pts = left + [(0, -46)] + mirror(left)
    cmds = smooth(pts, tension=0.7) + [("Z",)]
    p.fill(cmds, p.gradient("#D9CBF0", "#B4A0D8", angle=90))
    p.stroke(smooth(pts, tension=0.7) + [("Z",)], PLUM)
    p.stroke(smooth([(-44, 50), (0, 47), (44, 50)]), "#9C87C6", 2.2)
    return {("bottom_hip", "bottom_hip"): p}


# --- the dirty dress -------------------------------------------------------------------------------

def _stains(p, spots):
    for x, y, r in spots:
        blob = smooth([(x - r, y), (x - r * 0.3, y + r * 0.9), (x + r * 0.8, y + r * 0.6), (x + r, y - r * 0.3),
                       (x + r * 0.2, y - r * 0.9), (x - r * 0.7, y - r * 0.6)], closed=True)
        p.fill(blob, "#8C6A4F", 0.32)
        p.ellipse(x + r * 0.3, y - r * 0.2, r * 0.35, r * 0.28, "#6E4F3A", 0.22)


def dressdirty():
    base0, base1 = "#F3E6C4", "#D9C49A"
    bod = Part((-54, 20, 54, 202))
    side = [(-x - 2, y) for y, x in G.TORSO_SIDE if y <= 160]
    left = [(-46, 26)] + side[1:] + [(-48, 170), (-44, 192), (-32, 197), (-22, 170)]
    pts = left + [(0, 154)] + mirror(left)
    bod.fill(smooth(pts) + [("Z",)], bod.gradient(base0, base1, angle=90))
    bod.stroke(smooth(pts + [pts[0]]), PLUM)
    bod.stroke(smooth([(-40, 64), (0, 60), (40, 64)]), "#B89E74", 3)
    _stains(bod, [(-22, 120, 9), (26, 92, 6), (8, 150, 4)])
    skirt = Part((-104, -208, 104, 70))
    sp = [(-42, 62), (-52, 20), (-70, -60), (-92, -150), (-96, -186), (-70, -178), (-54, -192), (-30, -180),
          (-8, -194), (14, -182), (36, -196), (58, -180), (80, -190), (96, -180), (90, -140), (68, -60),
          (52, 20), (42, 62)]
    cmds = smooth(sp, tension=0.8, closed=True)
    skirt.fill(cmds, skirt.gradient(base0, base1, angle=90))
    skirt.stroke(cmds, PLUM)
    for x in (-40, 0, 40):
        skirt.stroke(smooth([(x * 0.4, 50), (x * 0.8, -60), (x * 1.2, -170)]), "#B89E74", 2, opacity=0.6)
    _stains(skirt, [(-50, -120, 14), (30, -40, 11), (60, -150, 9), (-18, 10, 7), (-70, -170, 6)])
    # a patch sewn on
    patch = smooth([(8, -116), (34, -112), (32, -90), (10, -94)], closed=True, tension=0.4)
    skirt.fill(patch, "#C3B1E1", 0.9)
    skirt.stroke(patch, PLUM, 2)
    return {("dress_torso", "dress_torso"): bod, ("dress_skirt", "dress_skirt"): skirt}


# --- dirt on the face ------------------------------------------------------------------------------

def _blob(x, y, rx, ry, rot):
    """An uneven smudge outline, so dirt does not read as a painted ellipse."""
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    wobble = (1.0, 0.82, 1.08, 0.9, 1.0, 0.78, 1.1, 0.88)
    pts = []
    for i, w in enumerate(wobble):
        a = math.radians(45 * i)
        px, py = math.cos(a) * rx * w, math.sin(a) * ry * w
        pts.append((x + px * c - py * s, y + px * s + py * c))
    return smooth(pts, closed=True)


def _soot(p, x, y, rx, ry, rot, base, core, edge="#4A3B52"):
    """Light ash with a plum edge and a darker smear: reads on the deepest skin tone as on the lightest."""
    rx, ry = rx * 1.25, ry * 1.25
    p.fill(_blob(x, y, rx * 1.3, ry * 1.35, rot + 10), base, 0.35)
    outline = _blob(x, y, rx, ry, rot)
    p.fill(outline, base, 0.75)
    p.stroke(outline, edge, 1.8, opacity=0.5)
    p.fill(_blob(x + rx * 0.1, y, rx * 0.62, ry * 0.42, rot), core, 0.45)
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    for k in (-0.3, 0.25):  # wipe marks along the smudge
        a = (x - rx * 0.6 * c - ry * k * s, y - rx * 0.6 * s + ry * k * c)
        b = (x + rx * 0.55 * c - ry * k * s, y + rx * 0.55 * s + ry * k * c)
        p.stroke(smooth([a, b]), core, 2.4, opacity=0.45)


def dirty_overlays():
    box = (-84, 0, 84, 196)
    white = Part(box)
    for x, y, r in [(-50, 44, 15), (-38, 36, 10), (46, 50, 13), (58, 40, 9), (0, 134, 13), (-16, 138, 9),
                    (18, 140, 9), (4, 52, 6)]:
        white.ellipse(x, y, r, r * 0.85, "#FFFFFF", 0.92)
        white.ellipse(x, y, r, r * 0.85, "#FFFFFF", 1.0, outline="#C9BFD3", width=1.6)
        white.ellipse(x - r * 0.3, y + r * 0.3, r * 0.3, r * 0.25, "#E8F4FF", 1.0)
    black = Part(box)
    for x, y, rx, ry, rot in [(-48, 46, 20, 11, 15), (50, 36, 14, 8, -20), (14, 132, 20, 8, 5), (-6, 62, 7, 5, 0),
                              (36, 20, 9, 6, 30)]:
        _soot(black, x, y, rx, ry, rot, "#A8A1AA", "#5C5260")
    ugly = Part(box)
    for x, y, rx, ry, rot in [(-50, 44, 22, 13, 10), (48, 56, 15, 10, -25), (-22, 134, 22, 9, -8), (30, 128, 12, 7, 20),
                              (8, 14, 12, 7, 0)]:
        _soot(ugly, x, y, rx, ry, rot, "#B8A26C", "#6B5A34")
    for s in (-1, 1):  # tired shadows under the eyes
        ugly.ellipse(s * 34, 58, 17, 5.5, "#5E4A66", 0.42)
    for x, y in [(40, 44), (-28, 30), (54, 68), (-10, 150)]:
        ugly.ellipse(x, y, 4.2, 4.2, "#E0605A", 0.9, outline="#A8443F", width=1.2)
    return {"dirty/dirty_white": {("dirty_face", "dirty_face"): white},
            "dirty/dirty_black": {("dirty_face", "dirty_face"): black},
            "dirty/dirty_uglyface": {("dirty_face", "dirty_face"): ugly},
            "dirty/dirty_none": {("dirty_face", "dirty_face"): None}}
