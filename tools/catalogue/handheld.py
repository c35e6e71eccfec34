"""Items held in the right hand, drawn in the hand bone's space: the wrist at y 0, the fingertips at
y -50, +x away from the body (the thumb is on the -x side). The grip is the fist's centre; sticks
and straps are left out where they pass through the fist, so the fingers close over them. Each item
is drawn in its own upright frame (grip at the origin, up = +y) and turned out from the body."""

import math

from common import Part, smooth, closed, tint, shade, PLUM, ellipse_path
from garments import bow, heart, star

GRIP = (0.0, -26.0)
FIST = (0.0, -25.0, 12.5, 27.0)  # ellipse (cx, cy, rx, ry) covering the hand picture


def inside_fist(x, y):
    cx, cy, rx, ry = FIST
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1.0


class Recorder(Part):
    """A Part that only notes the extent of what is drawn, so the real picture can be cropped to it."""

    def __init__(self):
        super().__init__((-1000, -1000, 1000, 1000))
        self.xs, self.ys, self.pad = [], [], 0.0

    def d(self, cmds):
        for c in cmds:
            for p in c[1:]:
                self.xs.append(p[0])
                self.ys.append(p[1])
        return ""

    def stroke(self, cmds, color=PLUM, width=3.0, opacity=1.0, cap="round"):
        self.pad = max(self.pad, width / 2)
        super().stroke(cmds, color, width, opacity, cap)

    def box(self, margin=3):
        m = self.pad + margin
        return (min(self.xs) - m, min(self.ys) - m, max(self.xs) + m, max(self.ys) + m)


class Held:
    """Draws in the item's upright frame onto a bone-space Part: turned by `tilt` degrees out from
    the body (clockwise on screen, towards +x) about the grip."""

    def __init__(self, part, tilt, fist=True):
        self.p = part
        self.fist = fist
        self.c, self.s = math.cos(math.radians(-tilt)), math.sin(math.radians(-tilt))
        self.tilt = tilt

    def pt(self, q):
        return (GRIP[0] + q[0] * self.c - q[1] * self.s, GRIP[1] + q[0] * self.s + q[1] * self.c)

    def cmds(self, cmds):
        return [(c[0],) + tuple(self.pt(q) for q in c[1:]) for c in cmds]

    def fill(self, cmds, colour, opacity=1.0):
        self.p.fill(self.cmds(cmds), colour, opacity)

    def stroke(self, cmds, colour=PLUM, width=3.0, opacity=1.0):
        self.p.stroke(self.cmds(cmds), colour, width, opacity)

    def shape(self, cmds, colour, width=3.0):
        self.fill(cmds, colour)
        self.stroke(cmds, PLUM, width)

    def ellipse(self, x, y, rx, ry, colour, outline=PLUM, width=2.4, rot=0.0, opacity=1.0):
        cmds = ellipse_path(x, y, rx, ry, rot)
        self.fill(cmds, colour, opacity)
        if outline:
            self.stroke(cmds, outline, width)

    def gradient(self, *a, **k):
        return self.p.gradient(*a, **k)

    def stick(self, a, b, colour, width, outline=True):
        """A straight rod from a to b (item frame), hidden where it passes through the fist."""
        self.cord([a, b], colour, width, outline, curve=False)

    def cord(self, pts, colour, width, outline=True, curve=True):
        """A rod or string through pts (item frame), hidden where it passes through the fist."""
        path = _sample([self.pt(q) for q in pts], curve)
        runs, run = [], []
        for q in path:
            if self.fist and inside_fist(*q):
                if len(run) > 1:
                    runs.append(run)
                run = []
            else:
                run.append(q)
        if len(run) > 1:
            runs.append(run)
        cap = "butt" if self.fist else "round"  # butt ends meet the fist's outline
        for r in runs:
            cmds = [("M", r[0])] + [("L", q) for q in r[1:]]
            if outline:
                self.p.stroke(cmds, PLUM, width + 3, cap=cap)
            self.p.stroke(cmds, colour, width, cap=cap)


