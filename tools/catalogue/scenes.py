"""Backgrounds for the background step (full-screen 720 x 1280 pictures and 100 x 100 tile
previews cut from their middle) and the audience's emoji pictures. Drawn straight in SVG space."""

import math
import os
import random

PLUM = "#4A3B52"


class Pic:
    def __init__(self):
        self.defs, self.body, self.n = [], [], 0

    def grad(self, c0, c1, vertical=True):
        self.n += 1
        gid = "s%d" % self.n
        x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
        self.defs.append('<linearGradient id="%s" x1="0%%" y1="0%%" x2="%s" y2="%s"><stop offset="0%%" '
                         'stop-color="%s"/><stop offset="100%%" stop-color="%s"/></linearGradient>' % (gid, x2, y2, c0, c1))
        return "url(#%s)" % gid

    def rgrad(self, c0, c1, o1=0.0):
        self.n += 1
        gid = "s%d" % self.n
        self.defs.append('<radialGradient id="%s" cx="50%%" cy="50%%" r="50%%"><stop offset="0%%" stop-color="%s"/>'
                         '<stop offset="100%%" stop-color="%s" stop-opacity="%.2f"/></radialGradient>' % (gid, c0, c1, o1))
        return "url(#%s)" % gid

    def add(self, s):
        self.body.append(s)

    def rect(self, x, y, w, h, fill, rx=0, stroke=None, sw=3, op=1.0):
        st = ' stroke="%s" stroke-width="%.1f"' % (stroke, sw) if stroke else ""
        o = ' fill-opacity="%.2f"' % op if op < 1 else ""
        self.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"%s%s/>' % (x, y, w, h, rx, fill,
                                                                                                 st, o))

    def ell(self, cx, cy, rx, ry, fill, stroke=None, sw=3, op=1.0):
        st = ' stroke="%s" stroke-width="%.1f"' % (stroke, sw) if stroke else ""
        o = ' fill-opacity="%.2f"' % op if op < 1 else ""
        self.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"%s%s/>' % (cx, cy, rx, ry, fill, st, o))

    def path(self, d, fill="none", stroke=None, sw=3, op=1.0):
        st = ' stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"' % (stroke, sw) \
            if stroke else ""
        o = ' fill-opacity="%.2f"' % op if op < 1 else ""
        self.add('<path d="%s" fill="%s"%s%s/>' % (d, fill, st, o))

    def svg(self, w, h, transform=None):
        body = "".join(self.body)
        if transform:
            body = '<g transform="%s">%s</g>' % (transform, body)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
                % (w, h, w, h, defs, body))


def star_d(x, y, r0, r1, n=5):
    pts = []
    for k in range(n * 2):
        a = math.radians(-90 + 180 / n * k)
        r = r0 if k % 2 == 0 else r1
        pts.append("%.1f %.1f" % (x + math.cos(a) * r, y + math.sin(a) * r))
    return "M" + " L".join(pts) + " Z"


def heart_d(x, y, r):
    return ("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z"
            % (x, y + r, x - r * 1.6, y - r * 0.2, x - r * 0.7, y - r * 1.5, x, y - r * 0.5,
               x + r * 0.7, y - r * 1.5, x + r * 1.6, y - r * 0.2, x, y + r))


def flower(p, x, y, r, c):
    for k in range(5):
        a = math.radians(72 * k)
        p.ell(x + math.cos(a) * r, y + math.sin(a) * r, r * 0.8, r * 0.8, c, PLUM, 2)
    p.ell(x, y, r * 0.6, r * 0.6, "#FFE79A", PLUM, 2)


def floor(p, y, c0, c1):
    p.rect(0, y, 720, 1280 - y, p.grad(c0, c1))
    p.ell(360, 1080, 300, 50, PLUM, op=0.10)  # where the doll stands


def bg_stage():
    p = Pic()
    p.rect(0, 0, 720, 1280, p.grad("#6B4F86", "#C3B1E1"))
    for x in (120, 360, 600):
        p.path("M%d 0 L%d 1000 L%d 1000 Z" % (x, x - 170, x + 170), "#FFF8F0", op=0.10)
    for x in range(0, 720, 60):
        p.ell(x + 30, 60, 34, 30, "#FFE79A", op=0.9)
    p.rect(0, 0, 720, 70, "#FF8FB1")
    for s in (0, 1):
        x0 = 0 if s == 0 else 720
        sg = 1 if s == 0 else -1
        p.path("M%d 0 L%d 0 C%d 300 %d 700 %d 1000 L%d 1000 Z" % (x0, x0 + sg * 150, x0 + sg * 90, x0 + sg * 140,
                                                                 x0 + sg * 70, x0), p.grad("#FF8FB1", "#D9678C"), PLUM, 3)
        for k in (40, 85):
            p.path("M%d 20 C%d 300 %d 700 %d 990" % (x0 + sg * k, x0 + sg * (k - 10), x0 + sg * (k + 10), x0 + sg * (k - 20)),
                   stroke="#D9678C", sw=4)
    floor(p, 1000, "#E8D5F5", "#C3B1E1")
    p.path("M160 1000 L560 1000 L700 1280 L20 1280 Z", "#FFD1DC", PLUM, 3)
    return p


