"""Dresses, tops, coats and bottoms: bodices on the torso, skirts on the hip, sleeves and legs
as tubes around the body's limb profiles. Each returns {(slot, attachment): Part}."""

import math

from common import (G, Part, smooth, closed, poly, mix, tint, shade, PLUM, box_of, mirror, torso_x, hip_x, tube,
                    lerp_profile, readable)

HANG = 0.052  # the hip is tilted: a long skirt leans this much right per unit down to hang plumb


def body_half(y):
    """Half width of the bare body at torso-space y (below the waist the hip shows)."""
    return max(torso_x(y), hip_x(y + 20) if y < 40 else 0)


# necklines: left-half points from the shoulder top to the centre line
NECKS = {
    "crew": [(-30, 199), (-17, 200), (-9, 194), (0, 192)],
    "scoop": [(-32, 198), (-27, 184), (-15, 171), (0, 167)],
    "v": [(-27, 199), (-15, 178), (0, 156)],
    "boat": [(-44, 195), (-22, 197), (0, 195)],
    "turtle": [(-28, 200), (-19, 206), (-18, 222), (0, 224)],
    "square": [(-32, 198), (-30, 172), (0, 172)],
}
# tops without shoulders: left-half top edge from the armpit to the centre
BANDS = {
    "strapless": [(-47, 156), (-36, 163), (-17, 160), (0, 150)],
    "cami": [(-46, 160), (-30, 166), (-14, 162), (0, 156)],
}


def bodice_outline(neck, bot, d=2.0, flare=0.0):
    ys = [bot, (bot + 60) / 2 if bot < 60 else bot, 60, 95, 130, 160]
    ys = sorted(set(y for y in ys if y >= bot))
    side = []
    for i, y in enumerate(ys):
        f = flare * max(0.0, (40 - y) / 40) if flare else 0
        side.append((-(body_half(y) + d + f), y))
    if neck in BANDS:
        left = [(0, bot)] + side + BANDS[neck]
    else:
        left = [(0, bot)] + side + [(-(52 + d), 176), (-(56 + d), 186), (-(49 + d * 0.5), 194)] + NECKS[neck]
    left = [p for p in left]
    return left[:-1] + [left[-1]] + mirror(left[1:-1])


def half_width_fn(points):
    """x extent at y of a roughly convex outline (for stripes and dot placement)."""
    def w(y):
        xs = []
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 - y) * (y1 - y) <= 0 and y0 != y1:
                xs.append(x0 + (x1 - x0) * (y - y0) / (y1 - y0))
        return (min(xs), max(xs)) if len(xs) >= 2 else None
    return w


