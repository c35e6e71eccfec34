"""The prince: one skeleton, four looks (hair and outfit) and four one-shot animations.

Same conventions as the doll (doll_geometry.py): y up, origin on the ground, bone spaces upright.
"default" holds the face and the bare hands; each look skin adds hair and clothes.
"""

from anim import Anim, EASE, EASE_OUT
from shapes import (Part, smooth, mix, tint, shade, PLUM, limb_outline, box_of, draw_limb, mirror, skin_fill)

SIDES = ("L", "R")
BONES = [
    ("root", None, 0, 0, 0),
    ("hip", "root", 0, 440, 0),
    ("torso", "hip", 0, 20, 0),
    ("chest", "torso", 0, 118, 0),
    ("neck", "chest", 0, 92, 0),
    ("head", "neck", 0, 40, 0),
    ("hair", "head", 0, 150, 0),
    ("upperarm_L", "chest", -64, 64, -4),
    ("forearm_L", "upperarm_L", 0, -140, 3),
    ("hand_L", "forearm_L", 0, -125, 0),
    ("upperarm_R", "chest", 64, 64, 4),
    ("forearm_R", "upperarm_R", 0, -140, -3),
    ("hand_R", "forearm_R", 0, -125, 0),
    ("thigh_L", "hip", -26, -10, 1),
    ("shin_L", "thigh_L", 0, -200, 0),
    ("foot_L", "shin_L", 0, -190, -1),
    ("thigh_R", "hip", 26, -10, -1),
    ("shin_R", "thigh_R", 0, -200, 0),
    ("foot_R", "shin_R", 0, -190, 1),
]

SLOTS = ([("shadow", "root"), ("cape", "chest"), ("hair_back", "hair")]
         + [("%s_%s" % (p, s), "%s_%s" % (b, s)) for s in SIDES
            for p, b in (("leg_thigh", "thigh"), ("leg_shin", "shin"), ("boot", "shin"))]
         + [("body_neck", "neck"), ("jacket", "torso"), ("sash", "torso")]
         + [("%s_%s" % (p, s), "%s_%s" % (b, s)) for s in SIDES
            for p, b in (("sleeve_upper", "upperarm"), ("body_hand", "hand"), ("sleeve_fore", "forearm"))]
         + [("body_head", "head"), ("eyes", "head"), ("brows", "head"), ("mouth", "head"), ("hair_front", "hair"),
            ("crown", "hair")])

TONE = {"base": "#F2C7A5", "shadow": shade("#F2C7A5", 0.28), "blush": mix("#F2C7A5", "#FF8FB1", 0.4)}

THIGH = [(22, -27, 27), (0, -27, 27), (-100, -21, 21), (-200, -18, 18), (-210, -18, 18)]
SHIN = [(10, -18, 18), (-60, -18, 18), (-190, -13, 13), (-198, -13, 13)]
UPPER = [(20, -19, 19), (-70, -17, 17), (-140, -15, 15), (-146, -15, 15)]
FORE = [(8, -15, 15), (-80, -13, 13), (-118, -14, 14), (-124, -14, 14)]
FACE = [(4, 8), (14, 28), (40, 56), (80, 72), (120, 74), (160, 64), (182, 42), (190, 14), (191, 0)]

LOOKS = {
    "skin/skin01": {"jacket": ("#B9DDF8", "#7DB4E3"), "trim": "#FFE79A", "legs": ("#FFF8F0", "#E4D8CC"),
                    "boots": ("#8A5A3C", "#5E3A26"), "hair": ("#F6D77E", "#D9A94A"), "style": "side",
                    "sash": "#FF8FB1", "cape": None, "crown": True},
    "skin/skin02": {"jacket": ("#D8CBEE", "#A993D3"), "trim": "#FFF8F0", "legs": ("#FFF1DE", "#E2CFB4"),
                    "boots": ("#4A3B52", "#2E2433"), "hair": ("#4B3A3E", "#2A1F24"), "style": "quiff",
                    "sash": None, "cape": ("#8E6BB8", "#6A4C92"), "crown": False},
    "skin/skin03": {"jacket": ("#C5F0DE", "#8ACFB2"), "trim": "#FFE79A", "legs": ("#F2E4CF", "#D6C0A0"),
                    "boots": ("#A0653F", "#6E3E26"), "hair": ("#B06A3A", "#7A4222"), "style": "curly",
                    "sash": "#FFE79A", "cape": None, "crown": True},
    "skin/skin04": {"jacket": ("#F6A9C0", "#D9718F"), "trim": "#FFF8F0", "legs": ("#5A4A66", "#3C3047"),
                    "boots": ("#3C3047", "#241C2B"), "hair": ("#ECEAF4", "#BDB7D0"), "style": "long",
                    "sash": None, "cape": ("#FFF8F0", "#E2D6EA"), "crown": False},
}