def bg_garden():
    p = Pic()
    p.rect(0, 0, 720, 1280, p.grad("#9AD0F5", "#E8F6FF"))
    p.ell(600, 170, 70, 70, "#FFE79A", "#FFC9A9", 6)
    for cx, cy in ((150, 230), (420, 140)):
        for dx, r in ((-40, 40), (0, 55), (45, 42)):
            p.ell(cx + dx, cy, r * 1.2, r * 0.8, "#FFFFFF", op=0.9)
    p.path("M0 820 C200 700 420 760 720 700 L720 1280 L0 1280 Z", "#A8E6CF", PLUM, 3)
    p.path("M0 920 C260 860 480 900 720 860 L720 1280 L0 1280 Z", "#8FD3A8", PLUM, 3)
    rnd = random.Random(3)
    for _ in range(26):
        x, y = rnd.uniform(20, 700), rnd.uniform(900, 1250)
        flower(p, x, y, rnd.uniform(9, 14), rnd.choice(["#FF8FB1", "#FFE79A", "#FFFFFF", "#C3B1E1"]))
    p.ell(360, 1080, 280, 46, PLUM, op=0.10)
    return p


def bg_bedroom():
    p = Pic()
    p.rect(0, 0, 720, 1280, p.grad("#FFD1DC", "#FFE4EC"))
    for x in range(0, 720, 80):
        p.rect(x + 30, 0, 20, 960, "#FFFFFF", op=0.35)
    p.rect(90, 180, 260, 320, "#9AD0F5", 20, PLUM, 4)
    p.path("M220 180 L220 500 M90 340 L350 340", stroke=PLUM, sw=4)
    p.path("M70 170 C120 300 100 420 60 520 L70 170 Z", "#FF8FB1", PLUM, 3)
    p.path("M370 170 C320 300 340 420 380 520 L370 170 Z", "#FF8FB1", PLUM, 3)
    p.rect(60, 160, 320, 22, "#C3B1E1", 10, PLUM, 3)
    p.rect(470, 420, 180, 240, "#FFF8F0", 16, PLUM, 4)
    for y in (500, 580):
        p.rect(490, y - 60, 140, 56, "#FFE79A", 10, PLUM, 3)
    p.ell(560, 400, 46, 12, "#C3B1E1", PLUM, 3)
    p.path("M560 330 L530 400 L590 400 Z", "#FFE79A", PLUM, 3)
    floor(p, 960, "#E8C8A8", "#D4A883")
    p.ell(360, 1110, 320, 110, "#C3B1E1", PLUM, 3, 0.9)
    return p


def bg_beach():
    p = Pic()
    p.rect(0, 0, 720, 1280, p.grad("#FFC9A9", "#9AD0F5"))
    p.ell(360, 640, 120, 120, "#FFE79A", op=0.95)
    p.rect(0, 640, 720, 300, p.grad("#6FB8E8", "#9AD0F5"))
    for y in (700, 760, 830):
        p.path("M40 %d q40 -14 80 0 M300 %d q40 -14 80 0 M560 %d q40 -14 80 0" % (y, y + 20, y - 10), stroke="#FFFFFF",
               sw=4)
    p.path("M0 900 C240 860 480 920 720 880 L720 1280 L0 1280 Z", p.grad("#FFE7B8", "#F5CF92"), PLUM, 3)
    p.path("M560 1280 C580 1000 600 820 660 620", stroke="#A0653F", sw=18)
    for a in range(5):
        ang = math.radians(200 + a * 35)
        p.path("M660 620 q%.0f %.0f %.0f %.0f" % (math.cos(ang) * 80, math.sin(ang) * 40 - 30, math.cos(ang) * 160,
                                                   math.sin(ang) * 100), "none", "#6FAF6F", 16)
    for x, y in ((120, 1180), (200, 1220)):
        p.path(star_d(x, y, 22, 10), "#FF8FB1", PLUM, 3)
    p.ell(360, 1080, 280, 46, PLUM, op=0.10)
    return p


def bg_city():
    p = Pic()
    p.rect(0, 0, 720, 1280, p.grad("#C3B1E1", "#FFC9A9"))
    rnd = random.Random(7)
    x = -20
    while x < 720:
        w = rnd.randint(90, 150)
        h = rnd.randint(380, 700)
        c = rnd.choice(["#9B86C6", "#B4A0D8", "#8E79BB"])
        p.rect(x, 960 - h, w, h, c, 8, PLUM, 3)
        for wy in range(960 - h + 30, 920, 56):
            for wx in range(x + 16, x + w - 24, 34):
                p.rect(wx, wy, 18, 26, "#FFE79A" if rnd.random() < 0.6 else "#7A68A8", 4)
        x += w + 6
    floor(p, 960, "#D9CBF0", "#B4A0D8")
    for lx in (110, 610):
        p.rect(lx - 6, 640, 12, 330, PLUM)
        p.ell(lx, 640, 26, 26, "#FFE79A", PLUM, 3)
        p.ell(lx, 640, 70, 70, "#FFE79A", op=0.25)
    return p