def decorate(p, pts, deco, c0, c1, y0, y1):
    """Pattern and trims inside an outline between y0 (bottom) and y1 (top)."""
    w = half_width_fn(pts)
    kind = deco.get("pattern")
    if kind == "stripes":
        step = deco.get("step", 18)
        y = y0 + step * 0.7
        while y < y1 - 6:
            span = w(y)
            if span:
                p.stroke([("M", (span[0] + 3, y)), ("L", (span[1] - 3, y))], c1, deco.get("width", 6), cap="butt")
            y += step
    elif kind in ("dots", "hearts", "flowers", "stars"):
        step = deco.get("step", 26)
        r = deco.get("r", 4.5)
        row = 0
        y = y0 + step * 0.6
        while y < y1 - 8:
            span = w(y)
            if span:
                x = span[0] + (step / 2 if row % 2 else step * 0.15) + 6
                while x < span[1] - 8:
                    if x > span[0] + r + 4:
                        motif(p, kind, x, y, r, c1)
                    x += step
            row += 1
            y += step * 0.8
    elif kind == "plaid":
        for y in range(int(y0) + 14, int(y1) - 4, 22):
            span = w(y)
            if span:
                p.stroke([("M", (span[0] + 3, y)), ("L", (span[1] - 3, y))], c1, 4, opacity=0.7, cap="butt")
        xs = [s for y in (y0 + 10, y1 - 10) for s in (w(y) or (0, 0))]
        for x in range(int(min(xs)) + 14, int(max(xs)) - 6, 22):
            top = y1 - 4
            bot = y0 + 4
            span_b, span_t = w(bot + 6), w(top - 6)
            if span_b and span_t and span_b[0] + 4 < x < span_b[1] - 4 and span_t[0] + 4 < x < span_t[1] - 4:
                p.stroke([("M", (x, bot + 6)), ("L", (x, top - 6))], c1, 3, opacity=0.55, cap="butt")
    elif kind == "pleats":
        span_t, span_b = w(y1 - 4), w(y0 + 6)
        n = deco.get("n", 7)
        for i in range(1, n):
            t = i / n
            xt = span_t[0] + (span_t[1] - span_t[0]) * t
            xb = span_b[0] + (span_b[1] - span_b[0]) * t
            p.stroke([("M", (xt, y1 - 6)), ("L", (xb, y0 + 8))], shade(c0, 0.25), 2.2, opacity=0.8)
    elif kind == "quilt":
        y = y0 + 20
        while y < y1 - 8:
            span = w(y)
            if span:
                p.stroke(smooth([(span[0] + 3, y), (0, y - 3), (span[1] - 3, y)]), shade(c0, 0.3), 2.4)
            y += 26
    elif kind == "ribs":
        span = w(y0 + 8)
        if span:
            for x in range(int(span[0]) + 8, int(span[1]) - 4, 8):
                p.stroke([("M", (x, y0 + 4)), ("L", (x, y0 + 16))], shade(c0, 0.25), 2)


def motif(p, kind, x, y, r, c):
    if kind == "dots":
        p.ellipse(x, y, r, r, c)
    elif kind == "hearts":
        p.fill(heart(x, y, r * 1.3), c)
    elif kind == "stars":
        p.fill(star(x, y, r * 1.5, r * 0.65), c)
    else:
        for k in range(5):
            a = math.radians(90 + 72 * k)
            p.ellipse(x + math.cos(a) * r * 0.9, y + math.sin(a) * r * 0.9, r * 0.7, r * 0.7, c)
        p.ellipse(x, y, r * 0.55, r * 0.55, "#FFE79A")


def heart(x, y, r):
    return smooth([(x, y - r), (x - r * 1.1, y + r * 0.1), (x - r * 0.6, y + r * 0.9), (x, y + r * 0.45),
                   (x + r * 0.6, y + r * 0.9), (x + r * 1.1, y + r * 0.1)], closed=True, tension=0.8)


def star(x, y, r0, r1, n=5):
    pts = []
    for k in range(n * 2):
        a = math.radians(90 + 180 / n * k)
        r = r0 if k % 2 == 0 else r1
        pts.append((x + math.cos(a) * r, y + math.sin(a) * r))
    return [("M", pts[0])] + [("L", q) for q in pts[1:]] + [("Z",)]


def bow(p, x, y, s, c):
    for sg in (-1, 1):
        loop = smooth([(x, y), (x + sg * s, y + s * 0.6), (x + sg * s * 1.05, y - s * 0.5)], closed=True)
        p.fill(loop, c)
        p.stroke(loop, PLUM, 2)
        tail = smooth([(x, y), (x + sg * s * 0.5, y - s * 1.1), (x + sg * s * 0.15, y - s * 1.0)], closed=True)
        p.fill(tail, shade(c, 0.12))
        p.stroke(tail, PLUM, 1.8)
    p.ellipse(x, y, s * 0.28, s * 0.3, shade(c, 0.1), outline=PLUM, width=2)


