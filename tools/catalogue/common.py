"""Shared helpers for catalogue art: the figure's geometry and SVG writer, profiles and tubes."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "figures"))

import doll_geometry as G  # noqa: E402,F401
from svg import Part, smooth, poly, mix, tint, shade, ellipse_path, PLUM, OUTLINE  # noqa: E402,F401
from shapes import box_of, mirror  # noqa: E402,F401


def lerp_profile(profile, y):
    """(x_left, x_right) of a limb profile [(y, xl, xr), ...] (y falling) at y."""
    if y >= profile[0][0]:
        return profile[0][1], profile[0][2]
    for (y0, l0, r0), (y1, l1, r1) in zip(profile, profile[1:]):
        if y1 <= y <= y0:
            t = (y0 - y) / (y0 - y1) if y0 != y1 else 0
            return l0 + (l1 - l0) * t, r0 + (r1 - r0) * t
    return profile[-1][1], profile[-1][2]


def torso_x(y):
    """Half width of the bare torso at torso-space y."""
    pts = G.TORSO_SIDE
    if y <= pts[0][0]:
        return pts[0][1]
    for (y0, x0), (y1, x1) in zip(pts, pts[1:]):
        if y0 <= y <= y1:
            return x0 + (x1 - x0) * (y - y0) / (y1 - y0)
    return pts[-1][1]


def hip_x(y):
    pts = sorted(G.HIP_SIDE)
    if y <= pts[0][0]:
        return pts[0][1]
    for (y0, x0), (y1, x1) in zip(pts, pts[1:]):
        if y0 <= y <= y1:
            return x0 + (x1 - x0) * (y - y0) / (y1 - y0)
    return pts[-1][1]


def tube(profile, y_top, y_bot, d=3.0, flare=0.0, cap=6.0, hem=3.0, steps=5):
    """Outline of a sleeve or trouser leg around a limb profile: widened by d, the bottom wider by
    flare, a rounded top cap (hidden or shown) and a gently curved hem."""
    ys = [y_top + (y_bot - y_top) * i / steps for i in range(steps + 1)]
    left, right = [], []
    for i, y in enumerate(ys):
        xl, xr = lerp_profile(profile, y)
        f = flare * (i / steps) ** 1.5
        left.append((xl - d - f, y))
        right.append((xr + d + f, y))
    top = [((left[0][0] + right[0][0]) / 2, y_top + cap)]
    bot = [((left[-1][0] + right[-1][0]) / 2, y_bot - hem)]
    return top + left + bot + list(reversed(right))


def part_for(points, margin=5):
    return Part(box_of(points, margin))


def closed(points, tension=1.0):
    return smooth(points, closed=True, tension=tension)


def shaped(points, fill0, fill1=None, tension=1.0, margin=5, angle=90, extra_pts=()):
    """A Part holding one outlined shape with a two-stop gradient."""
    p = Part(box_of(list(points) + list(extra_pts), margin))
    cmds = closed(points, tension)
    p.fill(cmds, p.gradient(fill0, fill1 or shade(fill0, 0.18), angle=angle))
    p.stroke(cmds)
    return p, cmds


def sym(left):
    """Closed outline from a left half (x <= 0, listed top to bottom or around)."""
    return list(left) + mirror(left)


def readable(c):
    """Light or dark detail colour that reads on c."""
    r, g, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
    return shade(c, 0.35) if (r * 299 + g * 587 + b * 114) / 1000 > 150 else tint(c, 0.45)