def bg_night():
    p = Pic()
    p.rect(0, 0, 720, 1280, p.grad("#4A3B72", "#C3B1E1"))
    rnd = random.Random(11)
    for _ in range(40):
        x, y, r = rnd.uniform(10, 710), rnd.uniform(10, 800), rnd.uniform(4, 11)
        p.path(star_d(x, y, r, r * 0.45), "#FFF8F0" if r < 8 else "#FFE79A")
    p.path("M560 140 A90 90 0 1 0 640 300 A70 70 0 1 1 560 140 Z", "#FFE79A", PLUM, 3)
    p.path("M0 900 C180 820 360 880 520 830 C600 810 680 830 720 820 L720 1280 L0 1280 Z", "#8E79BB", PLUM, 3)
    p.path("M0 980 C220 940 480 990 720 950 L720 1280 L0 1280 Z", "#6B5A9A", PLUM, 3)
    p.ell(360, 1080, 280, 46, "#1E1530", op=0.2)
    return p


BACKGROUNDS = [bg_stage, bg_garden, bg_bedroom, bg_beach, bg_city, bg_night]


def face(p, c="#FFE79A"):
    p.ell(48, 50, 40, 40, p.rgrad("#FFF1B8", c, 1.0), PLUM, 3)


def emoji_pics():
    out = []
    p = Pic(); face(p)
    for x in (33, 63):
        p.path(heart_d(x, 44, 9), "#FF6F91", PLUM, 2)
    p.path("M32 62 Q48 78 64 62", "#8E3B52", PLUM, 2.6)
    out.append(p)
    p = Pic(); face(p)
    for x in (34, 62):
        p.path("M%d 44 q6 -8 12 0" % (x - 6), stroke=PLUM, sw=3)
    p.path("M28 56 L68 56 Q48 86 28 56 Z", "#8E3B52", PLUM, 2.6)
    p.path("M32 57 L64 57 L60 62 L36 62 Z", "#FFFFFF")
    out.append(p)
    p = Pic(); face(p)
    for x in (33, 63):
        p.path(star_d(x, 42, 11, 5), "#FF8FB1", PLUM, 2)
    p.path("M36 62 Q48 72 60 62", stroke=PLUM, sw=3)
    out.append(p)
    p = Pic(); face(p)
    for x in (35, 61):
        p.ell(x, 42, 5, 7, PLUM)
    p.ell(48, 66, 9, 11, "#8E3B52", PLUM, 2.6)
    out.append(p)
    p = Pic()
    p.path(heart_d(48, 52, 26), p.rgrad("#FFB3C8", "#FF6F91", 1.0), PLUM, 3)
    p.ell(36, 40, 7, 5, "#FFFFFF", op=0.7)
    out.append(p)
    p = Pic(); face(p)
    p.path("M28 44 q6 -8 12 0", stroke=PLUM, sw=3)
    p.ell(62, 42, 5, 7, PLUM)
    p.path("M32 60 Q48 72 64 60", stroke=PLUM, sw=3)
    p.path("M50 66 q6 14 12 0 Z", "#FF8FB1", PLUM, 2)
    out.append(p)
    p = Pic()
    p.path("M14 70 L20 30 L36 50 L48 22 L60 50 L76 30 L82 70 Z", p.grad("#FFF1B8", "#FFC94D"), PLUM, 3)
    for x, c in ((30, "#FF8FB1"), (48, "#9AD0F5"), (66, "#A8E6CF")):
        p.ell(x, 60, 5, 5, c, PLUM, 1.6)
    p.rect(14, 70, 68, 10, "#FFC94D", 3, PLUM, 3)
    out.append(p)
    p = Pic()
    p.path(star_d(46, 50, 30, 12, 4), "#FFE79A", PLUM, 3)
    p.path(star_d(76, 22, 12, 5, 4), "#FF8FB1", PLUM, 2)
    p.path(star_d(20, 80, 10, 4, 4), "#9AD0F5", PLUM, 2)
    out.append(p)
    return out


def build(files, res):
    for i, make in enumerate(BACKGROUNDS):
        pic = make()
        # Shipped as PNGs: tools/backdrops/make_backdrops.py draws them from these.
        files.write(os.path.join(res, "..", "..", "tools", "backdrops", "scenes", "bg%02d.svg" % i),
                    pic.svg(720, 1280))
        k = 100 / 720
        files.write(os.path.join(res, "Backgrounds", "Previews", "bg%02d.svg" % i),
                    pic.svg(100, 100, "matrix(%.5f 0 0 %.5f 0 %.2f)" % (k, k, -280 * k)))
    for i, pic in enumerate(emoji_pics(), start=1):
        files.write(os.path.join(res, "UI", "Emoji", "emoji%02d.svg" % i), pic.svg(96, 96))
    return "backgrounds %d, emoji 8" % len(BACKGROUNDS)