def bodice(style, c0, c1, layer_d=2.0):
    """A top or a dress bodice on the torso bone."""
    neck = style.get("neck", "crew")
    bot = style.get("bot", 22)
    pts = bodice_outline(neck, bot, layer_d, style.get("flare", 0))
    p = Part(box_of(pts + [(0, 230)] if neck == "turtle" else pts, 6))
    cmds = closed(pts, 0.85)
    p.fill(cmds, p.gradient(tint(c0, 0.12), shade(c0, 0.14), angle=0))
    decorate(p, pts, style, c0, c1, bot, 200)
    if neck in BANDS and style.get("straps", neck == "cami"):
        for sg in (-1, 1):
            strap = [(sg * 26, 164), (sg * 33, 199), (sg * 40, 197), (sg * 34, 162)]
            sc = closed(strap, 0.3)
            p.fill(sc, c0)
            p.stroke(sc, PLUM, 2.2)
    p.stroke(cmds)
    # trims: a band at the hem, the neck edge in the accent colour
    if style.get("hem_band"):
        span = half_width_fn(pts)(bot + 6)
        if span:
            p.stroke([("M", (span[0] + 2, bot + 6)), ("L", (span[1] - 2, bot + 6))], c1, 7, cap="butt")
    if neck == "turtle":
        for x in (-12, -6, 0, 6, 12):
            p.stroke([("M", (x, 204)), ("L", (x, 220))], shade(c0, 0.25), 1.8)
    if style.get("collar"):
        for sg in (-1, 1):
            col = [(0, 158 if neck == "v" else 188), (sg * 40, 196), (sg * 44, 170), (sg * 22, 164)]
            cc = closed(col, 0.5)
            p.fill(cc, c1)
            p.stroke(cc, PLUM, 2.4)
    if style.get("buttons"):
        for y in range(int(bot) + 22, 160, 26):
            p.ellipse(0, y, 4, 4, c1, outline=PLUM, width=1.8)
        p.stroke([("M", (0, bot + 2)), ("L", (0, 156))], shade(c0, 0.25), 1.6)
    if style.get("belt"):
        yb = 62
        s = half_width_fn(pts)(yb)
        band = [(s[0], yb - 7), (s[0], yb + 7), (s[1], yb + 7), (s[1], yb - 7)]
        bc = [("M", band[0])] + [("L", q) for q in band[1:]] + [("Z",)]
        p.fill(bc, c1)
        p.stroke(bc, PLUM, 2.2)
        if style["belt"] == "bow":
            bow(p, 12, yb, 14, c1)
        else:
            p.fill(closed([(-7, yb - 8), (7, yb - 8), (7, yb + 8), (-7, yb + 8)], 0.2), "#FFE79A")
            p.stroke(closed([(-7, yb - 8), (7, yb - 8), (7, yb + 8), (-7, yb + 8)], 0.2), PLUM, 2)
    if style.get("bow"):
        bow(p, 0, 150 if neck in BANDS else (160 if neck == "v" else 182), 11, c1)
    if style.get("motif"):
        motif(p, style["motif"], 0, 110, 13, c1)
    slot = "top_torso" if layer_d < 3 else "dress_torso"
    return {(slot, slot): p}


def sleeves(kind, c0, c1, prefix, d=3.0):
    out = {}
    if kind in (None, "none"):
        return out
    for s in G.SIDES:
        up = forearm = None
        if kind == "cap":
            up = sleeve_part(G.UPPERARM, 24, -26, d + 2, 3, c0, c1)
        elif kind == "puff":
            up = puff_part(c0, c1)
        elif kind == "short":
            up = sleeve_part(G.UPPERARM, 24, -58, d, 3, c0, c1, band=True)
        elif kind == "elbow":
            up = sleeve_part(G.UPPERARM, 24, -142, d, 4, c0, c1, band=True)
        elif kind in ("long", "bell", "cuffed"):
            up = sleeve_part(G.UPPERARM, 24, -142, d, 0, c0, c1)
            flare = 12 if kind == "bell" else 0
            forearm = sleeve_part(G.FOREARM, 10, -100 if kind == "bell" else -106, d, flare, c0, c1,
                                  band=(kind == "cuffed"))
        if up:
            out[("%s_upperarm_%s" % (prefix, s), "%s_upperarm_%s" % (prefix, s))] = up
        if forearm:
            out[("%s_forearm_%s" % (prefix, s), "%s_forearm_%s" % (prefix, s))] = forearm
    return out


