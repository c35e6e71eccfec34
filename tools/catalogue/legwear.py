"""Socks and shoes on both legs: socks on hip, thighs, shins and feet; shoes on the feet, boots
also up the shins."""

from common import G, Part, smooth, closed, tint, shade, PLUM, box_of, mirror, tube, lerp_profile, hip_x
from garments import sleeve_part


def _legpart(profile, y0, y1, d, c0, c1, stripes=None, cuff=None, cap=True):
    pts = tube(profile, y0, y1, d, 0, cap=6, hem=(lerp_profile(profile, y1)[1] - lerp_profile(profile, y1)[0]) * 0.5
               if cap else 3)
    p = Part(box_of(pts, 5))
    cmds = closed(pts, 0.8)
    p.fill(cmds, p.gradient(tint(c0, 0.15), shade(c0, 0.15), angle=0))
    if stripes:
        y = y0 - 10
        while y > y1 + 10:
            xl, xr = lerp_profile(profile, y)
            p.stroke([("M", (xl - d + 1, y)), ("L", (xr + d - 1, y))], c1, stripes, cap="butt")
            y -= stripes * 2.6
    p.stroke(cmds)
    if cuff:
        xl, xr = lerp_profile(profile, y0 - 6)
        band = closed([(xl - d - 1, y0 - 1), (xr + d + 1, y0 - 1), (xr + d + 1, y0 - cuff), (xl - d - 1, y0 - cuff)],
                      0.2)
        p.fill(band, c1)
        p.stroke(band, PLUM, 2.2)
    return p


def socks(style, c0, c1):
    out = {}
    kind = style["kind"]
    stripes = style.get("stripes")
    for s in G.SIDES:
        foot = _legpart(G.FOOT, 10, -37, 1.5, c0, c1)
        out[("socks_foot_%s" % s, "socks_foot_%s" % s)] = foot
        top = {"ankle": -150, "crew": -110, "knee": -8}.get(kind)
        if top is not None:
            out[("socks_shin_%s" % s, "socks_shin_%s" % s)] = _legpart(
                G.SHIN, top, -190, 1.5, c0, c1, stripes, cuff=style.get("cuff", 10), cap=False)
        else:
            out[("socks_shin_%s" % s, "socks_shin_%s" % s)] = _legpart(G.SHIN, 14, -190, 1.2, c0, c1, stripes,
                                                                       cap=False)
            ttop = -110 if kind == "over" else 26
            out[("socks_thigh_%s" % s, "socks_thigh_%s" % s)] = _legpart(
                G.THIGH[s], ttop, -214, 1.2, c0, c1, stripes, cuff=12 if kind == "over" else None, cap=False)
        if style.get("frill") and top is not None:
            p = out[("socks_shin_%s" % s, "socks_shin_%s" % s)]
            xl, xr = lerp_profile(G.SHIN, top)
            for i in range(6):
                x = xl - 3 + (xr - xl + 6) * (i + 0.5) / 6
                p.ellipse(x, top + 2, 4.2, 4, style["frill"], outline=PLUM, width=1.4)
    if kind == "tights":
        left = [(-46, 40), (-(hip_x(10) + 1.5), 10), (-(hip_x(-22) + 1.5), -24), (-40, -50), (-10, -50), (0, -44)]
        pts = left + mirror(left[:-1])
        p = Part(box_of(pts, 5))
        cmds = closed(pts, 0.7)
        p.fill(cmds, p.gradient(tint(c0, 0.1), shade(c0, 0.1), angle=90))
        p.stroke(cmds)
        out[("socks_hip", "socks_hip")] = p
    return out


def shoes(style, c0, c1):
    out = {}
    kind = style["kind"]
    for s in G.SIDES:
        sg = 1 if s == "L" else -1
        if kind in ("flats", "maryjane", "heels", "sandals"):
            pts = [(-11.5, -14), (-12.5, -28), (-11, -40), (-6, -44), (0, -45), (6, -44), (11, -40), (12.5, -28),
                   (11.5, -14), (0, -20)]
            if kind == "heels":
                pts = [(-11, -8), (-12.5, -26), (-9, -42), (0, -48), (9, -42), (12.5, -26), (11, -8), (0, -18)]
        elif kind == "sneakers":
            pts = [(-13, -6), (-15, -26), (-15, -40), (-10, -47), (0, -48), (10, -47), (15, -40), (15, -26), (13, -6),
                   (0, -2)]
        else:  # boots: the foot part of it
            pts = [(-12, 12), (-14, -26), (-14, -40), (-9, -46), (0, -47), (9, -46), (14, -40), (14, -26), (12, 12)]
        p = Part(box_of(pts + [(0, 16)], 6))
        cmds = closed(pts, 0.7)
        if kind == "sandals":
            for y in (-22, -33):
                band = closed([(-12.5, y + 3), (12.5, y + 3), (12.5, y - 3), (-12.5, y - 3)], 0.3)
                p.fill(band, c0)
                p.stroke(band, PLUM, 2)
            sole = closed([(-12, -40), (0, -46), (12, -40), (0, -43)], 0.8)
            p.fill(sole, c1)
            p.stroke(sole, PLUM, 2)
        else:
            p.fill(cmds, p.gradient(tint(c0, 0.2), shade(c0, 0.2), angle=90))
            p.stroke(cmds)
        if kind == "maryjane":
            p.stroke(smooth([(-12, -20), (0, -24), (12, -20)]), c1, 4.5, cap="butt")
            p.ellipse(sg * 8, -21, 2.6, 2.6, "#FFE79A", outline=PLUM, width=1.2)
        if kind in ("flats", "heels"):
            p.ellipse(0, -26, 6, 4, c1, outline=PLUM, width=1.6)
        if kind == "sneakers":
            sole = closed([(-15, -40), (-10, -47), (0, -48), (10, -47), (15, -40), (0, -43)], 0.7)
            p.fill(sole, "#FFF8F0")
            p.stroke(sole, PLUM, 2)
            for y in (-14, -21, -28):
                p.stroke([("M", (-6, y)), ("L", (6, y - 2))], c1, 2.4)
        if kind == "heels":
            p.fill(closed([(-4, -44), (4, -44), (2, -52), (-2, -52)], 0.2), shade(c1, 0.1))
        out[("shoes_foot_%s" % s, "shoes_foot_%s" % s)] = p
        if kind in ("ankleboots", "kneeboots", "rainboots"):
            top = {"ankleboots": -140, "kneeboots": -14, "rainboots": -90}[kind]
            sp = sleeve_part(G.SHIN, top, -196, 3.5 if kind != "rainboots" else 6, 0, c0, c1, band=True)
            out[("shoes_shin_%s" % s, "shoes_shin_%s" % s)] = sp
            xl, xr = lerp_profile(G.SHIN, top)
            cuff = closed([(xl - 5, top + 2), (xr + 5, top + 2), (xr + 5, top - 9), (xl - 5, top - 9)], 0.2)
            sp.fill(cuff, c1)
            sp.stroke(cuff, PLUM, 2.2)
            if kind == "ankleboots":
                sp.stroke([("M", (0, top - 12)), ("L", (0, -186))], shade(c0, 0.3), 2)
    return out