def _sample(pts, curve, n=24):
    """Points along a polyline, or along the Catmull-Rom curve through pts."""
    out = [pts[0]]
    for i in range(len(pts) - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < len(pts) else p2
        for k in range(1, n + 1):
            t = k / n
            if not curve:
                out.append((p1[0] + (p2[0] - p1[0]) * t, p1[1] + (p2[1] - p1[1]) * t))
                continue
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (p2[j] - p0[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (3 * p1[j] - p0[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    return out


def flower(h, x, y, r, c0, c1, petals=5, turn=0.0):
    for i in range(petals):
        a = math.radians(turn + 360.0 * i / petals)
        h.ellipse(x + math.cos(a) * r * 0.62, y + math.sin(a) * r * 0.62, r * 0.5, r * 0.36,
                  h.gradient(tint(c0, 0.35), c0, radial=True), width=1.8, rot=math.degrees(a))
    h.ellipse(x, y, r * 0.32, r * 0.32, c1, width=1.6)


def leaf(h, x, y, ang, size):
    a = math.radians(ang)
    tip = (x + math.cos(a) * size, y + math.sin(a) * size)
    nx, ny = -math.sin(a) * size * 0.32, math.cos(a) * size * 0.32
    mid = (x + math.cos(a) * size * 0.5, y + math.sin(a) * size * 0.5)
    cmds = smooth([(x, y), (mid[0] + nx, mid[1] + ny), tip, (mid[0] - nx, mid[1] - ny)], closed=True, tension=0.9)
    h.shape(cmds, "#7CC68A", 1.8)
    h.stroke([("M", (x, y)), ("L", (mid[0], mid[1]))], "#4E9A63", 1.4)


def _balloon(h, c0, c1):
    h.cord([(-4, -40), (-8, -30), (-2, -14), (6, 12), (10, 60), (-4, 110), (6, 150)], PLUM, 1.8, outline=False)
    h.ellipse(6, 200, 42, 50, h.gradient(tint(c0, 0.3), shade(c0, 0.2), radial=True), width=3)
    h.fill(closed([(0, 150), (12, 150), (6, 158)], 0.2), c0)
    h.stroke(closed([(0, 150), (12, 150), (6, 158)], 0.2), PLUM, 1.6)
    h.ellipse(-10, 220, 9, 14, "#FFFFFF", outline=None, rot=-20, opacity=0.55)
    h.fill(star(6, 198, 12, 5), c1)


def _handbag(h, c0, c1):
    for a, b in (((-5, -12), (-20, -48)), ((6, -12), (26, -48))):  # straps out of the fist
        h.stick(a, b, c1, 3)
    bag = closed([(-34, -46), (38, -46), (46, -112), (-42, -112)], 0.3)
    h.fill(bag, h.gradient(tint(c0, 0.1), shade(c0, 0.25), angle=90))
    h.stroke(bag)
    h.stroke(smooth([(-36, -64), (2, -72), (40, -64)]), shade(c0, 0.35), 2)
    bow(h, 2, -66, 11, c1)


def _phone(h, c0, c1):
    # held in front of the fingers, shifted out so that the thumb shows on the body side
    ph = closed([(-6, -32), (24, -32), (24, 26), (-6, 26)], 0.15)
    h.fill(ph, c0)
    h.stroke(ph)
    h.fill(closed([(-2, -26), (20, -26), (20, 20), (-2, 20)], 0.1), h.gradient(tint(c1, 0.3), c1, angle=90))
    h.ellipse(9, 23, 2, 1.4, shade(c0, 0.4), outline=None)
    h.fill(heart(9, 0, 7), "#FF8FB1")


def _bouquet(h, c0, c1):
    for dx in (-5, 0, 5):  # stem ends below the fist
        h.stick((dx * 0.6, 10), (dx, -30), "#6FAF6F", 3)
    for dx, top in ((-9, 88), (-3, 96), (3, 96), (9, 88)):
        h.stick((dx * 0.4, 12), (dx, top), "#6FAF6F", 3)
    wrap = closed([(-7, 16), (7, 16), (40, 96), (20, 88), (0, 98), (-20, 88), (-40, 96)], 0.5)
    h.fill(wrap, h.gradient(tint(c1, 0.55), tint(c1, 0.25), angle=0))
    h.stroke(wrap, PLUM, 2.6)
    h.stroke(smooth([(-3, 22), (-14, 80)]), tint(c1, 0.1), 1.6)
    h.stroke(smooth([(3, 22), (14, 80)]), tint(c1, 0.1), 1.6)
    leaf(h, -18, 100, 160, 26)
    leaf(h, 18, 100, 20, 26)
    leaf(h, 0, 104, 90, 22)
    for x, y, r, col, turn in ((-22, 116, 17, c0, 10), (22, 116, 17, c0, 40), (0, 124, 18, tint(c0, 0.25), 0),
                               (-12, 144, 16, "#FFF8F0", 20), (13, 146, 17, c0, 60), (0, 110, 14, "#FFF8F0", 30)):
        flower(h, x, y, r, col, "#FFE79A", turn=turn)
    bow(h, 0, 42, 12, c1)


def _umbrella(h, c0, c1):
    # an open parasol on the shoulder side, its crook below the fist
    h.stick((0, -20), (0, 170), shade(c1, 0.25), 4)
    h.stroke(smooth([(0, -20), (1, -32), (10, -36), (15, -28)]), PLUM, 7)
    h.stroke(smooth([(0, -20), (1, -32), (10, -36), (15, -28)]), shade(c1, 0.25), 4)
    top, r = 226, 84
    edge = [(-r + 2 * r * i / 6.0, 150) for i in range(7)]
    dome = [("M", edge[0]), ("C", (-r, 206), (-44, top), (0, top)), ("C", (44, top), (r, 206), edge[-1])]
    for a, b in zip(reversed(edge[:-1]), reversed(edge[1:])):  # scalloped hem
        dome.append(("Q", ((a[0] + b[0]) / 2, 136), a))
    dome.append(("Z",))
    h.fill(dome, h.gradient(tint(c0, 0.2), shade(c0, 0.12), angle=90))
    for x in (-r / 3.0 * 2, 0, r / 3.0 * 2):  # ribs from the tip to the points of the hem
        h.stroke(smooth([(0, top), (x * 0.6, 196), (x, 152)]), shade(c0, 0.3), 2)
    h.stroke(dome)
    h.stick((0, top - 2), (0, top + 14), PLUM, 3, outline=False)
    h.ellipse(-40, 196, 8, 14, "#FFFFFF", outline=None, rot=-35, opacity=0.45)


def _lollipop(h, c0, c1):
    h.stick((0, -16), (0, 84), "#FFF8F0", 5)
    h.ellipse(0, 116, 34, 34, h.gradient(tint(c0, 0.25), c0, radial=True), width=3)
    swirl = [(0, 116)]
    for i in range(1, 23):  # a spiral out from the centre
        a = math.radians(90 + 40 * i)
        r = 1.35 * i
        swirl.append((math.cos(a) * r, 116 + math.sin(a) * r))
    h.stroke(smooth(swirl), c1, 4.5)
    h.ellipse(-14, 130, 6, 9, "#FFFFFF", outline=None, rot=35, opacity=0.6)
    h.ellipse(0, 82, 7, 4, c1, width=1.6)  # the ribbon knot under the candy


def _book(h, c0, c1):
    bk = closed([(-14, -34), (44, -34), (44, 44), (-14, 44)], 0.1)
    h.fill(bk, c0)
    h.stroke(bk)
    h.fill(closed([(-14, -34), (-4, -34), (-4, 44), (-14, 44)], 0.1), shade(c0, 0.2))
    h.stroke([("M", (-4, -32)), ("L", (-4, 42))], PLUM, 2)
    h.fill(closed([(2, -26), (38, -26), (38, 36), (2, 36)], 0.1), shade(c0, 0.12))
    h.fill(star(20, 6, 13, 5.5), c1)
    h.stroke(star(20, 6, 13, 5.5), PLUM, 1.6)
    h.stroke([("M", (12, -50)), ("L", (12, -34))], c1, 4)  # ribbon marker


def _teddy(h, c0, c1):
    # held up by one paw; the rest of the bear dangles beside the hand
    h.stick((6, -30) if h.fist else (14, -50), (22, -70), c0, 9)  # alone, the raised paw is a stub
    h.ellipse(26, -118, 9, 9, c0)
    h.ellipse(54, -116, 9, 9, c0)
    h.ellipse(62, -88, 8, 8, c0)
    h.ellipse(40, -94, 24, 26, c0, width=3)
    h.ellipse(24, -30, 8, 8, c0)
    h.ellipse(60, -30, 8, 8, c0)
    h.ellipse(24, -30, 4, 4, tint(c0, 0.5), outline=None)
    h.ellipse(60, -30, 4, 4, tint(c0, 0.5), outline=None)
    h.ellipse(42, -50, 23, 21, c0, width=3)
    h.ellipse(42, -58, 10, 7, tint(c0, 0.5), outline=None)
    h.ellipse(34, -46, 3, 3, PLUM, outline=None)
    h.ellipse(50, -46, 3, 3, PLUM, outline=None)
    h.ellipse(42, -55, 3.4, 2.6, PLUM, outline=None)
    h.stroke(smooth([(38, -61), (42, -63), (46, -61)]), PLUM, 1.6)
    h.ellipse(40, -100, 11, 12, tint(c0, 0.4), outline=None)
    bow(h, 42, -72, 10, c1)


def _wand(h, c0, c1):
    h.stick((0, -20), (0, 92), c1, 3.4)
    h.fill(star(0, 118, 30, 13), h.gradient(tint(c0, 0.3), c0, angle=90))
    h.stroke(star(0, 118, 30, 13), PLUM, 3)
    for x, y in ((-30, 96), (30, 142), (32, 100)):
        h.fill(star(x, y, 7, 2.8), "#FFFFFF")
        h.stroke(star(x, y, 7, 2.8), PLUM, 1.2)


# kind: (drawing, tilt out from the body in degrees)
KINDS = {
    "balloon": (_balloon, 16), "handbag": (_handbag, 4), "phone": (_phone, 14), "bouquet": (_bouquet, 14),
    "umbrella": (_umbrella, 22), "lollipop": (_lollipop, 32), "book": (_book, 10), "teddy": (_teddy, 0),
    "wand": (_wand, 36),
}


def _drawn(style, c0, c1, fist):
    draw, tilt = KINDS.get(style["kind"], KINDS["wand"])
    rec = Recorder()
    draw(Held(rec, tilt, fist), c0, c1)
    p = Part(rec.box())
    draw(Held(p, tilt, fist), c0, c1)
    return {("hand_item", "hand_item"): p}


def handitem(style, c0, c1):
    return _drawn(style, c0, c1, fist=True)


def preview(style, c0, c1):
    """The item alone: no hand in front of it, so its sticks and straps are drawn whole."""
    return _drawn(style, c0, c1, fist=False)