def _limb(profile, c0, c1, detail=None):
    p = Part(box_of(limb_outline(profile), 4))
    draw_limb(p, profile, p.gradient(c0, c1, angle=0))
    if detail:
        detail(p)
    return p


def _face():
    left = [(-x, y) for y, x in FACE]
    pts = left + mirror(left)[1:]
    p = Part((-92, -4, 92, 196))
    for s in (-1, 1):
        ear = smooth([(s * 66, 112), (s * 84, 104), (s * 84, 80), (s * 70, 66)], closed=True)
        p.fill(ear, mix(TONE["base"], TONE["shadow"], 0.25))
        p.stroke(ear, PLUM)
    face = smooth(pts, closed=True)
    p.fill(face, p.gradient(tint(TONE["base"], 0.18), mix(TONE["base"], TONE["shadow"], 0.3), radial=True))
    p.stroke(face, PLUM)
    for s in (-1, 1):
        p.ellipse(s * 44, 50, 12, 7, TONE["blush"], 0.45)
    p.stroke(smooth([(-2, 62), (3, 52), (-3, 49)]), TONE["shadow"], 2.4)
    return p


def _eyes(closed=False):
    p = Part((-60, 60, 60, 108))
    for s in (-1, 1):
        cx, cy = s * 31, 82
        if closed:
            p.stroke(smooth([(cx - 15, cy + 1), (cx, cy - 7), (cx + 15, cy + 1)]), PLUM, 4)
            continue
        white = smooth([(cx - 16, cy), (cx - 6, cy + 13), (cx + 10, cy + 12), (cx + 17, cy + 1), (cx + 6, cy - 12),
                        (cx - 8, cy - 11)], closed=True)
        p.fill(white, "#FFFFFF")
        p.ellipse(cx, cy - 1, 10.5, 12.5, p.gradient("#2E3A6B", "#5F8FD0", angle=90))
        p.ellipse(cx, cy - 2, 5.5, 6.5, "#231A2A")
        p.ellipse(cx - 3.5, cy + 4, 3.4, 3.8, "#FFFFFF")
        p.stroke(white, PLUM, 2)
        p.stroke(smooth([(cx - 17, cy), (cx - 6, cy + 14), (cx + 10, cy + 13), (cx + 19, cy + 3)]), PLUM, 4.2)
    return p


def _brows(kind):
    p = Part((-58, 104, 58, 136))
    for s in (-1, 1):
        lift_in = {"brows": 0, "brows_think": 6 if s > 0 else -2, "brows_frown": -6}[kind]
        p.stroke(smooth([(s * 16, 118 + lift_in), (s * 32, 124 + (3 if kind == "brows_think" and s > 0 else 0)),
                         (s * 48, 120)]), "#5A4048", 4.6)
    return p


def _mouth(kind):
    p = Part((-24, 18, 24, 46))
    if kind == "mouth":
        p.stroke(smooth([(-11, 33), (0, 29), (11, 33)]), PLUM, 3)
    elif kind == "mouth_smile":
        cmds = smooth([(-14, 35), (0, 24), (14, 35)]) + [("Z",)]
        p.fill(cmds, "#C95A74")
        p.fill(smooth([(-8, 30.5), (0, 26), (8, 30.5)]) + [("Z",)], "#FF9BB0")
        p.stroke(smooth([(-14, 35), (0, 24), (14, 35), (-14, 35)]), PLUM, 3)
    else:
        p.stroke(smooth([(-12, 28), (0, 33), (12, 28)]), PLUM, 3)
    return p