def sleeve_part(profile, y0, y1, d, flare, c0, c1, band=False):
    pts = tube(profile, y0, y1, d, flare)
    p = Part(box_of(pts, 5))
    cmds = closed(pts, 0.8)
    p.fill(cmds, p.gradient(tint(c0, 0.1), shade(c0, 0.2), angle=0))
    p.stroke(cmds)
    xl, xr = lerp_profile(profile, y1 + 8)
    if band:
        p.stroke(smooth([(xl - d - flare + 1, y1 + 6), ((xl + xr) / 2, y1 + 3), (xr + d + flare - 1, y1 + 6)]),
                 c1, 5, cap="butt")
    else:
        p.stroke(smooth([(xl - d - flare + 3, y1 + 7), ((xl + xr) / 2, y1 + 4), (xr + d + flare - 3, y1 + 7)]),
                 shade(c0, 0.3), 2)
    return p


def puff_part(c0, c1):
    pts = [(0, 34), (-22, 26), (-27, 0), (-24, -30), (-17, -40), (0, -37), (17, -40), (24, -30), (27, 0), (22, 26)]
    p = Part(box_of(pts, 5))
    cmds = closed(pts)
    p.fill(cmds, p.gradient(tint(c0, 0.2), shade(c0, 0.15), radial=True))
    p.stroke(cmds)
    for x in (-10, 0, 10):
        p.stroke(smooth([(x * 0.8, 24), (x * 1.2, -4), (x, -32)]), shade(c0, 0.28), 1.8, opacity=0.7)
    p.stroke(smooth([(-18, -36), (0, -33), (18, -36)]), c1, 5, cap="butt")
    return p


# --- skirts ----------------------------------------------------------------------------------------

def skirt_outline(shape, length, waist=46, hw=None):
    L = -abs(length)
    if shape == "pencil":
        hw = hw or 62
        left = [(-(hip_x(waist) + 3), waist), (-61, 0), (-62, -60), (-(hw - 4), L * 0.7), (-(hw - 6), L)]
    elif shape == "flare":
        hw = hw or (72 + 0.42 * -L)
        left = [(-(hip_x(waist) + 3), waist), (-62, 0), (-(62 + (hw - 62) * 0.5), L * 0.45), (-hw, L)]
    elif shape == "bubble":
        hw = hw or 86
        left = [(-(hip_x(waist) + 3), waist), (-70, 4), (-hw, L * 0.6), (-(hw - 14), L)]
    elif shape == "tutu":
        hw = hw or 96
        left = [(-(hip_x(waist) + 3), waist), (-78, 10), (-hw, L * 0.8), (-hw + 4, L)]
    else:  # a-line
        hw = hw or (64 + 0.24 * -L)
        left = [(-(hip_x(waist) + 3), waist), (-61, 0), (-hw, L)]
    right = [(-x, y) for x, y in reversed(left)]
    hem = []
    n = 8
    for i in range(1, n):
        t = i / n
        hem.append((-hw + 2 * hw * t, L - (4 if shape != "bubble" else 0) * math.sin(math.pi * t)))
    pts = left + hem + right
    return [(x + HANG * max(0, -y), y) for x, y in pts]