def _hand():
    prof = [(6, -10, 10), (-20, -12.5, 12.5), (-42, -11, 11), (-50, -8, 8)]
    p = Part(box_of(limb_outline(prof, 0.9), 5))
    draw_limb(p, prof, p.gradient("#FFFFFF", "#E2DCEB", angle=0))
    return p


def _neck():
    pts = [(-16, 52), (-16, 10), (-20, -12), (20, -12), (16, 10), (16, 52)]
    p = Part(box_of(pts, 4))
    p.fill(smooth(pts) + [("Z",)], skin_fill(p, TONE))
    p.stroke(smooth(pts[:3]), PLUM)
    p.stroke(smooth(pts[3:]), PLUM)
    p.fill(smooth([(-16, 52), (0, 36), (16, 52)]) + [("Z",)], TONE["shadow"], 0.45)
    return p


def default_skin():
    out = {("body_head", "body_head"): _face(), ("body_neck", "body_neck"): _neck(),
           ("eyes", "eyes"): _eyes(), ("eyes", "eyes_closed"): _eyes(True)}
    for k in ("brows", "brows_think", "brows_frown"):
        out[("brows", k)] = _brows(k)
    for k in ("mouth", "mouth_smile", "mouth_frown"):
        out[("mouth", k)] = _mouth(k)
    for s in SIDES:
        out[("body_hand_%s" % s, "body_hand_%s" % s)] = _hand()
    sh = Part((-140, -22, 140, 22))
    sh.ellipse(0, -2, 120, 16, PLUM, 0.16)
    out[("shadow", "shadow")] = sh
    return out


def _jacket(look):
    c0, c1 = look["jacket"]
    p = Part((-80, -96, 80, 214))
    left = [(-16, 210), (-44, 204), (-66, 190), (-70, 170), (-58, 120), (-48, 60), (-46, 20), (-54, -30),
            (-62, -80), (-30, -88), (-8, -84)]
    pts = left + [(0, -80)] + mirror(left)
    cmds = smooth(pts, tension=0.8)
    p.fill(cmds + [("Z",)], p.gradient(c0, c1, angle=0))
    p.stroke(cmds, PLUM)
    p.stroke(smooth([(0, 196), (0, -80)]), shade(c1, 0.15), 2.4)
    for y in (170, 140, 110, 80):
        p.ellipse(8, y, 4, 4, look["trim"], outline=PLUM, width=1.6)
    # collar
    for s in (-1, 1):
        col = smooth([(s * 16, 212), (s * 30, 196), (s * 4, 176), (s * 2, 206)], closed=True)
        p.fill(col, look["trim"])
        p.stroke(col, PLUM, 2.4)
    p.stroke(smooth([(-46, 18), (0, 14), (46, 18)]), look["trim"], 5)
    p.stroke(smooth([(-60, -76), (-30, -84), (0, -78), (30, -84), (60, -76)]), look["trim"], 3)
    return p


def _sash(look):
    p = Part((-60, 0, 60, 200))
    if look["sash"]:
        band = smooth([(-50, 180), (-38, 192), (46, 34), (34, 22)], closed=True, tension=0.3)
        p.fill(band, look["sash"])
        p.stroke(band, PLUM, 2.4)
    return p if look["sash"] else None


def _cape(look):
    if not look["cape"]:
        return None
    c0, c1 = look["cape"]
    p = Part((-110, -330, 110, 26))
    pts = [(-56, 20), (56, 20), (86, -60), (104, -300), (60, -318), (0, -310), (-60, -318), (-104, -300), (-86, -60)]
    cmds = smooth(pts, closed=True, tension=0.8)
    p.fill(cmds, p.gradient(c1, c0, angle=90))
    p.stroke(cmds, PLUM)
    return p