def skirt(style, c0, c1, slot):
    shape = style.get("skirt", "aline")
    L = style.get("length", 150)
    waist = style.get("waist", 46)
    pts = skirt_outline(shape, L, waist, style.get("hw"))
    p = Part(box_of(pts, 7))
    hem_pts = pts
    if style.get("hem") == "scallop" or shape == "tutu":
        hem_pts = scalloped(pts, -L)
    cmds = closed(hem_pts, 0.9) if shape in ("bubble", "tutu") else smooth(hem_pts, closed=True, tension=0.55)
    p.fill(cmds, p.gradient(tint(c0, 0.12), shade(c0, 0.2), angle=90))
    if shape == "tutu":
        inner = skirt_outline("tutu", L * 0.7, waist, 80)
        ic = closed(scalloped(inner, -L * 0.7), 0.9)
        p.fill(ic, tint(c0, 0.3), 0.8)
        p.stroke(ic, shade(c0, 0.2), 1.8)
    decorate(p, pts, style, c0, c1, -L, waist - 4)
    if shape in ("flare", "aline") and not style.get("pattern"):
        for t in (-0.5, 0, 0.5):
            x0 = t * 40
            x1 = t * (64 + 0.42 * L) * 1.3 + HANG * L
            p.stroke(smooth([(x0, waist - 20), ((x0 + x1) / 2, -L * 0.5), (x1, -L + 14)]), shade(c0, 0.25), 2,
                     opacity=0.55)
    if style.get("tiers"):
        for k in range(1, style["tiers"]):
            y = waist - (waist + L) * k / style["tiers"]
            span = half_width_fn(pts)(y)
            if span:
                p.stroke(smooth([(span[0] + 1, y), ((span[0] + span[1]) / 2, y - 5), (span[1] - 1, y)]), PLUM, 2.6)
                p.stroke(smooth([(span[0] + 4, y - 6), ((span[0] + span[1]) / 2, y - 11), (span[1] - 4, y - 6)]),
                         shade(c0, 0.25), 1.6)
    if style.get("hem_band"):
        span = half_width_fn(pts)(-L + 10)
        if span:
            p.stroke(smooth([(span[0] + 3, -L + 9), ((span[0] + span[1]) / 2, -L + 5), (span[1] - 3, -L + 9)]),
                     c1, 7, cap="butt")
    if style.get("slit"):
        x = 22 + HANG * L
        p.stroke([("M", (x - HANG * L * 0.3, -L * 0.7)), ("L", (x, -L + 2))], PLUM, 2.4)
    p.stroke(cmds)
    return {(slot, slot): p}


def scalloped(pts, L):
    """Replace the hem run (points at the lowest y) with small waves."""
    low = min(y for _, y in pts)
    hem = [q for q in pts if q[1] <= low + 6]
    rest = [q for q in pts if q[1] > low + 6]
    x0, x1 = hem[0][0], hem[-1][0]
    n = max(6, int(abs(x1 - x0) / 22))
    waves = []
    for i in range(n * 2 + 1):
        t = i / (n * 2)
        waves.append((x0 + (x1 - x0) * t, low + (0 if i % 2 == 0 else -9)))
    k = [i for i, q in enumerate(pts) if q[1] <= low + 6][0]
    return pts[:k] + waves + rest[k:]


# --- dress ---------------------------------------------------------------------------------------

def dress(style, c0, c1):
    out = {}
    bod = dict(style)
    bod.setdefault("bot", 20)
    b = bodice({k: v for k, v in bod.items() if k not in ("pattern",)} | ({"pattern": style["pattern"]}
               if style.get("pattern_top", True) and style.get("pattern") else {}), c0, c1, layer_d=3.0)
    out.update(b)
    out.update(skirt(style, c0, c1, "dress_skirt"))
    out.update(sleeves(style.get("sleeves"), c0, c1, "dress", 4.0))
    if style.get("sash"):
        p = Part((-70, -150, 70, 40))
        for sg in (-1, 1):
            tail = closed([(sg * 14, 20), (sg * 40, -130), (sg * 58, -120), (sg * 26, 20)], 0.4)
            p.fill(tail, c1)
            p.stroke(tail, PLUM, 2.4)
        out[("dress_back", "dress_back")] = p
    return out


def top(style, c0, c1):
    out = bodice(style, c0, c1, 2.0)
    out.update(sleeves(style.get("sleeves"), c0, c1, "top", 3.0))
    return out


# --- coat --------------------------------------------------------------------------------------------

def coat(style, c0, c1):
    out = {}
    bot = style.get("bot", 10)
    gap = style.get("gap", 8)
    d = 6.0
    side = [(-(body_half(y) + d), y) for y in (max(bot, 20), 60, 95, 130, 160)]
    low = [(-(hip_x(bot + 20) + d + 3), bot)] if bot < 20 else []
    left = [(-gap, bot)] + low + side[(1 if low else 0):] + [(-(52 + d), 176), (-(57 + d), 187), (-(48 + d), 196),
                                                             (-20, 206)]
    lapel_y = style.get("lapel", 110)
    left += [(-gap - 4, lapel_y)]
    p = Part(box_of(left + mirror(left) + [(0, 220)], 6))
    for pts in (left, [(-x, y) for x, y in left]):
        cmds = closed(pts, 0.6)
        p.fill(cmds, p.gradient(tint(c0, 0.12), shade(c0, 0.2), angle=0))
        decorate(p, pts, style, c0, c1, bot, 196)
        p.stroke(cmds)
        sg = 1 if pts[0][0] > 0 else -1
        lap = closed([(sg * 20, 206), (sg * 36, 192), (sg * 30, 150), (sg * (gap + 4), lapel_y)], 0.4)
        if style.get("lapels", True):
            p.fill(lap, c1)
            p.stroke(lap, PLUM, 2.4)
        if style.get("trim"):
            p.stroke(smooth([(sg * gap, bot + 2), (sg * (gap + 4), lapel_y), (sg * 20, 206)]), c1, 6)
            p.stroke(smooth([(sg * gap, bot + 2), (sg * (gap + 4), lapel_y), (sg * 20, 206)]), PLUM, 1.4,
                     opacity=0.6)
        if style.get("pocket") and bot < 70:
            pk = closed([(sg * 18, bot + 38), (sg * 40, bot + 38), (sg * 40, bot + 18), (sg * 18, bot + 18)], 0.2)
            p.stroke(pk, shade(c0, 0.35), 2.2)
    if style.get("zip"):
        p.stroke([("M", (-gap, bot + 3)), ("L", (-gap - 4, lapel_y))], "#C9CED6", 3)
    if style.get("buttons"):
        for y in range(int(bot) + 18, int(lapel_y) - 4, 28):
            p.ellipse(-gap - 8, y, 4.5, 4.5, c1, outline=PLUM, width=1.8)
    if style.get("belt"):
        for sg in (-1, 1):
            span = body_half(62) + d
            band = closed([(sg * gap, 56), (sg * span, 56), (sg * span, 70), (sg * gap, 70)], 0.1)
            p.fill(band, shade(c0, 0.15))
            p.stroke(band, PLUM, 2)
        bow(p, -gap - 6, 63, 13, shade(c0, 0.15))
    out[("coat_torso", "coat_torso")] = p
    # the inside of the coat and its collar or hood, behind the body
    L = style.get("length", 0)
    back_low = min(bot, 20) - (L if L else 0)
    bpts = [(-60, 196), (-62, 120), (-64, back_low + 30), (-(64 + 0.2 * L), back_low), (0, back_low - 4)]
    bpts = bpts + mirror(bpts[:-1])
    bp = Part(box_of(bpts + [(0, 250)], 6))
    bc = closed(bpts, 0.6)
    bp.fill(bc, shade(c0, 0.32))
    bp.stroke(bc)
    if style.get("hood"):
        hood = closed([(-46, 190), (-62, 230), (-44, 262), (0, 272), (44, 262), (62, 230), (46, 190)], 0.9)
        bp.fill(hood, bp.gradient(c0, shade(c0, 0.2), angle=90))
        bp.stroke(hood)
        bp.stroke(smooth([(-36, 196), (-44, 236), (0, 258), (44, 236), (36, 196)]), shade(c0, 0.35), 2.4)
    out[("coat_back", "coat_back")] = bp
    if L:
        out.update(coat_skirt(style, c0, c1, L, gap))
    out.update(sleeves(style.get("sleeves", "long"), c0, c1, "coat", 6.0))
    return out


def coat_skirt(style, c0, c1, L, gap):
    # hip space: the coat's front panels below the waist, open in the middle
    top = 44
    hw = 66 + 0.16 * L
    left = [(-gap, top), (-(hip_x(top) + 8), top), (-66, 0), (-hw, -L), (-gap - 10 - 0.08 * L, -L + 2)]
    p = Part(box_of(left + mirror(left), 7))
    for pts in (left, [(-x, y) for x, y in left]):
        pts = [(x + HANG * max(0, -y), y) for x, y in pts]
        cmds = closed(pts, 0.45)
        p.fill(cmds, p.gradient(tint(c0, 0.05), shade(c0, 0.25), angle=90))
        decorate(p, pts, style, c0, c1, -L, top)
        p.stroke(cmds)
        if style.get("trim"):
            p.stroke([("M", pts[0]), ("L", pts[-1])], c1, 6)
    return {("coat_skirt", "coat_skirt"): p}