def _hair(look):
    c0, c1 = look["hair"]
    style = look["style"]
    back = Part((-104, -200, 104, 72))  # hair bone space: at head y 150
    if style == "long":
        pts = [(0, 62), (70, 48), (94, 0), (96, -80), (84, -170), (40, -190), (-40, -190), (-84, -170), (-96, -80),
               (-94, 0), (-70, 48)]
    else:
        pts = [(0, 60), (70, 46), (90, 0), (86, -40), (70, -60), (-70, -60), (-86, -40), (-90, 0), (-70, 46)]
    if style == "curly":
        pts = [(0, 66), (40, 62), (72, 48), (92, 20), (96, -14), (86, -46), (62, -66), (-62, -66), (-86, -46),
               (-96, -14), (-92, 20), (-72, 48), (-40, 62)]
    cmds = smooth(pts, closed=True)
    back.fill(cmds, back.gradient(c0, c1, angle=90))
    back.stroke(cmds, PLUM)
    front = Part((-112, -312, 112, 76) if style == "long" else (-100, -80, 100, 76))
    if style == "long":  # locks that frame the face and fall over the shoulders in front
        for sg in (-1, 1):
            lock = [(sg * 60, 34), (sg * 90, 12), (sg * 100, -60), (sg * 100, -140), (sg * 96, -210),
                    (sg * 88, -262), (sg * 70, -302), (sg * 62, -258), (sg * 66, -200), (sg * 74, -140),
                    (sg * 80, -70), (sg * 76, -6)]
            cmds = smooth(lock, closed=True)
            front.fill(cmds, front.gradient(tint(c0, 0.1), c1, angle=90))
            front.stroke(cmds, PLUM)
            for dx, y0, y1 in ((88, -20, -230), (80, -120, -270)):
                front.stroke(smooth([(sg * dx, y0), (sg * (dx + 4), (y0 + y1) / 2), (sg * (dx - 6), y1)]), c1, 2.2,
                             opacity=0.6)
    if style == "side":
        pts = [(-80, -30), (-84, 10), (-60, 44), (-10, 58), (44, 52), (80, 26), (84, -20), (70, -40), (50, -16),
               (20, -30), (-10, -24), (-40, -40), (-60, -26)]
    elif style == "quiff":
        pts = [(-80, -30), (-86, 16), (-56, 52), (-6, 70), (40, 70), (74, 44), (86, -10), (72, -36), (40, -18),
               (10, -8), (-24, -20), (-50, -30)]
    elif style == "curly":
        pts = [(-84, -40), (-92, 0), (-74, 36), (-40, 58), (0, 64), (40, 58), (74, 36), (92, 0), (84, -40),
               (66, -20), (46, -30), (24, -16), (0, -28), (-24, -16), (-46, -30), (-66, -20)]
    else:
        pts = [(-82, -36), (-86, 6), (-56, 50), (0, 60), (56, 50), (86, 6), (80, -30), (60, -14), (30, -24),
               (0, -12), (-30, -20), (-62, -14)]
    cmds = smooth(pts, closed=True)
    front.fill(cmds, front.gradient(tint(c0, 0.12), c0, angle=90))
    front.stroke(cmds, PLUM)
    front.stroke(smooth([(-40, 40), (-10, 20), (24, 6)]), c1, 2.2, opacity=0.55)
    front.fill(smooth([(-30, 44), (10, 52), (40, 40), (6, 38)], closed=True), "#FFFFFF", 0.3)
    if style == "curly":
        for x, y in ((-60, 20), (-20, 40), (20, 40), (60, 20)):
            front.stroke(smooth([(x - 8, y - 4), (x, y + 6), (x + 8, y - 4)]), c1, 2.2, opacity=0.6)
    out = {("hair_back", "hair_back"): back, ("hair_front", "hair_front"): front}
    if look["crown"]:
        cr = Part((-40, 40, 40, 100))
        pts = [(-30, 50), (-34, 86), (-18, 70), (0, 94), (18, 70), (34, 86), (30, 50)]
        cmds = smooth(pts, closed=True, tension=0.2)
        cr.fill(cmds, cr.gradient("#FFF1B8", "#F2C94C", angle=90))
        cr.stroke(cmds, PLUM, 2.6)
        cr.ellipse(0, 62, 5, 5, "#FF8FB1", outline=PLUM, width=1.8)
        out[("crown", "crown")] = cr
    else:
        out[("crown", "crown")] = None
    return out