# --- bottoms -------------------------------------------------------------------------------------------

def leg_tube(profile, y0, y1, d, flare, c0, c1, hem=True, band=False):
    """One trouser piece around a leg bone, in one flat colour with only its sides outlined (and
    its hem when `hem`), so that the hip piece above and the next piece below join it without a
    seam."""
    pts = tube(profile, y0, y1, d, flare)
    n = (len(pts) - 2) // 2
    left, right = pts[1:1 + n], list(reversed(pts[n + 2:]))
    p = Part(box_of(pts, 5))
    p.fill(closed(pts, 0.8), c0)
    p.stroke(smooth(left))
    p.stroke(smooth(right))
    if hem:
        p.stroke(smooth([left[-1], pts[n + 1], right[-1]]))
        xl, xr = lerp_profile(profile, y1 + 8)
        if band:
            p.stroke(smooth([(xl - d - flare + 1, y1 + 6), ((xl + xr) / 2, y1 + 3), (xr + d + flare - 1, y1 + 6)]),
                     c1, 5, cap="butt")
    return p


def trousers(style, c0, c1):
    """Hip piece, thighs and shins as one leg shape: the hip piece follows the thighs' outer edges
    down to where they take over and has no outline across the legs; thigh and shin overlap at the
    knee, where neither is outlined."""
    out = {}
    cut = style.get("cut", "long")
    flare = style.get("flare", 0)
    d = style.get("d", 3.0)
    left = [(-46, 64), (-(hip_x(30) + d), 30), (-(hip_x(0) + d), 0), (-(hip_x(-22) + d - 3), -24),
            (-(52 + d), -46), (0, -46)]
    pts = left + mirror(left[:-1])
    hp = Part(box_of(pts, 6))
    hp.fill(poly(pts), c0)
    decorate(hp, pts, style, c0, c1, -46, 60)
    hp.stroke(smooth(left[:-1]))
    hp.stroke(smooth(mirror(left[:-1])))
    hp.stroke(smooth([(-44, 54), (0, 51), (44, 54)]), c1, 5, cap="butt")
    hp.stroke(smooth([(0, 50), (0, -40)]), shade(c0, 0.3), 2)
    if style.get("buttons"):
        hp.ellipse(0, 44, 3.6, 3.6, "#FFE79A", outline=PLUM, width=1.6)
    out[("bottom_hip", "bottom_hip")] = hp
    for s in G.SIDES:
        prof = G.THIGH[s]
        if cut == "shorts":
            y1 = style.get("thigh_len", -60)
            out[("bottom_thigh_%s" % s, "bottom_thigh_%s" % s)] = leg_tube(prof, 24, y1, d + 2, 5, c0, c1,
                                                                         band=style.get("cuff", True))
            continue
        out[("bottom_thigh_%s" % s, "bottom_thigh_%s" % s)] = leg_tube(prof, 24, -214, d, 0, c0, c1, hem=False)
        grow = 2 if flare else 0
        out[("bottom_shin_%s" % s, "bottom_shin_%s" % s)] = leg_tube(G.SHIN, 16, -176, d + grow, flare, c0, c1,
                                                                   band=style.get("cuff", False))
    return out


def bottom(style, c0, c1):
    if style.get("skirt"):
        st = dict(style)
        st.setdefault("waist", 62)
        out = skirt(st, c0, c1, "bottom_hip")
        p = out[("bottom_hip", "bottom_hip")]
        p.stroke(smooth([(-hip_x(58) - 3, 56), (0, 53), (hip_x(58) + 3, 56)]), c1, 6, cap="butt")
        return out
    return trousers(style, c0, c1)