def look_skin(look):
    j0, j1 = look["jacket"]
    l0, l1 = look["legs"]
    b0, b1 = look["boots"]
    out = {("jacket", "jacket"): _jacket(look), ("sash", "sash"): _sash(look), ("cape", "cape"): _cape(look)}
    out.update(_hair(look))
    for s in SIDES:
        out[("leg_thigh_%s" % s, "leg_thigh_%s" % s)] = _limb(THIGH, l0, l1)
        out[("leg_shin_%s" % s, "leg_shin_%s" % s)] = _limb(SHIN, l0, l1)
        boot = [(-70, -20, 20), (-150, -15, 15), (-196, -14, 14), (-222, -12, 12), (-232, -9, 9)]
        out[("boot_%s" % s, "boot_%s" % s)] = _limb(
            boot, b0, b1, lambda p: p.stroke(smooth([(-20, -72), (0, -78), (20, -72)]), tint(b0, 0.3), 3))
        out[("sleeve_upper_%s" % s, "sleeve_upper_%s" % s)] = _limb(UPPER, j0, j1)
        trim = look["trim"]
        out[("sleeve_fore_%s" % s, "sleeve_fore_%s" % s)] = _limb(
            FORE, j0, j1, lambda p, t=trim: p.stroke(smooth([(-13, -112), (0, -115), (13, -112)]), t, 5))
    return out


def animations():
    idle = Anim(2.4)
    idle.translate("chest", [(0, 0, 0), (1.2, 0, 1.5), (2.4, 0, 0)])
    idle.rotate("head", [(0, 0), (1.2, 1.2), (2.4, 0)])
    idle.attach("eyes", [(0, "eyes"), (1.5, "eyes_closed"), (1.62, "eyes")])
    thinking = Anim(1.6)
    for bone, d in {"upperarm_R": -19, "forearm_R": -142, "hand_R": -15, "upperarm_L": 14, "forearm_L": 80,
                    "head": 7, "hair": 1}.items():
        thinking.rotate(bone, [(0, 0), (0.6, d)], EASE_OUT)
    thinking.rotate("torso", [(0, 0), (0.6, -2), (1.6, -2.5)])
    thinking.attach("brows", [(0, "brows"), (0.3, "brows_think")])
    thinking.attach("eyes", [(0, "eyes"), (1.1, "eyes_closed"), (1.22, "eyes")])
    choose = Anim(1.4)
    choose.rotate("upperarm_R", [(0, 0), (0.45, 80), (1.4, 78)], EASE_OUT)
    choose.rotate("forearm_R", [(0, 0), (0.45, 8)], EASE_OUT)
    choose.rotate("hand_R", [(0, 0), (0.45, 14)], EASE_OUT)
    choose.rotate("head", [(0, 0), (0.3, -6), (0.6, 2), (0.9, -4)], EASE)
    choose.translate("root", [(0, 0, 0), (0.2, 0, 12), (0.4, 0, 0)], EASE)
    choose.attach("mouth", [(0, "mouth"), (0.2, "mouth_smile")])
    reject = Anim(1.6)
    reject.rotate("head", [(0, 0), (0.25, 9), (0.5, -9), (0.75, 8), (1.0, -6), (1.3, 0)], EASE)
    reject.rotate("upperarm_L", [(0, 0), (0.4, -38), (1.3, -38), (1.6, -30)], EASE_OUT)
    reject.rotate("forearm_L", [(0, 0), (0.4, -112), (1.3, -112), (1.6, -100)], EASE_OUT)
    reject.rotate("hand_L", [(0, 0), (0.4, -20)], EASE_OUT)
    reject.rotate("torso", [(0, 0), (0.4, 3)], EASE_OUT)
    reject.attach("mouth", [(0, "mouth"), (0.15, "mouth_frown")])
    reject.attach("brows", [(0, "brows"), (0.15, "brows_frown")])
    return {"idle": idle, "thinking": thinking, "choose": choose, "reject": reject}


def build(Writer):
    w = Writer("Prince")
    bones = []
    for name, parent, x, y, rot in BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        b.update({"x": x, "y": y, "rotation": rot})
        bones.append(b)
    slots = [{"name": n, "bone": b, "attachment": n} for n, b in SLOTS]
    w.skin("default", default_skin(), "prince")
    for i, (name, look) in enumerate(LOOKS.items(), start=1):
        w.skin(name, look_skin(look), "look%d" % i)
    w.write({"bones": bones, "slots": slots, "animations": {k: a.json() for k, a in animations().items()}})
    return w
